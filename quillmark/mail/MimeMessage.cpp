#include "quillmark/mail/MimeMessage.h"

#include "quillmark/mail/MailEncoding.h"

#include <QMimeDatabase>

#include <climits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

const char *const kWeekdays[] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kMonths[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The display name (encoded where it is not plain ASCII) or, without one, the address in double
// quotes; then the address in angle brackets.
QString Mailbox(const QString &displayName, const QString &address)
{
    const QString name = WithoutLineBreaks(displayName);
    const QString front = !name.isEmpty() ? EncodeHeaderText(name, true) : QuotedString(address.trimmed());
    return front + QStringLiteral(" <") + address + QLatin1Char('>');
}

QString MailboxList(const QStringList &addresses, const QStringList &names)
{
    QStringList boxes;
    for (qsizetype i = 0; i < addresses.size(); ++i)
        boxes.append(Mailbox(i < names.size() ? names[i] : QString(), addresses[i]));
    return boxes.join(QStringLiteral(", \r\n\t"));
}

} // namespace

MimeMessage::MimeMessage(const MailSettings &settings, const MimeStamp &stamp, bool embedded, bool eightBitTransport)
{
    const bool mime = settings.EncodeType() == 0;
    const bool multipart = !settings.attachments().isEmpty();
    const bool eightBit = settings.eightBit();
    const QString sender = Mailbox(settings.FromDisplayName(), settings.from());

    QString head;
    head += QStringLiteral("Message-ID: <") + stamp.messageId + QStringLiteral(">\r\n");
    head += QStringLiteral("From: ") + sender + kCrLf;
    head += QStringLiteral("To: ") + MailboxList(settings.recipients(), settings.recipientNames()) + kCrLf;
    const QString cc = MailboxList(settings.ccRecipients(), settings.ccNames());
    if (!cc.isEmpty())
        head += QStringLiteral("Cc: ") + cc + kCrLf;
    head += QStringLiteral("Subject: ") + EncodeHeaderText(WithoutLineBreaks(settings.Subject()), false) + kCrLf;
    if (!settings.ReplyToAddress().isEmpty())
        head += QStringLiteral("Reply-to: <") + settings.ReplyToAddress() + QStringLiteral(">\r\n");
    head += QStringLiteral("Date: ") + DateHeaderText(stamp.date, stamp.zoneText) + kCrLf;
    if (mime) {
        head += QStringLiteral("MIME-Version: 1.0\r\n");
        if (settings.Priority() != 3) {
            head += QStringLiteral("X-Priority: ") + QString::number(settings.Priority()) + kCrLf;
            head += QStringLiteral("X-MSMail-Priority: ") + settings.priorityWord() + kCrLf;
        }
        if (settings.Receipt())
            head += QStringLiteral("Disposition-Notification-To: ") + sender + kCrLf;
        if (multipart) {
            head += embedded ? QStringLiteral("Content-Type: multipart/related;\r\n")
                             : QStringLiteral("Content-Type: multipart/mixed;\r\n");
            head += QStringLiteral("\tboundary=\"") + stamp.boundary + QStringLiteral("\"\r\n\r\n");
            head += QStringLiteral("This is a multi-part message in MIME format.\r\n\r\n");
            head += QStringLiteral("--") + stamp.boundary + kCrLf;
        }
        head += QStringLiteral("Content-Type: ")
                + (settings.AsHTML() ? QStringLiteral("text/html;") : QStringLiteral("text/plain;")) + kCrLf;
        head += QStringLiteral("\tcharset=\"utf-8\"\r\n");
        head += QStringLiteral("Content-Transfer-Encoding: ")
                + (!eightBit            ? QStringLiteral("7bit")
                   : eightBitTransport ? QStringLiteral("8bit")
                                       : QStringLiteral("quoted-printable"))
                + kCrLf;
        if (settings.AsHTML() && !settings.ContentBase().isEmpty())
            head += QStringLiteral("Content-Base: \"") + settings.ContentBase() + QStringLiteral("\"\r\n");
    }
    // A text with 8-bit characters goes out as it stands only to a server that takes 8-bit data.
    const bool quoted = mime && eightBit && !eightBitTransport;
    head += kCrLf + (quoted ? QString::fromLatin1(QuotedPrintable(settings.Message())) : settings.Message()) + kCrLf;
    if (multipart)
        head += kCrLf;
    addText(head);

    for (const MailAttachment &file : settings.attachments())
        addAttachment(file, mime, stamp.boundary);
    if (mime && multipart)
        addText(QStringLiteral("--") + stamp.boundary + QStringLiteral("--\r\n"));
}

