#include "quillmark/core/SmsReplies.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "quillmark/core/DailyNotes.h"

#include <QStringList>

namespace {

// A decimal field as a 32-bit integer; nullopt when it is no whole number in range.
std::optional<qint32> Int32Field(const QString &field)
{
    bool ok = false;
    const qint32 value = field.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

// The digits of a phone number without the trunk prefix's zeros.
QString PhoneDigits(const QString &number)
{
    QString digits;
    for (const QChar c : number)
        if (c.isDigit())
            digits += c;
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

} // namespace

QList<SmsReplies::ReplyLine> SmsReplies::ReadReplyFile(const QString &text)
{
    QList<ReplyLine> lines;
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        const auto msgID = Int32Field(f.value(0));
        if (!msgID)
            continue;
        lines.append({line, *msgID, Int32Field(f.value(1)).value_or(0), Int32Field(f.value(2)).value_or(0), f.value(3),
                      f.value(4)});
    }
    return lines;
}

bool SmsReplies::SameMobile(const QString &sender, const QString &mobile)
{
    const QString a = PhoneDigits(sender);
    const QString b = PhoneDigits(mobile);
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (a == b)
        return true;
    return qMin(a.size(), b.size()) >= 6 && (a.size() > b.size() ? a.endsWith(b) : b.endsWith(a));
}

bool SmsReplies::Store(Connection &cn, qint32 msgID, qint32 reportStatus, qint32 delay, const QString &text)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT Reply FROM tblSMSReplies WHERE MsgID = ?"), {msgID});
    if (!rs)
        return false;
    if (rs->Eof())
        return cn.Execute(QStringLiteral("INSERT INTO tblSMSReplies (MsgID, ReportStatus, Delay, Reply) "
                                         "VALUES (?, ?, ?, ?)"),
                          {msgID, reportStatus, delay, text.trimmed()});
    QString keep = rs->text(0);
    if (keep.trimmed().isEmpty() && !text.isEmpty())
        keep = text;
    rs.reset();
    return cn.Execute(QStringLiteral("UPDATE tblSMSReplies SET ReportStatus = ?, Delay = ?, Reply = ? WHERE MsgID = ?"),
                      {reportStatus, delay, keep, msgID});
}

std::optional<SmsReplies::Delivery> SmsReplies::DeliveryOf(Connection &cn, qint32 msgID)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT d.CustomerID, d.IsAppConfirmation, d.SharedAppID, c.Mobile "
                                              "FROM tblSMSDeliveries AS d LEFT JOIN tblCustomers AS c "
                                              "ON c.ID = d.CustomerID WHERE d.MsgID = ?"),
                               {msgID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return Delivery{rs->value(0).toLongLong(), rs->value(1).toLongLong() != 0, rs->value(2).toLongLong(), rs->text(3)};
}

std::optional<qint64> SmsReplies::FirstResourceOf(Connection &cn, qint64 sharedAppID)
{
    auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT ResourceID FROM tblAppResources WHERE SharedAppID = ? ORDER BY rowid LIMIT 1"),
        {sharedAppID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->value(0).toLongLong();
}

bool SmsReplies::AddCancellation(Connection &cn, qint64 sharedAppID, bool cancelled, qint64 custID, qint64 resourceID,
                                 const QDate &day)
{
    return cn.Execute(QStringLiteral("INSERT INTO tblCancellations (SharedAppID, Cancelled, CustID, ResourceID, "
                                     "TextDate) VALUES (?, ?, ?, ?, ?)"),
                      {sharedAppID, cancelled ? 1 : 0, custID, resourceID, DailyNotes::DayKey(day)});
}
