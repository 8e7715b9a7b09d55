#include "quillmark/admin/ListExport.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "quillmark/core/SettingsRows.h"

namespace ListExport {

QStringList Entries()
{
    return {QStringLiteral("Customers"), QStringLiteral("Goods & Services"), QStringLiteral("Resources"),
            QStringLiteral("Sales"), QStringLiteral("SMSs")};
}

QString SourceOf(int index)
{
    static const char *const sources[] = {"qryCustomers", "tblGS", "tblEmployees", "qrySalesExport"};
    if (index < 0 || index > 3)
        return {};
    return QString::fromLatin1(sources[index]);
}

QString ExchangeText(Connection &cn, const QString &source)
{
    if (source.isEmpty())
        return {};
    // The source is one of the fixed names above, never the user's text.
    auto reader = cn.OpenReader(QStringLiteral("SELECT * FROM [%1]").arg(source));
    if (!reader)
        return {};
    const QString tab = QStringLiteral("\t"), crlf = QStringLiteral("\r\n");
    QString text;
    for (int i = 1; i < reader->FieldCount(); ++i)
        text += reader->FieldName(i) + tab;
    text += crlf;
    while (reader->Next()) {
        for (int i = 1; i < reader->FieldCount(); ++i) {
            const QVariant v = reader->value(i);
            text += (v.isNull() ? QString() : v.toString()) + tab;
        }
        text += crlf;
    }
    if (reader->Failed())
        return {};
    return text;
}

QStringList Packages()
{
    return {QStringLiteral("MYOB"), QStringLiteral("QuickBooks")};
}

int InvoiceSettingID(int package)
{
    switch (package) {
    case 0: return 17;
    case 1: return 21;
    default: return 0;
    }
}

int HighestInvoice(Connection &cn)
{
    const QVariant highest = cn.ScalarValue(QStringLiteral("SELECT MAX(SharedAppID) FROM tblAppTimes"));
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

int LastExportedInvoice(Connection &cn, int package)
{
    const int id = InvoiceSettingID(package);
    if (id == 0)
        return 0;
    const auto value = SettingsRows::ValueOf(cn, id);
    if (!value)
        return 0;
    bool ok = false;
    const int number = value->toString().trimmed().toInt(&ok);
    return ok ? number : 0;
}

bool StoreLastExportedInvoice(Connection &cn, int package, const QString &number)
{
    const int id = InvoiceSettingID(package);
    if (id == 0)
        return false;
    if (!cn.ScalarValue(QStringLiteral("SELECT ID FROM tblSettings WHERE ID = ?"), {id}).isNull())
        return SettingsRows::Store(cn, id, number);
    return cn.Execute(QStringLiteral("INSERT INTO tblSettings (ID, Settings) VALUES (?, ?)"), {id, number});
}

} // namespace ListExport
