#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// A message as a standard MIME reader sees it: Python's email package (its current policy), which
// decodes encoded words, quoted strings, extended parameters, charsets and transfer encodings.
struct ParsedMessage
{
    struct Mailbox
    {
        QString displayName;
        QString address;
    };
    struct Attachment
    {
        QString fileName;
        QString contentType;
        QString typeName;   // the "name" parameter of Content-Type
        QByteArray data;
    };

    bool ok = false;
    QString error;          // why it could not be parsed
    QString subject;
    QList<Mailbox> from;
    QList<Mailbox> to;
    QString body;           // the text part, line ends as LF, without the final line end
    QString bodyEncoding;   // its Content-Transfer-Encoding
    QList<Attachment> attachments;
    QStringList defects;    // what the reader found wrong with the message, its parts and their headers
};

// Parses a message as the SMTP data phase carried it (dot-stuffed, CR LF line ends).
inline ParsedMessage ParseWithStandardMimeReader(QByteArray wire)
{
    static const char script[] = R"PY(
import sys, json, base64, email
from email import policy
msg = email.message_from_bytes(sys.stdin.buffer.read(), policy=policy.default)
def boxes(name):
    value = msg[name]
    return [] if value is None else [[a.display_name, a.addr_spec] for a in value.addresses]
defects = [type(d).__name__ for d in msg.defects]
for part in msg.walk():
    defects += [type(d).__name__ for d in part.defects]
    for name, value in part.items():
        defects += [name + ': ' + type(d).__name__ for d in getattr(value, 'defects', ())]
body = msg.get_body(preferencelist=('plain', 'html'))
print(json.dumps({
    'subject': str(msg['subject']),
    'from': boxes('from'),
    'to': boxes('to'),
    'body': None if body is None else body.get_content().replace('\r\n', '\n').rstrip('\n'),
    'bodyEncoding': None if body is None else body.get('content-transfer-encoding'),
    'attachments': [{'fileName': p.get_filename(), 'contentType': p.get_content_type(),
                     'typeName': p.get_param('name'),
                     'data': base64.b64encode(p.get_payload(decode=True)).decode()} for p in msg.iter_attachments()],
    'defects': defects,
}))
)PY";
    ParsedMessage parsed;
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        parsed.error = QStringLiteral("python3 is not installed");
        return parsed;
    }
    wire.replace("\r\n..", "\r\n."); // the data phase's dot-stuffing
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromLatin1(script)});
    if (!process.waitForStarted()) {
        parsed.error = process.errorString();
        return parsed;
    }
    process.write(wire);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const QByteArray out = process.readAllStandardOutput();
    const QJsonObject json = QJsonDocument::fromJson(out).object();
    if (process.exitCode() != 0 || json.isEmpty()) {
        parsed.error = QString::fromUtf8(process.readAllStandardError() + out);
        return parsed;
    }
    auto boxes = [](const QJsonValue &value) {
        QList<ParsedMessage::Mailbox> list;
        for (const QJsonValue &pair : value.toArray())
            list.append({pair.toArray().at(0).toString(), pair.toArray().at(1).toString()});
        return list;
    };
    parsed.ok = true;
    parsed.subject = json.value(QStringLiteral("subject")).toString();
    parsed.from = boxes(json.value(QStringLiteral("from")));
    parsed.to = boxes(json.value(QStringLiteral("to")));
    parsed.body = json.value(QStringLiteral("body")).toString();
    parsed.bodyEncoding = json.value(QStringLiteral("bodyEncoding")).toString();
    for (const QJsonValue &a : json.value(QStringLiteral("attachments")).toArray()) {
        const QJsonObject o = a.toObject();
        parsed.attachments.append({o.value(QStringLiteral("fileName")).toString(),
                                   o.value(QStringLiteral("contentType")).toString(),
                                   o.value(QStringLiteral("typeName")).toString(),
                                   QByteArray::fromBase64(o.value(QStringLiteral("data")).toString().toLatin1())});
    }
    for (const QJsonValue &d : json.value(QStringLiteral("defects")).toArray())
        parsed.defects.append(d.toString());
    return parsed;
}
