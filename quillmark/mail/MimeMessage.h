#pragma once

#include "quillmark/mail/MailSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// What sets one message apart from the next: its identifier, the moment of its Date header and
// the boundary between its parts. A send takes them from the clock and the server; tests fix them.
struct MimeStamp
{
    QString messageId; // without the angle brackets
    QDateTime date;    // local time
    QString zoneText;  // "+1000"
    QString boundary;
};

// The text a send puts between the server's go-ahead and the final ".", built from the settings
// alone: no clock, network or file is touched. The header lines and the text part come first;
// each attachment follows as its part header, the file (sent in chunks as it is read) and its
// trailer, announced by a progress text and followed by a pause until the socket has sent most
// of it. Every line ends in CR LF; texts are UTF-8, with 8-bit text in quoted-printable unless the
// server takes 8-bit data.
class MimeMessage
{
public:
    struct Piece
    {
        enum class Kind { Text, Status, File, Drain };
        Kind kind = Kind::Text;
        QByteArray text; // Text: the bytes to send
        QString status;  // Status: the progress text
        QString path;    // File: the file to read
        int mode = 0;    // File: 0 base64, 1 line-encoded
    };

    // `embedded`: a file was embedded in the HTML text (the message is multipart/related).
    // `eightBitTransport`: the server takes 8-bit data (8BITMIME).
    MimeMessage(const MailSettings &settings, const MimeStamp &stamp, bool embedded, bool eightBitTransport);

    const QList<Piece> &pieces() const { return m_pieces; }
    // The whole message, each file's bytes given by `readFile`.
    QByteArray bytes(const std::function<QByteArray(const QString &path)> &readFile) const;

    // A file goes out in chunks of so many bytes (11400 in base64, 200 full lines; 45 in the
    // line encoding, one line), each chunk encoded on its own.
    static qint64 ChunkSize(int mode);
    static QByteArray EncodeChunk(const QByteArray &chunk, int mode);

    // "Sun, 5 Jan 2025 09:03:07 +1000".
    static QString DateHeaderText(const QDateTime &local, const QString &zoneText);
    // "----_=_NextPart_000_" with the day number and the time of day of `local` in hexadecimal.
    static QString NewBoundary(const QDateTime &local);
    // The UTC time to the millisecond, ".", the random part, "@" and the host.
    static QString MessageIdText(const QDateTime &utc, const QString &randomPart, const QString &host);
    // The content type of a file name's extension, `strDefault` when there is none or it is unknown.
    static QString GetContentType(const QString &strFile, const QString &strDefault);
    // The estimated size of the message, the measure of the send's progress.
    static int EstimateMessageSize(const MailSettings &settings);
    // In an HTML text, each attached file's name found inside a tag after an "=" of that tag is
    // rewritten as "cid:" and the name, and the file marked embedded. True when any file was.
    static bool EmbedInlineFiles(QString &message, QList<MailAttachment> &files);

private:
    void addText(const QString &text);
    void addAttachment(const MailAttachment &file, bool mime, const QString &boundary);

    QList<Piece> m_pieces;
};
