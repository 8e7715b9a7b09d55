#include "platform/crypto/SecretBox.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class SecretBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("QUILLMARK_SECRET_KEY", keyPath().toUtf8());
    }
    void TearDown() override { qunsetenv("QUILLMARK_SECRET_KEY"); }
    QString keyPath() const { return m_dir.path() + "/keys/secret.key"; }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SecretBoxTest, ProtectedFormIsOneLineWithoutTheSecretAndOpensToIt)
{
    for (const QString &secret :
         {QString("pw"), QString("0"), QString::fromUtf8("pässwörd with blanks"), QString(500, QChar('x'))}) {
        const QString stored = ProtectSecret(secret);
        ASSERT_FALSE(stored.isEmpty());
        if (secret.size() >= 8) { // a short text may turn up in any base64 by chance
            EXPECT_FALSE(stored.contains(secret));
        }
        EXPECT_FALSE(stored.contains('\n'));
        EXPECT_FALSE(stored.contains('\r'));
        EXPECT_NE(ProtectSecret(secret), stored); // a fresh nonce every time
        const OpenedSecret opened = OpenSecret(stored);
        EXPECT_EQ(opened.form, OpenedSecret::Protected);
        EXPECT_EQ(opened.text, secret);
    }
    EXPECT_EQ(ProtectSecret(""), "");
}

TEST_F(SecretBoxTest, KeyFileIsMadeOnceForTheUserAlone)
{
    const QString stored = ProtectSecret("pw");
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(keyPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ProtectSecret("again");
    EXPECT_EQ(OpenSecret(stored).text, "pw"); // the same key was used

    // A key file that others may read is narrowed to the user.
    ::chmod(QFile::encodeName(keyPath()).constData(), 0644);
    EXPECT_EQ(OpenSecret(stored).text, "pw");
    ASSERT_EQ(::stat(QFile::encodeName(keyPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SecretBoxTest, OtherTextsAreClearAndForeignOrTamperedBoxesUnreadable)
{
    for (const QString &clear : {QString(""), QString("secret"), QString("qmsb1:"), QString("qmsb1:not base64!")}) {
        const OpenedSecret opened = OpenSecret(clear);
        EXPECT_EQ(opened.form, OpenedSecret::Clear) << clear.toStdString();
        EXPECT_EQ(opened.text, clear);
    }
    EXPECT_FALSE(QFileInfo::exists(keyPath())); // reading makes no key

    QString stored = ProtectSecret("pw");
    QByteArray box = QByteArray::fromBase64(stored.mid(6).toLatin1());
    box[box.size() - 1] = char(box.at(box.size() - 1) ^ 1);
    const QString tampered = "qmsb1:" + QString::fromLatin1(box.toBase64());
    EXPECT_EQ(OpenSecret(tampered).form, OpenedSecret::Unreadable);
    EXPECT_EQ(OpenSecret(tampered).text, "");

    ASSERT_TRUE(QFile::remove(keyPath())); // another user's value, or a lost key
    EXPECT_EQ(OpenSecret(stored).form, OpenedSecret::Unreadable);
    EXPECT_EQ(OpenSecret(stored).text, "");
}