void MimeMessage::addText(const QString &text)
{
    Piece piece;
    piece.text = text.toUtf8();
    m_pieces.append(piece);
}

void MimeMessage::addAttachment(const MailAttachment &file, bool mime, const QString &boundary)
{
    Piece status;
    status.kind = Piece::Kind::Status;
    status.status = (file.embedded ? QStringLiteral("Sending Embedded File, ") : QStringLiteral("Sending Attachment, "))
                    + file.name + QStringLiteral("...");
    m_pieces.append(status);

    Piece data;
    data.kind = Piece::Kind::File;
    data.path = file.resolved.isEmpty() ? file.path : file.resolved;
    data.mode = mime ? 0 : 1;
    if (mime) {
        QString part = QStringLiteral("--") + boundary + kCrLf;
        part += QStringLiteral("Content-Type: ") + GetContentType(file.name, QStringLiteral("application/octet-stream"))
                + QStringLiteral(";\r\n");
        // A name that is not plain ASCII: Content-Type carries an ASCII form of it, and
        // Content-Disposition, which readers take the name from, the whole name in the extended
        // form alone.
        part += QStringLiteral("\tname=") + QuotedString(PlainAsciiText(file.name)) + kCrLf;
        part += QStringLiteral("Content-Transfer-Encoding: base64\r\n");
        part += QStringLiteral("Content-Disposition: attachment;\r\n");
        const bool plain = IsPlainHeaderText(file.name);
        part += (plain ? QStringLiteral("\tfilename=") + QuotedString(file.name)
                       : QStringLiteral("\tfilename*=") + ExtendedParameterValue(file.name))
                + kCrLf;
        if (file.embedded)
            part += QStringLiteral("Content-ID: <") + file.name + QStringLiteral(">\r\n");
        addText(part + kCrLf);
        m_pieces.append(data);
        addText(kCrLf);
    } else {
        addText(QStringLiteral("begin 600 ") + file.name + kCrLf);
        m_pieces.append(data);
        addText(QStringLiteral("end") + kCrLf);
    }
    Piece drain;
    drain.kind = Piece::Kind::Drain;
    m_pieces.append(drain);
}

QByteArray MimeMessage::bytes(const std::function<QByteArray(const QString &path)> &readFile) const
{
    QByteArray out;
    for (const Piece &piece : m_pieces) {
        if (piece.kind == Piece::Kind::Text) {
            out += piece.text;
        } else if (piece.kind == Piece::Kind::File) {
            const QByteArray data = readFile(piece.path);
            for (qsizetype at = 0; at < data.size(); at += ChunkSize(piece.mode))
                out += EncodeChunk(data.mid(at, ChunkSize(piece.mode)), piece.mode);
        }
    }
    return out;
}

qint64 MimeMessage::ChunkSize(int mode)
{
    return mode == 0 ? 11400 : 45;
}

QByteArray MimeMessage::EncodeChunk(const QByteArray &chunk, int mode)
{
    return mode == 0 ? Base64EncodeBytes(chunk) : UUEncodeLine(chunk) + "\r\n";
}

QString MimeMessage::DateHeaderText(const QDateTime &local, const QString &zoneText)
{
    const QDate d = local.date();
    const int weekday = d.dayOfWeek() % 7 + 1; // Sunday is 1
    return QString::fromLatin1(kWeekdays[weekday]) + QStringLiteral(", ") + QString::number(d.day())
           + QLatin1Char(' ') + QString::fromLatin1(kMonths[d.month()]) + QLatin1Char(' ')
           + QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char(' ')
           + local.time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ') + zoneText;
}

