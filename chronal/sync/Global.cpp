#include "chronal/sync/Global.h"

#include "chronal/sync/Registry.h"
#include "chronal/sync/SystemFormat.h"
#include "chronal/sync/TimeZone.h"
#include "chronal/sync/Utilities.h"
#include "platform/forms/WholeTextTips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"

#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

QString gstrSkin;
std::unique_ptr<Registry> ProgramRegistry;
std::unique_ptr<TimeZone> CurrentTimeZone;

namespace {

QPointer<QTreeWidget> &mainActivityLog()
{
    static QPointer<QTreeWidget> list;
    return list;
}

// Columns of a log row: the empty row text, then "Event Time", "Protocol", "Details".
constexpr int kEventTimeColumn = 1;
constexpr int kProtocolColumn = 2;
constexpr int kDetailsColumn = 3;

} // namespace

void SetMainActivityLog(QTreeWidget *list)
{
    mainActivityLog() = list;
}

QTreeWidget *LogTarget(qint32 flags)
{
    if ((flags & RequestFlags::TargetMask) == RequestFlags::MainLog)
        return mainActivityLog().data();
    return nullptr;
}

void LogActivity(qint32 flags, const QString &text, const QString &protocol)
{
    QTreeWidget *list = LogTarget(flags);
    if (!list)
        return;
    while (list->topLevelItemCount() >= MaxLogRows)
        delete list->takeTopLevelItem(0);

    auto *row = new QTreeWidgetItem(list);
    row->setText(kEventTimeColumn, Format(Now(), QStringLiteral("General Date")));
    const QString trimmed = protocol.trimmed();
    row->setText(kProtocolColumn, trimmed.isEmpty() ? ProtocolName(flags) : trimmed);
    row->setText(kDetailsColumn, text);
    // The time and protocol columns grow to a text wider than they are (the details, the last
    // column, show a cut text whole as their tool tip).
    for (int column : {kEventTimeColumn, kProtocolColumn}) {
        if (list->isColumnHidden(column))
            continue;
        const int needed = NeededCellWidth(*list, list->indexFromItem(row, column));
        if (needed > list->columnWidth(column))
            list->setColumnWidth(column, needed);
    }

    EnsureListItemVisible(list, row);
    list->clearSelection();
    list->setCurrentItem(row);
    row->setSelected(true);
}

void ResizeLogColumns(qint32 flags)
{
    if (QTreeWidget *list = LogTarget(flags))
        AutoSizeListColumns(list);
}

QString ProtocolName(qint32 flags)
{
    if ((flags & RequestFlags::OptionMask) == RequestFlags::ServerDetails)
        return QStringLiteral("Server Details");
    switch (flags & RequestFlags::ProtocolMask) {
    case RequestFlags::Sntp:
        return QStringLiteral("SNTP");
    case RequestFlags::Time:
        return QStringLiteral("TIME");
    case RequestFlags::Daytime:
        return QStringLiteral("DAYTIME");
    default:
        return QString();
    }
}

QString FormatTimeMs(const SYSTEMTIME &time)
{
    const QDateTime dateTime(QDate(time.wYear, time.wMonth, time.wDay),
                             QTime(time.wHour, time.wMinute, time.wSecond));
    QString text = GeneralDateText(dateTime);
    // The general format shows midnight as the date alone; a time stamp keeps its time.
    if (time.wHour == 0 && time.wMinute == 0 && time.wSecond == 0)
        text += QLatin1Char(' ') + LongTimeText(QTime(0, 0));

    const QString seconds = QStringLiteral("%1").arg(time.wSecond, 2, 10, QLatin1Char('0'));
    const qsizetype index = text.lastIndexOf(seconds);
    if (index <= 0)
        return text;
    return text.left(index) + seconds + QLatin1Char('.')
           + QStringLiteral("%1").arg(time.wMilliseconds, 3, 10, QLatin1Char('0')) + text.mid(index + 2);
}

QString MakeSocketTag(qint32 secondsLeft, qint32 flags)
{
    return QString::number(secondsLeft) + QLatin1Char('\t') + QString::number(flags);
}

void ParseSocketTag(const QString &tag, qint32 &secondsLeft, qint32 &flags)
{
    const QStringList parts = tag.split(QLatin1Char('\t'));
    if (parts.size() < 2)
        throw VbError(9); // Subscript out of range
    bool secondsOk = false;
    bool flagsOk = false;
    const int seconds = parts[0].trimmed().toInt(&secondsOk);
    const int word = parts[1].trimmed().toInt(&flagsOk);
    if (!secondsOk || !flagsOk)
        throw VbError(13); // Type mismatch
    secondsLeft = seconds;
    flags = word;
}

void AlignLabel(QWidget *label, QWidget *control)
{
    if (!label || !control)
        return;
    const int labelHeight = label->height();
    const int controlHeight = control->height();
    if (controlHeight > labelHeight)
        label->move(label->x(), control->y() + (controlHeight - labelHeight) / 2);
    else if (labelHeight > controlHeight)
        control->move(control->x(), label->y() + (labelHeight - controlHeight) / 2);
    else
        label->move(label->x(), control->y());
}

bool IsHostNode(const QTreeWidgetItem *node)
{
    return node && node->data(0, TreeNodeKeyRole).toString().startsWith(QLatin1String("XH"));
}
