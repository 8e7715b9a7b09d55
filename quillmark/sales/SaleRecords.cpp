#include "quillmark/sales/SaleRecords.h"

#include "platform/db/Connection.h"
#include "quillmark/rules/DbErrors.h"

namespace {

QString amountText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    return Currency::fromDouble(value.toDouble()).toString();
}

bool writeSaleRow(Connection &cn, qint64 sharedAppID, const SaleRecords::Payments &p, bool insertWhenMissing)
{
    const QVariant existing =
        cn.ScalarValue(QStringLiteral("SELECT ID FROM tblSales WHERE SharedAppID = ?"), {sharedAppID});
    if (existing.isNull() && !cn.LastError().isEmpty())
        return false;
    const QVariantList amounts{QVariant::fromValue(p.Cash), QVariant::fromValue(p.Cheque), QVariant::fromValue(p.Card),
                               QVariant::fromValue(p.Total), p.CustPaid};
    if (!existing.isNull())
        return cn.Execute(QStringLiteral("UPDATE tblSales SET Cash = ?, Cheque = ?, Card = ?, Total = ?, CustPaid = ? "
                                         "WHERE SharedAppID = ?"),
                          amounts + QVariantList{sharedAppID});
    if (!insertWhenMissing)
        return true;
    return cn.Execute(QStringLiteral("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      QVariantList{sharedAppID} + amounts);
}

} // namespace

std::optional<QList<SaleRecords::Line>> SaleRecords::LinesOf(Connection &cn, qint64 sharedAppID)
{
    auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT tblAppSales.ID, tblAppSales.ResourceID, tblAppSales.CustomerID, tblAppSales.ServiceID, "
                       "tblAppSales.Price, tblAppSales.PriceSpecified, tblGS.ID, tblGS.GSTitle, tblGS.GSPrice "
                       "FROM tblAppSales LEFT JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID "
                       "WHERE tblAppSales.SharedAppID = ? ORDER BY tblAppSales.ID"),
        {sharedAppID});
    if (!rs)
        return std::nullopt;
    QList<Line> lines;
    for (; !rs->Eof(); rs->MoveNext()) {
        Line line;
        line.ID = rs->value(0).toLongLong();
        line.ResourceID = rs->value(1).toInt();
        line.CustomerID = rs->value(2).toInt();
        line.ServiceID = rs->value(3).toInt();
        line.Price = amountText(rs->value(4));
        line.PriceSpecified = rs->value(5).toLongLong() != 0;
        if (!rs->value(6).isNull()) {
            line.GSTitle = rs->value(7).toString();
            line.GSPrice = amountText(rs->value(8));
        }
        lines << line;
    }
    return lines;
}

QString SaleRecords::ShownPrice(const Line &line)
{
    if (line.PriceSpecified)
        return line.Price;
    bool ok = false;
    const Currency stored = Currency::fromText(line.Price, &ok);
    if (ok && stored > Currency(0) && line.Price != line.GSPrice)
        return line.Price;
    return line.GSPrice;
}

std::optional<std::optional<SaleRecords::Payments>> SaleRecords::PaymentsOf(Connection &cn, qint64 sharedAppID)
{
    auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT Cash, Cheque, Card, Total, CustPaid FROM tblSales WHERE SharedAppID = ? ORDER BY ID"),
        {sharedAppID});
    if (!rs)
        return std::nullopt;
    std::optional<Payments> last;
    for (; !rs->Eof(); rs->MoveNext()) {
        for (int f = 0; f < 5; ++f)
            if (rs->value(f).isNull())
                return std::nullopt;
        Payments p;
        p.Cash = Currency::fromDouble(rs->value(0).toDouble());
        p.Cheque = Currency::fromDouble(rs->value(1).toDouble());
        p.Card = Currency::fromDouble(rs->value(2).toDouble());
        p.Total = Currency::fromDouble(rs->value(3).toDouble());
        p.CustPaid = rs->value(4).toLongLong() != 0;
        last = p;
    }
    return last;
}

bool SaleRecords::SaveCheckout(Connection &cn, qint64 sharedAppID, const QList<CheckoutLine> &lines,
                               const Payments &payments)
{
    Transaction transaction(cn);
    if (!transaction.Active())
        return false;
    auto stored = cn.OpenRecordset(
        QStringLiteral("SELECT ID, ResourceID, CustomerID FROM tblAppSales WHERE SharedAppID = ? ORDER BY ID"),
        {sharedAppID});
    if (!stored)
        return false;
    for (int i = 0; i < lines.size() && !stored->Eof(); ++i, stored->MoveNext()) {
        const CheckoutLine &line = lines.at(i);
        const int resourceID = line.ResourceID.value_or(stored->value(1).toInt());
        int customerID = line.CustomerID.value_or(stored->value(2).toInt());
        if (customerID == 0)
            customerID = 1;
        if (!cn.Execute(QStringLiteral("UPDATE tblAppSales SET ResourceID = ?, CustomerID = ?, Price = ?, "
                                       "PriceSpecified = 1 WHERE ID = ?"),
                        {resourceID, customerID, QVariant::fromValue(line.Price), stored->value(0)}))
            return false;
    }
    if (!writeSaleRow(cn, sharedAppID, payments, true))
        return false;
    return transaction.Commit();
}

bool SaleRecords::SaveSaleEdit(Connection &cn, qint64 sharedAppID, const QList<EditedLine> &lines,
                               const Payments &payments)
{
    Transaction transaction(cn);
    if (!transaction.Active())
        return false;
    auto stored =
        cn.OpenRecordset(QStringLiteral("SELECT ID FROM tblAppSales WHERE SharedAppID = ? ORDER BY ID"), {sharedAppID});
    if (!stored)
        return false;
    for (int i = 0; i < lines.size() && !stored->Eof(); ++i, stored->MoveNext()) {
        const EditedLine &line = lines.at(i);
        if (line.Delete) {
            if (!cn.Execute(QStringLiteral("DELETE FROM tblAppSales WHERE ID = ?"), {stored->value(0)}))
                return false;
        } else if (line.Price) {
            if (!cn.Execute(QStringLiteral("UPDATE tblAppSales SET Price = ? WHERE ID = ?"),
                            {QVariant::fromValue(*line.Price), stored->value(0)}))
                return false;
        }
    }
    if (!writeSaleRow(cn, sharedAppID, payments, false))
        return false;
    return transaction.Commit();
}

QString SaleRecords::SaveFailedText(const Connection &cn)
{
    const QString message = DbErrors::WriteFailureMessage(cn);
    if (!message.isEmpty())
        return message;
    return QStringLiteral("A conflict occured, two user must be editing the same record at the same moment. Please "
                          "try again.");
}