QString MimeMessage::NewBoundary(const QDateTime &local)
{
    const qint64 day = QDate(1899, 12, 30).daysTo(local.date());
    const qint64 fraction = qRound64(double(local.time().msecsSinceStartOfDay()) / 86400000.0 * 100000000.0);
    auto hex8 = [](qint64 v) { return (QStringLiteral("00000000") + QString::number(v, 16).toUpper()).right(8); };
    return QStringLiteral("----_=_NextPart_000_") + hex8(day) + QLatin1Char('.') + hex8(fraction);
}

QString MimeMessage::MessageIdText(const QDateTime &utc, const QString &randomPart, const QString &host)
{
    return utc.toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QLatin1Char('.') + randomPart + QLatin1Char('@') + host;
}

QString MimeMessage::GetContentType(const QString &strFile, const QString &strDefault)
{
    const int dot = int(strFile.lastIndexOf(QLatin1Char('.')));
    if (dot < 0)
        return strDefault;
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(QStringLiteral("x") + strFile.mid(dot), QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return strDefault;
    return type.name();
}

int MimeMessage::EstimateMessageSize(const MailSettings &s)
{
    qint64 size = s.from().size() + 93;
    if (s.UseAuthentication()) {
        size += 25 + s.from().size();
        if (!s.Username().isEmpty())
            size += s.Username().size() * 4 / 3;
        if (!s.Password().isEmpty())
            size += s.Password().size() * 4 / 3;
    }
    auto addresses = [&](const QStringList &list, int factor) {
        for (qsizetype i = 0; i < list.size(); ++i)
            size += factor * list[i].size() + 15 + (i > 0 ? 6 : 0);
    };
    auto names = [&](const QStringList &list) {
        for (const QString &n : list)
            size += n.size() + 11;
    };
    addresses(s.recipients(), 2);
    names(s.recipientNames());
    addresses(s.ccRecipients(), 2);
    names(s.ccNames());
    addresses(s.bccRecipients(), 1);
    if (!s.FromDisplayName().isEmpty())
        size += s.FromDisplayName().size() + 3;
    size += s.from().size() + s.ReplyToAddress().size() + (s.ReplyToAddress().isEmpty() ? 0 : 14)
            + s.Subject().size() + s.Message().size();
    if (s.EncodeType() == 0) {
        size += (!s.ContentBase().isEmpty() && s.AsHTML()) ? 82 + s.ContentBase().size() : 64;
        if (s.Receipt())
            size += 36 + s.FromDisplayName().size() + s.from().size();
    }
    const qint64 n = s.attachments().size();
    if (n >= 1) {
        const qint64 b = s.attachmentBytes();
        const qint64 l = s.attachmentNameLength();
        size += b * 4 / 3;
        if (s.EncodeType() != 0)
            size += l + (b / 45) * 3 + 20 * n;
        else
            size += 2 * l + (b / 57) * 2 + 182 * n + 332;
    }
    return int(qMin<qint64>(size, INT_MAX));
}

bool MimeMessage::EmbedInlineFiles(QString &message, QList<MailAttachment> &files)
{
    bool any = false;
    for (MailAttachment &file : files) {
        const QString &name = file.name;
        if (name.isEmpty())
            continue;
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = message.indexOf(name, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            const qsizetype end = at + name.size();
            const qsizetype open = message.lastIndexOf(QLatin1Char('<'), at);
            const qsizetype close = open < 0 ? -1 : message.indexOf(QLatin1Char('>'), open);
            qsizetype cut = message.lastIndexOf(QLatin1Char('='), at);
            // Only a reference inside a tag, after an "=" of that tag, is rewritten.
            if (open < 0 || close < 0 || at < open || end - 1 > close || cut < open) {
                from = end;
                continue;
            }
            const qsizetype quote = message.indexOf(QLatin1Char('"'), cut);
            if (quote >= 0 && quote < at)
                cut = quote;
            const QString reference = QStringLiteral("cid:") + name;
            message.replace(cut + 1, end - (cut + 1), reference);
            file.embedded = true;
            any = true;
            from = cut + 1 + reference.size();
        }
    }
    return any;
}
