#include "quillmark/rules/ClsBusLogic.h"

#include "quillmark/core/Customers.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Resources.h"
#include "quillmark/rules/clsSMSErrs.h"

#include "platform/db/Connection.h"
#include "platform/richtext/RtfDocument.h"
#include "platform/vb/Vb.h"

#include <QDateTime>
#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');

// A stored date-time as the system's general date-and-time form; other texts as they stand.
QString GeneralDate(const QVariant &value)
{
    if (value.isNull())
        return QString();
    const QString text = value.toString();
    const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (dt.isValid())
        return Format(VbDate::fromDateTime(dt), QStringLiteral("General Date"));
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (d.isValid())
        return Format(VbDate::fromDate(d), QStringLiteral("General Date"));
    return text;
}

bool BeginsWith(const QString &name, const QString &filter)
{
    return filter.isEmpty() || name.startsWith(filter, Qt::CaseInsensitive);
}

} // namespace

QString ClsBusLogic::SMSTrackingArrToString(int &intBatchNum, const QString &txtFirstName, const QString &txtSurname)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return QString();

    const QString deliveries = QStringLiteral(
        "SELECT d.BatchID AS BatchID, d.MsgID AS MsgID, d.CustomerID AS CustomerID, d.ResourceID AS ResourceID, "
        "d.ErrorCode AS ErrorCode, b.RealDateTime AS RealDateTime, b.LetterID AS LetterID "
        "FROM tblSMSDeliveries AS d INNER JOIN tblSMSBatchs AS b ON d.BatchID = b.BatchID ");
    std::unique_ptr<Recordset> rs;
    if (intBatchNum != 0)
        rs = cn->OpenRecordset(deliveries + QStringLiteral("WHERE d.BatchID = ? ORDER BY d.ID"), {intBatchNum});
    else
        rs = cn->OpenRecordset(deliveries + QStringLiteral("ORDER BY d.BatchID DESC, d.ID"));
    // A database without the SMS log (or a damaged one) has nothing to report.
    if (!rs)
        return QStringLiteral("You have not sent any SMS's yet.");

    QString text = QStringList{QStringLiteral("BatchID"), QStringLiteral("MsgID"), QStringLiteral("ReportStatus"),
                               QStringLiteral("Delay"), QStringLiteral("FirstName"), QStringLiteral("LastName"),
                               QStringLiteral("Mobile"), QStringLiteral("Reply"), QStringLiteral("Message"),
                               QStringLiteral("RealDateTime"), QStringLiteral("DeliveryStatus")}
                       .join(kTab)
                 + kCrLf;
    bool anyLine = false;
    clsSMSErrs errors;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QStringList cells(11);
        cells[0] = rs->text(QStringLiteral("BatchID"));
        cells[1] = rs->text(QStringLiteral("MsgID"));

        // The reply row: its status and delay whenever it exists, its text when it has one.
        const auto reply = cn->OpenRecordset(
            QStringLiteral("SELECT ReportStatus, Delay, Reply FROM tblSMSReplies WHERE MsgID = ? ORDER BY ID LIMIT 1"),
            {rs->value(QStringLiteral("MsgID"))});
        if (reply && !reply->Eof()) {
            cells[2] = reply->text(QStringLiteral("ReportStatus"));
            cells[3] = reply->text(QStringLiteral("Delay"));
            cells[7] = reply->text(QStringLiteral("Reply")).remove(kCrLf);
        }

        // The addressee: the customer, else the resource; the name filters compare beginnings.
        const QVariant customerId = rs->value(QStringLiteral("CustomerID"));
        const bool toCustomer = !customerId.isNull() && customerId.toLongLong() > 0;
        const std::optional<Contact> person = toCustomer
                                                  ? Customers::ContactOf(*cn, customerId)
                                                  : Resources::ContactOf(*cn, rs->value(QStringLiteral("ResourceID")));
        if (person && BeginsWith(person->LastName, txtSurname) && BeginsWith(person->FirstName, txtFirstName)) {
            cells[4] = person->FirstName;
            cells[5] = person->LastName;
            cells[6] = person->Mobile;
        }

        // The letter's plain text, without "|" (the stored comma) and line ends.
        const auto letter = cn->OpenRecordset(QStringLiteral("SELECT Content FROM tblLetters WHERE ID = ?"),
                                              {rs->value(QStringLiteral("LetterID"))});
        if (letter && !letter->Eof() && !letter->text(QStringLiteral("Content")).isEmpty())
            cells[8] = RtfDocument::PlainText(letter->text(QStringLiteral("Content")))
                           .remove(QLatin1Char('|'))
                           .remove(kCrLf);

        cells[9] = GeneralDate(rs->value(QStringLiteral("RealDateTime")));

        // The gateway's text keeps its lines apart with blanks, so the report line stays one line.
        const QVariant code = rs->value(QStringLiteral("ErrorCode"));
        if (code.isNull() || code.toLongLong() == 0)
            cells[10] = QStringLiteral("Sent");
        else
            cells[10] = errors.GetErrorMessage(qint32(code.toLongLong())).replace(kCrLf, QStringLiteral(" ")).trimmed();

        text += cells.join(kTab) + kCrLf;
        anyLine = true;
    }
    cn->Close();
    if (!anyLine)
        return QStringLiteral("You have not sent any SMS's yet.");
    return text;
}
