#include "support/GoldenFile.h"
#include "support/ProgramFolderTest.h"

#include "quillmark/mail/MailSettings.h"
#include "quillmark/mail/MimeMessage.h"

#include <QFile>

#include <functional>

namespace {

// Monday 6 January 2025, 09:03:07.250 in a zone ten hours ahead of UTC.
const QDateTime kMoment(QDate(2025, 1, 6), QTime(9, 3, 7, 250));

MimeStamp FixedStamp()
{
    MimeStamp stamp;
    stamp.messageId = QStringLiteral("20250105230307250.AbCdEfGhIjKlMnOpQrSt@mail.example.com");
    stamp.date = kMoment;
    stamp.zoneText = QStringLiteral("+1000");
    stamp.boundary = MimeMessage::NewBoundary(kMoment);
    return stamp;
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
}

class MimeMessageBuilderTest : public ProgramFolderTest
{
protected:
    // Settings as a send finds them: sender, two recipients (one named), a Cc, a subject.
    MailSettings Addressed()
    {
        MailSettings s;
        s.FromDisplayName(QStringLiteral("The Shop"));
        s.from(QStringLiteral("shop@example.com"));
        s.Recipient(QStringLiteral("ann@example.com;bob@example.com"));
        s.RecipientDisplayName(QStringLiteral("Ann Lee"));
        s.CcRecipient(QStringLiteral("desk@example.com"));
        s.Subject(QStringLiteral("Your appointment"));
        return s;
    }
    QString File(const QString &name, const QByteArray &bytes)
    {
        writeProgramFile(name, bytes);
        return inProgramFolder(name);
    }
    // The message bytes as a send puts them on the wire, the names of the files it announces,
    // and the pauses after each.
    QByteArray Compose(MailSettings settings, bool eightBitTransport, QStringList *announced = nullptr)
    {
        settings.checkForSend();
        EXPECT_FALSE(settings.hasErrors()) << settings.takeErrors().toStdString();
        const bool embedded = !settings.attachments().isEmpty() && settings.embedInlineFiles();
        const MimeMessage message(settings, FixedStamp(), embedded, eightBitTransport);
        for (const MimeMessage::Piece &p : message.pieces()) {
            if (announced && p.kind == MimeMessage::Piece::Kind::Status)
                announced->append(p.status);
            if (announced && p.kind == MimeMessage::Piece::Kind::Drain)
                announced->append(QStringLiteral("drain"));
        }
        return message.bytes(ReadFile);
    }
};

} // namespace

