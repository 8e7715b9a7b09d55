#include "SendMailFixture.h"
#include "StandardMimeParser.h"

#include "quillmark/mail/MailEncoding.h"
#include "support/ZoneOverride.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <ctime>

namespace {

class MimeMessageTest : public SendMailFixture
{
protected:
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        writeProgramFile(name, bytes);
        return inProgramFolder(name);
    }
    QStringList lines(const QByteArray &msg) const { return QString::fromLatin1(msg).split(QStringLiteral("\r\n")); }
    QByteArray sendAndGet()
    {
        mail->Send();
        EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
        return message();
    }
};

} // namespace

TEST(MailEncoding, Base64LinesAndFill)
{
    EXPECT_EQ(Base64EncodeBytes("abc"), "YWJj\r\n");
    EXPECT_EQ(Base64EncodeBytes("ab"), "YWI=\r\n");
    EXPECT_EQ(Base64EncodeBytes("a"), "YQ==\r\n");
    const QByteArray out = Base64EncodeBytes(QByteArray(57 * 3 + 1, 'x'));
    const QList<QByteArray> parts = out.split('\n');
    ASSERT_EQ(parts.size(), 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(parts[i].size(), 77) << "76 characters and CR";
    EXPECT_EQ(parts[3], "eA==\r");
    EXPECT_EQ(Base64EncodeBytes(QByteArray(57, 'x')).size(), 78);
    EXPECT_EQ(Base64EncodeText(QString()), "");
}

TEST(MailEncoding, Base64Decoding)
{
    EXPECT_EQ(DecodeBase64("VXNlcm5hbWU6"), "Username:");
    EXPECT_EQ(DecodeBase64("YQ=="), "a");
    EXPECT_EQ(DecodeBase64("YWI="), "ab");
    EXPECT_EQ(DecodeBase64("YW*j"), "") << "a character outside the alphabet empties the result";
    EXPECT_EQ(DecodeBase64(QString::fromLatin1(Base64EncodeText(QStringLiteral("Grüße")).trimmed())), "Grüße");
}

TEST(MailEncoding, LineEncoding)
{
    const QByteArray full = UUEncodeLine(QByteArray(45, 'A'));
    EXPECT_EQ(full.size(), 61);
    EXPECT_EQ(full.at(0), 'M');
    EXPECT_EQ(UUEncodeLine("\x01"), "!`0==") << "value 0 is written as a back quote";
    EXPECT_EQ(UUEncodeLine("Cat"), "#0V%T");
    EXPECT_EQ(UUEncodeLine("Ca"), "\"0V$=");
    EXPECT_EQ(UUEncodeLine(QByteArray(64, 'x')), "");
}

TEST(MailEncoding, ZoneTexts)
{
    struct Case { int bias; const char *text; } cases[] = {
        {-600, "+1000"}, {300, "-0500"}, {-330, "+0530"}, {210, "-0330"}, {0, "+0000"}, {-345, "+0545"}, {60, "-0100"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZoneText(c.bias), c.text) << c.bias;
}

TEST(MailEncoding, HeaderTexts)
{
    EXPECT_EQ(EncodeHeaderText("Plain subject", false), "Plain subject");
    EXPECT_EQ(EncodeHeaderText("Fred Smith", true), "\"Fred Smith\"");
    EXPECT_EQ(EncodeHeaderText(QStringLiteral(R"(Ann "the boss" O\Neil)"), true), R"("Ann \"the boss\" O\\Neil")");
    EXPECT_EQ(EncodeHeaderText(QStringLiteral("Café"), false), "=?UTF-8?B?Q2Fmw6k=?=");

    // Words hold at most 45 bytes of UTF-8 and never cut a character (nor a surrogate pair).
    struct Case { QString text; QStringList pieces; } cases[] = {
        {QString(50, 'a') + QStringLiteral("é"), {QString(45, 'a'), QString(5, 'a') + QStringLiteral("é")}},
        {QString(44, 'a') + QStringLiteral("€x"), {QString(44, 'a'), QStringLiteral("€x")}},
        {QString(42, 'a') + QStringLiteral("😀"), {QString(42, 'a'), QStringLiteral("😀")}},
    };
    for (const Case &c : cases) {
        const QStringList words = EncodeHeaderText(c.text, false).split(QStringLiteral("\r\n\t"));
        QStringList pieces;
        for (const QString &w : words) {
            EXPECT_LE(w.size(), 75) << w.toStdString();
            ASSERT_TRUE(w.startsWith("=?UTF-8?B?") && w.endsWith("?=")) << w.toStdString();
            pieces.append(QString::fromUtf8(QByteArray::fromBase64(w.mid(10, w.size() - 12).toLatin1())));
        }
        EXPECT_EQ(pieces, c.pieces) << c.text.toStdString();
    }
}

TEST(MailEncoding, MessageTextPreparation)
{
    bool eightBit = true;
    EXPECT_EQ(PrepareMessageText(QStringLiteral(".a\r\nb\r\n.\r\n..c"), &eightBit), "..a\r\nb\r\n..\r\n...c");
    EXPECT_FALSE(eightBit);
    EXPECT_EQ(PrepareMessageText(QStringLiteral("a\n.\nb\r.c"), &eightBit), "a\r\n..\r\nb\r\n..c")
        << "bare LF and CR are line breaks too, so no line can end the data early";
    PrepareMessageText(QStringLiteral("naïve"), &eightBit);
    EXPECT_TRUE(eightBit);

    const QStringList noBlanks = PrepareMessageText(QString(2000, QLatin1Char('x')), nullptr).split("\r\n");
    ASSERT_EQ(noBlanks.size(), 3);
    EXPECT_EQ(noBlanks[0].size(), 998);
    EXPECT_EQ(noBlanks[1].size(), 998);
    EXPECT_EQ(noBlanks[2].size(), 4);

    const QString words = QString(990, QLatin1Char('w')) + QStringLiteral(" tail ") + QString(10, QLatin1Char('z'));
    const QStringList atBlank = PrepareMessageText(words, nullptr).split("\r\n");
    ASSERT_EQ(atBlank.size(), 2);
    EXPECT_EQ(atBlank[0], QString(990, QLatin1Char('w')) + QStringLiteral(" tail "));

    // The limit counts bytes of UTF-8: 600 two-byte letters without a blank fill 499 and 101.
    const QStringList wide = PrepareMessageText(QString(600, QChar(0xE9)), &eightBit).split("\r\n");
    ASSERT_EQ(wide.size(), 2);
    EXPECT_EQ(wide[0].size(), 499);
    EXPECT_TRUE(eightBit);

    const QStringList dotAfterCut = PrepareMessageText(QString(998, QLatin1Char('x')) + QStringLiteral(".end"), nullptr)
                                        .split("\r\n");
    ASSERT_EQ(dotAfterCut.size(), 2);
    EXPECT_EQ(dotAfterCut[1], "..end");
}

TEST(MailEncoding, QuotedPrintableLines)
{
    const QString x75(75, QLatin1Char('x'));
    struct Case { QString prepared; QByteArray quoted; } cases[] = {
        {QStringLiteral("Voilà"), "Voil=C3=A0"},
        {QStringLiteral("a = b \tc\t"), "a =3D b \tc=09"},
        {QStringLiteral("end "), "end=20"},
        {QStringLiteral("..stuffed\r\n..\r\n"), "..stuffed\r\n..\r\n"},
        {x75 + QStringLiteral("yz"), x75.toLatin1() + "=\r\nyz"},
        {x75 + QStringLiteral(".z"), x75.toLatin1() + "=\r\n=2Ez"},
        {x75.left(74) + QStringLiteral("é"), x75.left(74).toLatin1() + "=\r\n=C3=A9"},
        {x75.left(72) + QStringLiteral("é"), x75.left(72).toLatin1() + "=C3=\r\n=A9"},
    };
    for (const Case &c : cases) {
        const QByteArray quoted = QuotedPrintable(c.prepared);
        EXPECT_EQ(quoted, c.quoted) << c.prepared.toStdString();
        for (const QByteArray &line : quoted.split('\n'))
            EXPECT_LE(line.size(), 77) << "76 characters and CR";
    }
}

TEST(MailEncoding, DomainCheck)
{
    struct Case { const char *domain; bool valid; } cases[] = {
        {"example.com", true}, {"example.om", true},   {"example.", true},  {"example", false},
        {"10.1.2.3", true},    {"240.1.2.3", false},   {"10.1.2", false},   {"", false},
        {"mail.example.xq", false}, {" Example.COM ", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsValidDomain(c.domain), c.valid) << c.domain;
}

TEST_F(MimeMessageTest, PlainHeadersInOrder)
{
    mail->FromDisplayName(QStringLiteral("Fred Smith"));
    mail->Recipient(QStringLiteral("a@example.com; b@example.com"));
    mail->RecipientDisplayName(QStringLiteral("Ann"));
    mail->CcRecipient(QStringLiteral("c@example.com"));
    mail->ReplyToAddress(QStringLiteral("reply@example.com"));
    mail->Priority(1);
    mail->Receipt(true);
    const QStringList l = lines(sendAndGet());
    QStringList names;
    for (const QString &line : l) {
        if (line.isEmpty())
            break;
        if (!line.startsWith('\t'))
            names.append(line.section(':', 0, 0));
    }
    EXPECT_EQ(names, (QStringList{"Message-ID", "From", "To", "Cc", "Subject", "Reply-to", "Date", "MIME-Version",
                                  "X-Priority", "X-MSMail-Priority", "Disposition-Notification-To", "Content-Type",
                                  "Content-Transfer-Encoding"}));
    EXPECT_EQ(l[1], "From: \"Fred Smith\" <sender@example.com>");
    EXPECT_EQ(l[2], "To: \"Ann\" <a@example.com>, ");
    EXPECT_EQ(l[3], "\t\"b@example.com\" <b@example.com>");
    EXPECT_EQ(l[4], "Cc: \"c@example.com\" <c@example.com>");
    EXPECT_EQ(l[5], "Subject: Hello");
    EXPECT_EQ(l[6], "Reply-to: <reply@example.com>");
    EXPECT_EQ(l[9], "X-Priority: 1");
    EXPECT_EQ(l[10], "X-MSMail-Priority: High");
    EXPECT_EQ(l[11], "Disposition-Notification-To: \"Fred Smith\" <sender@example.com>");
    EXPECT_EQ(l.mid(12, 6), (QStringList{"Content-Type: text/plain;", "\tcharset=\"utf-8\"",
                                         "Content-Transfer-Encoding: 7bit", "", "Body line", ""}));
    EXPECT_TRUE(QRegularExpression("^Message-ID: <\\d{17}\\.[A-Za-z0-8]{20}@(localhost|mail\\.fake\\.test)>$").match(l[0]).hasMatch())
        << l[0].toStdString();
}

TEST_F(MimeMessageTest, LineBreaksNeverReachHeaders)
{
    mail->Subject(QStringLiteral("Hi\r\nBcc: victim@example.com"));
    mail->ReplyToAddress(QStringLiteral("r@example.com\nX-Evil: 1"));
    mail->FromDisplayName(QStringLiteral("Fred\rX-Evil: 2"));
    mail->Recipient(QStringLiteral("to@example.com\n"));
    const QByteArray msg = sendAndGet();
    EXPECT_EQ(header(msg, "Subject"), "HiBcc: victim@example.com");
    EXPECT_FALSE(msg.contains("\r\nX-Evil"));
    EXPECT_FALSE(msg.contains("\r\nBcc:"));
    EXPECT_TRUE(smtp.commandLines().contains("RCPT TO: <to@example.com>"));
}

TEST_F(MimeMessageTest, EncodedWordsAndEightBitBody)
{
    mail->Subject(QStringLiteral("Rendez-vous confirmé"));
    mail->FromDisplayName(QStringLiteral("Zoë"));
    mail->Message(QStringLiteral("Voilà"));
    const QByteArray msg = sendAndGet();
    EXPECT_EQ(header(msg, "Subject"), "=?UTF-8?B?UmVuZGV6LXZvdXMgY29uZmlybcOp?=");
    EXPECT_EQ(header(msg, "From"), "=?UTF-8?B?Wm/Dqw==?= <sender@example.com>");
    EXPECT_EQ(header(msg, "Content-Transfer-Encoding"), "8bit");
    EXPECT_TRUE(msg.contains("\r\n\r\nVoil\xC3\xA0\r\n"));
}

TEST_F(MimeMessageTest, EveryCharacterAndTheAttachmentArriveThroughAStandardReader)
{
    const QString text = QStringLiteral("Preis: 20 € – Übersicht Ωμέγα");
    // A line longer than a quoted-printable line, with points where its continuations begin.
    const QString dotted = QStringLiteral("Punkte") + QStringLiteral(".ä").repeated(60);
    QByteArray pdf = "%PDF-1.4\n";
    for (int i = 0; i < 5000; ++i)
        pdf.append(char(i * 7 & 0xFF));
    const QString name = QStringLiteral("Übersicht Q1.pdf");
    const QString second = QStringLiteral("中文 – Notizen.txt");
    mail->Subject(text);
    mail->Message(text + QStringLiteral("\r\n.Zweite Zeile 中文\r\n") + dotted);
    mail->FromDisplayName(QStringLiteral(R"(Ann "the boss" O\Neil)"));
    mail->Recipient(QStringLiteral("to@example.com;zoe@example.com"));
    mail->RecipientDisplayName(QStringLiteral("Zoë Ωμέγα;Plain, Name"));
    mail->Attachment(writeFile(name, pdf) + ";" + writeFile(second, "Notizen"));

    const QByteArray standardEhlo = smtp.ehloReply();
    for (bool eightBitMime : {true, false}) {
        SCOPED_TRACE(eightBitMime ? "server takes 8-bit data" : "server takes 7-bit data only");
        smtp.setEhloReply(eightBitMime ? standardEhlo : QByteArray("250-mail.fake.test\r\n250 AUTH LOGIN\r\n"));
        smtp.clearCommands();
        smtp.clearMessages();
        const QByteArray wire = sendAndGet();
        ASSERT_FALSE(smtp.commands().isEmpty());
        EXPECT_EQ(smtp.commands().at(1).line, eightBitMime ? "MAIL FROM: <sender@example.com> BODY=8BITMIME"
                                                         : "MAIL FROM: <sender@example.com>");

        const ParsedMessage parsed = ParseWithStandardMimeReader(wire);
        ASSERT_TRUE(parsed.ok) << parsed.error.toStdString();
        EXPECT_TRUE(parsed.defects.isEmpty()) << parsed.defects.join(' ').toStdString();
        EXPECT_EQ(parsed.subject.toStdString(), text.toStdString());
        EXPECT_EQ(parsed.body.toStdString(), (text + QStringLiteral("\n.Zweite Zeile 中文\n") + dotted).toStdString());
        EXPECT_EQ(parsed.bodyEncoding, eightBitMime ? "8bit" : "quoted-printable");
        ASSERT_EQ(parsed.from.size(), 1);
        EXPECT_EQ(parsed.from[0].displayName.toStdString(), R"(Ann "the boss" O\Neil)");
        EXPECT_EQ(parsed.from[0].address, "sender@example.com");
        ASSERT_EQ(parsed.to.size(), 2);
        EXPECT_EQ(parsed.to[0].displayName.toStdString(), "Zoë Ωμέγα");
        EXPECT_EQ(parsed.to[1].displayName.toStdString(), "Plain, Name");
        ASSERT_EQ(parsed.attachments.size(), 2);
        EXPECT_EQ(parsed.attachments[0].fileName.toStdString(), name.toStdString());
        EXPECT_EQ(parsed.attachments[0].contentType, "application/pdf");
        EXPECT_TRUE(parsed.attachments[0].data == pdf);
        EXPECT_EQ(parsed.attachments[1].fileName.toStdString(), second.toStdString());
        EXPECT_EQ(parsed.attachments[1].data, "Notizen");

        // Every header line is plain ASCII, and without 8BITMIME every line of the message.
        // Content-Type names the file in ASCII alone, and Content-Disposition gives the whole
        // name in the extended form alone.
        const qsizetype plainUpTo = eightBitMime ? wire.indexOf("\r\n\r\n") : wire.size();
        EXPECT_EQ(std::count_if(wire.begin(), wire.begin() + plainUpTo, [](char c) { return quint8(c) > 127; }), 0);
        EXPECT_EQ(parsed.attachments[0].typeName, "Ubersicht Q1.pdf");
        EXPECT_EQ(parsed.attachments[1].typeName, "__ _ Notizen.txt");
        EXPECT_TRUE(wire.contains("Content-Type: application/pdf;\r\n\tname=\"Ubersicht Q1.pdf\"\r\n"));
        EXPECT_TRUE(wire.contains("Content-Disposition: attachment;\r\n\tfilename*=UTF-8''%C3%9Cbersicht%20Q1.pdf\r\n"));
        EXPECT_FALSE(wire.contains("\tname*="));
    }
}

TEST_F(MimeMessageTest, DotStuffingAndLongLinesOnTheWire)
{
    mail->Message(QStringLiteral(".\r\n.hidden\r\n") + QString(2000, QLatin1Char('y')));
    const QByteArray msg = sendAndGet();
    EXPECT_TRUE(msg.contains("\r\n\r\n..\r\n..hidden\r\n"));
    for (const QByteArray &line : msg.split('\n'))
        EXPECT_LE(line.size(), 999);
    EXPECT_EQ(mail->Message().split("\r\n").size(), 5);
}

TEST_F(MimeMessageTest, AttachmentInBase64WithBoundary)
{
    QByteArray data;
    for (int i = 0; i < 300; ++i)
        data.append(char(i & 0xFF));
    mail->Attachment(writeFile("report.pdf", data));
    const QByteArray msg = sendAndGet();
    const QString boundary = QRegularExpression("boundary=\"(----_=_NextPart_000_[0-9A-F]{8}\\.[0-9A-F]{8})\"")
                                 .match(QString::fromLatin1(msg)).captured(1);
    ASSERT_FALSE(boundary.isEmpty()) << msg.toStdString();
    const QByteArray b = boundary.toLatin1();
    EXPECT_TRUE(msg.contains("Content-Type: multipart/mixed;\r\n\tboundary=\"" + b + "\"\r\n\r\n"
                             "This is a multi-part message in MIME format.\r\n\r\n--" + b + "\r\nContent-Type: text/plain;"));
    const QByteArray part = "--" + b + "\r\nContent-Type: application/pdf;\r\n\tname=\"report.pdf\"\r\n"
                            "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment;\r\n"
                            "\tfilename=\"report.pdf\"\r\n\r\n";
    const qsizetype at = msg.indexOf(part);
    ASSERT_GE(at, 0) << msg.toStdString();
    const qsizetype start = at + part.size();
    const qsizetype end = msg.indexOf("\r\n\r\n--" + b + "--\r\n", start);
    ASSERT_GT(end, start);
    const QByteArray encoded = msg.mid(start, end + 2 - start);
    EXPECT_EQ(encoded, Base64EncodeBytes(data));
    for (const QByteArray &line : encoded.split('\n').mid(0, 5))
        EXPECT_EQ(line.size(), 77);
    EXPECT_TRUE(msg.endsWith("--" + b + "--\r\n"));
    EXPECT_TRUE(statuses.contains("Sending Attachment, report.pdf..."));
}

TEST_F(MimeMessageTest, PictureEmbeddedByContentId)
{
    mail->AsHTML(true);
    mail->ContentBase(QStringLiteral("www.example.com\\pics"));
    mail->Message(QStringLiteral("<p>See logo.gif below</p><img src=\"C:\\Pics\\LOGO.GIF\" alt=x>"));
    mail->Attachment(writeFile("logo.gif", "GIF89a"));
    const QByteArray msg = sendAndGet();
    EXPECT_EQ(mail->Message(), "<p>See logo.gif below</p><img src=\"cid:logo.gif\" alt=x>");
    EXPECT_TRUE(msg.contains("Content-Type: multipart/related;"));
    EXPECT_TRUE(msg.contains("Content-Type: text/html;\r\n"));
    EXPECT_TRUE(msg.contains("Content-Base: \"http://www.example.com/pics/\"\r\n"));
    EXPECT_TRUE(msg.contains("Content-Type: image/gif;\r\n\tname=\"logo.gif\""));
    EXPECT_TRUE(msg.contains("\tfilename=\"logo.gif\"\r\nContent-ID: <logo.gif>\r\n\r\nR0lGODlh\r\n"));
    EXPECT_TRUE(statuses.contains("Sending Embedded File, logo.gif..."));
}

TEST_F(MimeMessageTest, ReferenceOutsideATagIsNotEmbedded)
{
    mail->AsHTML(true);
    mail->Message(QStringLiteral("a=b <img src pic.gif> and pic.gif"));
    mail->Attachment(writeFile("pic.gif", "GIF89a"));
    const QByteArray msg = sendAndGet();
    EXPECT_EQ(mail->Message(), "a=b <img src pic.gif> and pic.gif") << "no \"=\" inside the tag";
    EXPECT_TRUE(msg.contains("multipart/mixed"));
    EXPECT_FALSE(msg.contains("Content-ID"));
}

TEST_F(MimeMessageTest, LineEncodedAttachment)
{
    mail->EncodeType(1);
    mail->Priority(5);
    mail->Receipt(true);
    mail->Attachment(writeFile("data.bin", QByteArray(46, 'Q')));
    const QByteArray msg = sendAndGet();
    EXPECT_FALSE(msg.contains("MIME-Version"));
    EXPECT_FALSE(msg.contains("X-Priority"));
    EXPECT_FALSE(msg.contains("Disposition-Notification-To"));
    const QByteArray expected = "\r\nbegin 600 data.bin\r\n" + UUEncodeLine(QByteArray(45, 'Q')) + "\r\n"
                                + UUEncodeLine("Q") + "\r\nend\r\n";
    EXPECT_TRUE(msg.endsWith(expected)) << msg.toStdString();
    EXPECT_EQ(UUEncodeLine("Q").size(), 5);
    EXPECT_TRUE(UUEncodeLine(QByteArray(45, 'Q')).startsWith('M'));
}

TEST_F(MimeMessageTest, PriorityWithoutWordKeepsItEmpty)
{
    mail->Priority(2);
    const QByteArray msg = sendAndGet();
    EXPECT_EQ(header(msg, "X-Priority"), "2");
    EXPECT_TRUE(msg.contains("\r\nX-MSMail-Priority: \r\n"));
}

TEST_F(MimeMessageTest, DateHeaderInTwoZones)
{
    struct Case { const char *tz; const char *zone; int offsetSeconds; } cases[] = {
        {"UTC-10", "+1000", 36000},
        {"EST5", "-0500", -18000},
    };
    for (const Case &c : cases) {
        ZoneOverride zone(c.tz);
        clsSendMail local;
        local.ConnectTimeout(50);
        local.MessageTimeout(50);
        local.SMTPHost(QStringLiteral("mail.fake.test"));
        local.SMTPPort(smtp.port());
        local.from(QStringLiteral("sender@example.com"));
        local.Recipient(QStringLiteral("to@example.com"));
        const QDateTime before = QDateTime::currentDateTimeUtc();
        local.Send();
        ASSERT_FALSE(smtp.messages().isEmpty());
        const QString date = header(smtp.messages().last(), "Date");
        const QRegularExpressionMatch m =
            QRegularExpression("^(Sun|Mon|Tue|Wed|Thu|Fri|Sat), ([1-9]\\d?) (\\w{3}) (\\d{4}) (\\d\\d:\\d\\d:\\d\\d) ([+-]\\d{4})$")
                .match(date);
        ASSERT_TRUE(m.hasMatch()) << date.toStdString();
        EXPECT_EQ(m.captured(6), c.zone);
        // The time shown is the local time of that zone.
        const QDateTime shown = QLocale::c().toDateTime(date.left(date.size() - 6), "ddd, d MMM yyyy HH:mm:ss");
        ASSERT_TRUE(shown.isValid()) << date.toStdString();
        const QDateTime expectedLocal = before.addSecs(c.offsetSeconds);
        const qint64 apart = qAbs(QDateTime(shown.date(), shown.time(), Qt::UTC).secsTo(
            QDateTime(expectedLocal.date(), expectedLocal.time(), Qt::UTC)));
        EXPECT_LE(apart, 5) << date.toStdString();
    }
}
