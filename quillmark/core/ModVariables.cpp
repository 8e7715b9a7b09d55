#include "quillmark/core/ModVariables.h"

#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/core/clsLocalisation.h"

#include "platform/db/Connection.h"
#include "platform/files/ProgramFolder.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

void ResetProgramVariables()
{
    gstrDBPath.clear();
    gstrConnString.clear();
    gintUserPermission = 0;
    gblnDefaultAdmin = false;
    gblnMainLoaded = false;
    gblnMainLoadGuard = false;
    gblnLoginUnloaded = false;
    gblnWebLinkDialog = false;
    gblnWebLinkBusy = false;
    gblnTallyTimeByGS = false;
    gblnCanPlayWavs = false;
    gintSMSPollMinutes = 0;
    gintSMSPollCountdown = 0;
    gintSMSPollsLeft = 0;
    gblnSMSNoticeFetched = false;

    DayStartHour = 0;
    DayFinishHour = 0;
    SlotsPerHour = 0;
    CellHeight = 0;
    CellWidth = 0;
    gintBaseCellHeight = 0;
    gintBaseCellWidth = 0;
    gstrSqlDateFormat.clear();
    gblnMonthFirst = false;
    gblnShowLoginOnStartUp = false;
    gblnScrollToTime = false;
    gblnSkipWeekends = false;
    gintWaitListDuration = 0;
    gblnReportsNeedAuthorise = false;
    gintAppDuration = 0;
    gintSettingRow13 = 0;
    gblnSnapToGrid = false;
    gstrSkin.clear();
    gstrSkins.clear();
    gblnNoHelpfulPrompts = false;
    gblnShowSales = false;
    gblnShowAppointments = false;

    gstrTimes.clear();
    glngRowTops.clear();
    gstrTasks.clear();
    gsngXCell = 0;
    gsngYCell = 0;
    gblnNewAppointment = false;
    gstrAppColumn.clear();
    gstrAppTopCell.clear();
    gstrAppCellSpan.clear();
    glngNewAppCustomerID = 0;
    glngSharedAppID = 0;
    gstrAppDate.clear();
    gstrDateDelim.clear();

    glngAppLabelIndex = 0;
    glngSelectedAppIndex = 0;
    glngOpenedAppLabel = 0;
}

namespace {
QString &appExePathForTests()
{
    static QString path;
    return path;
}
} // namespace

QString AppExePath()
{
    const QString &forTests = appExePathForTests();
    return (forTests.isEmpty() ? QCoreApplication::applicationFilePath() : forTests).left(255);
}

void setAppExePathForTests(const QString &path)
{
    appExePathForTests() = path;
}

QString MainWindowCaption()
{
    return QStringLiteral("%1, V%2.%3.%4")
        .arg(QFileInfo(AppExePath()).completeBaseName())
        .arg(QUILLMARK_VERSION_MAJOR)
        .arg(QUILLMARK_VERSION_MINOR)
        .arg(QUILLMARK_VERSION_PATCH);
}

QString ToSqlDateText(const QVariant &date, const QString &pattern)
{
    QString text;
    if (pattern.isEmpty())
        text = date.toString();
    else if (IsDate(date))
        text = Format(CDate(date), pattern, vbSunday, vbFirstJan1);
    else
        text = Format(date, pattern);
    text.replace(QLatin1Char('.'), QLatin1Char('/'));
    text.replace(QLatin1Char(';'), QLatin1Char('/'));
    text.replace(QLatin1Char('-'), QLatin1Char('/'));
    return text;
}

bool IsCurrencyNumeric(const QString &text)
{
    // "49,90" where "," groups digits was meant as 49.90 and reads as 4990: not a currency.
    if (!Currency::HasWholeDigitGroups(text))
        return false;
    QString t = text;
    t.remove(QLatin1Char(','));
    t.remove(QLatin1Char('$'));
    const QString symbol = CurrencySymbol();
    if (!symbol.isEmpty())
        t.remove(symbol);
    t.remove(QLatin1Char('.'));
    return IsNumeric(t);
}

float CellsToSlots(float cells)
{
    return cells * 5.0f / (60.0f / float(SlotsPerHour));
}

QString YesNoText(const QVariant &flag)
{
    // A flag read from the database is a number: any value but 0 is Yes.
    bool yes = false;
    switch (flag.typeId()) {
    case QMetaType::Bool:
        yes = flag.toBool();
        break;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double:
        yes = flag.toDouble() != 0.0;
        break;
    default:
        break;
    }
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString FieldToText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (IsDate(value))
        return Format(value, QStringLiteral("d/m/yyyy"));
    return value.toString();
}

QString DisplayText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType().id() == QMetaType::Bool)
        return Format(value.toBool());
    if (value.metaType().id() != QMetaType::QString)
        return value.toString();
    const QString text = value.toString();
    static const QRegularExpression stored(
        QStringLiteral(R"(^(?:(\d{4}-\d{2}-\d{2})|(\d{2}:\d{2}:\d{2})|(\d{4}-\d{2}-\d{2}) (\d{2}:\d{2}:\d{2}))$)"));
    const auto m = stored.match(text);
    if (!m.hasMatch())
        return text;
    const QDate day = QDate::fromString(m.captured(1).isEmpty() ? m.captured(3) : m.captured(1), Qt::ISODate);
    const QTime time =
        QTime::fromString(m.captured(2).isEmpty() ? m.captured(4) : m.captured(2), QStringLiteral("HH:mm:ss"));
    if (!m.captured(1).isEmpty())
        return day.isValid() ? Format(VbDate::fromDate(day)) : text;
    if (!m.captured(2).isEmpty())
        return time.isValid() ? Format(VbDate::fromTime(time)) : text;
    return day.isValid() && time.isValid() ? Format(VbDate::fromDateTime(QDateTime(day, time))) : text;
}

QString SalutationName(const QVariant &code)
{
    static const QStringList names{QString(), "Miss", "Mr", "Mrs", "Ms", "Dr (f)", "Dr (M)",
                                   "Prof (f)", "Prof (M)"};
    bool ok = false;
    const int n = code.toInt(&ok);
    if (!ok || n < 1 || n > 8)
        return QString();
    return names[n];
}

QString CurrencySymbol()
{
    return clsLocalisation().LocaleCurrencySymbol();
}

QString WindowsDirectory()
{
    const QString folder = UserConfigFolder();
    QDir().mkpath(folder);
    return folder.left(512);
}