TEST_F(MimeMessageBuilderTest, MessagesToTheByte)
{
    QByteArray pdf = "%PDF-1.4\n";
    for (int i = 0; i < 200; ++i)
        pdf.append(char(i * 7 & 0xFF));

    struct Case
    {
        const char *golden;
        std::function<void(MailSettings &)> fill;
        bool eightBitTransport;
        QStringList announced;
    };
    const QList<Case> cases = {
        {"mail/golden/plain-text.eml",
         [](MailSettings &s) {
             s.ReplyToAddress(QStringLiteral("desk@example.com"));
             s.Priority(1);
             s.Receipt(true);
             s.Message(QStringLiteral("Dear Ann,\r\n.see you on Monday.\r\n"));
         },
         true, {}},
        {"mail/golden/eight-bit-text-as-8bit.eml",
         [](MailSettings &s) {
             s.Subject(QStringLiteral("Rendez-vous confirmé"));
             s.Message(QStringLiteral("Voilà: 20 € à payer."));
         },
         true, {}},
        {"mail/golden/eight-bit-text-quoted-printable.eml",
         [](MailSettings &s) {
             s.Subject(QStringLiteral("Rendez-vous confirmé"));
             s.Message(QStringLiteral("Voilà: 20 € à payer."));
         },
         false, {}},
        {"mail/golden/html-with-embedded-picture-and-attachment.eml",
         [&](MailSettings &s) {
             s.AsHTML(true);
             s.ContentBase(QStringLiteral("www.example.com\\pics"));
             s.Message(QStringLiteral("<p>See logo.gif:</p><img src=\"C:\\Pics\\LOGO.GIF\" alt=x>"));
             s.Attachment(File(QStringLiteral("logo.gif"), QByteArray("GIF89a\x01\x00\x01\x00", 10))
                          + ';' + File(QStringLiteral("Übersicht Q1.pdf"), pdf));
         },
         true,
         {"Sending Embedded File, logo.gif...", "drain", "Sending Attachment, Übersicht Q1.pdf...", "drain"}},
        {"mail/golden/line-encoded-attachment.eml",
         [&](MailSettings &s) {
             s.EncodeType(1);
             s.Priority(5);
             s.Message(QStringLiteral("See the file."));
             s.Attachment(File(QStringLiteral("data.bin"), QByteArray(46, 'Q')));
         },
         true, {"Sending Attachment, data.bin...", "drain"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        MailSettings settings = Addressed();
        c.fill(settings);
        QStringList announced;
        const QByteArray bytes = Compose(settings, c.eightBitTransport, &announced);
        GoldenFile::Check(QString::fromLatin1(c.golden), QString::fromUtf8(bytes));
        EXPECT_EQ(announced, c.announced);
    }
}

TEST_F(MimeMessageBuilderTest, AFileGoesOutInChunksThatEncodeAsTheWholeFile)
{
    QByteArray data;
    for (int i = 0; i < 30000; ++i)
        data.append(char(i * 13 & 0xFF));
    MailSettings s = Addressed();
    s.Message(QStringLiteral("Report attached."));
    s.Attachment(File(QStringLiteral("big.bin"), data));
    const QByteArray wire = Compose(s, true);
    // 11400 bytes are 200 full lines, so the lines run on unbroken from chunk to chunk.
    const QByteArray whole = QByteArray(data.toBase64());
    QByteArray lines;
    for (qsizetype at = 0; at < whole.size(); at += 76)
        lines += whole.mid(at, 76) + "\r\n";
    EXPECT_TRUE(wire.contains("\r\n\r\n" + lines + "\r\n--")) << "the file's base64 in 76-character lines";
}

TEST_F(MimeMessageBuilderTest, StampTexts)
{
    EXPECT_EQ(MimeMessage::DateHeaderText(kMoment, QStringLiteral("+1000")), "Mon, 6 Jan 2025 09:03:07 +1000");
    EXPECT_EQ(MimeMessage::DateHeaderText(QDateTime(QDate(2024, 12, 29), QTime(23, 59, 59)), QStringLiteral("-0500")),
              "Sun, 29 Dec 2024 23:59:59 -0500");
    // Day 45663 after 30 December 1899, and 09:03:07.250 as 37716725 hundred-millionths of a day.
    EXPECT_EQ(MimeMessage::NewBoundary(kMoment), "----_=_NextPart_000_0000B25F.023F82F5");
    EXPECT_EQ(MimeMessage::MessageIdText(QDateTime(QDate(2025, 1, 5), QTime(23, 3, 7, 250), Qt::UTC),
                                         QStringLiteral("AbCdEfGhIjKlMnOpQrSt"), QStringLiteral("mx.example.com")),
              "20250105230307250.AbCdEfGhIjKlMnOpQrSt@mx.example.com");
}

TEST_F(MimeMessageBuilderTest, ContentTypes)
{
    EXPECT_EQ(MimeMessage::GetContentType("logo.gif", "application/octet-stream"), "image/gif");
    EXPECT_EQ(MimeMessage::GetContentType("Report.PDF", "application/octet-stream"), "application/pdf");
    EXPECT_EQ(MimeMessage::GetContentType("noextension", "x/default"), "x/default");
    EXPECT_EQ(MimeMessage::GetContentType("file.qqqzz", "x/default"), "x/default");
}
