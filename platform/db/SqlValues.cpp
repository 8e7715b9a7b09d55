#include "platform/db/SqlValues.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

#if __has_include("platform/vb/Currency.h")
#include "platform/vb/Currency.h"
#define QM_HAVE_CURRENCY 1
#endif

namespace sqlvalues {

namespace {

int bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text64(statement, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

bool Bind(sqlite3_stmt *statement, int index, const QVariant &value, QString *error)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else {
        switch (value.metaType().id()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Char:
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::ULongLong:
            if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max())) {
                if (error)
                    *error = QStringLiteral("Parameter %1 is too large for an integer column").arg(index);
                return false;
            }
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        case QMetaType::QString:
        case QMetaType::QChar:
            rc = bindText(statement, index, value.toString());
            break;
        case QMetaType::QDate: {
            const QDate d = value.toDate();
            rc = d.isValid() ? bindText(statement, index, d.toString(QStringLiteral("yyyy-MM-dd")))
                             : sqlite3_bind_null(statement, index);
            break;
        }
        case QMetaType::QTime: {
            const QTime t = value.toTime();
            rc = t.isValid() ? bindText(statement, index, t.toString(QStringLiteral("HH:mm:ss")))
                             : sqlite3_bind_null(statement, index);
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            rc = dt.isValid() ? bindText(statement, index, dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                              : sqlite3_bind_null(statement, index);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default:
#ifdef QM_HAVE_CURRENCY
            if (value.metaType() == QMetaType::fromType<Currency>()) {
                rc = sqlite3_bind_double(statement, index, value.value<Currency>().toDouble());
                break;
            }
#endif
            if (error)
                *error = QStringLiteral("Parameter %1 has a kind that cannot be stored: %2")
                             .arg(index)
                             .arg(QString::fromLatin1(value.metaType().name()));
            return false;
        }
    }
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

bool BindAll(sqlite3_stmt *statement, const QVariantList &params, qsizetype &offset, QString *error)
{
    const int count = sqlite3_bind_parameter_count(statement);
    if (offset + count > params.size()) {
        if (error)
            *error = QStringLiteral("The statement expects %1 parameters, %2 given")
                         .arg(offset + count)
                         .arg(params.size());
        return false;
    }
    for (int i = 1; i <= count; ++i) {
        if (!Bind(statement, i, params[offset + i - 1], error))
            return false;
    }
    offset += count;
    return true;
}

QVariant Column(sqlite3_stmt *statement, int index)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, index));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, index)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, index));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, index)));
    }
    default:
        return QVariant();
    }
}

} // namespace sqlvalues
