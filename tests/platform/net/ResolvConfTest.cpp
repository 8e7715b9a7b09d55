#include "platform/net/HostLookup.h"
#include "platform/net/ResolvConf.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

ResolverSettings readFrom(const QByteArray &content)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("resolv.conf"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    return ReadResolverSettings(path);
}

} // namespace

TEST(ResolvConf, ServersInOrderAndDomainLine)
{
    const ResolverSettings s = readFrom("# comment\nnameserver 10.0.0.1\n; other\nnameserver  10.0.0.2 \n"
                                        "domain office.example.com\noptions ndots:2\n");
    EXPECT_EQ(s.nameServers, (QStringList{"10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(s.domain, "office.example.com");
}

TEST(ResolvConf, LastOfDomainAndSearchWins)
{
    EXPECT_EQ(readFrom("domain a.example.com\nsearch b.example.org c.example.net\n").domain, "b.example.org");
    EXPECT_EQ(readFrom("search b.example.org\ndomain a.example.com\n").domain, "a.example.com");
    EXPECT_EQ(readFrom("nameserver 10.0.0.1\n").domain, "");
}

TEST(ResolvConf, MissingFileGivesNothing)
{
    const ResolverSettings s = ReadResolverSettings(QStringLiteral("/nonexistent/resolv.conf"));
    EXPECT_TRUE(s.nameServers.isEmpty());
    EXPECT_TRUE(s.domain.isEmpty());
}

TEST(HostLookup, DottedAddresses)
{
    struct Case { const char *text; bool dotted; } cases[] = {
        {"10.1.2.3", true}, {"255.255.255.255", true}, {"010.1.2.3", true}, {"10.1.2", false},
        {"10.1.2.256", false}, {"10.1.2.3.4", false}, {"a.b.c.d", false}, {"10..2.3", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsDottedIPv4(QString::fromLatin1(c.text)), c.dotted) << c.text;
    EXPECT_EQ(FirstHostIPv4(QStringLiteral(" 010.001.2.3 ")), "10.1.2.3");
}

TEST(HostLookup, TableOverrideAnswersBothWays)
{
    HostTableOverride table({{QStringLiteral("mail.example.com"), {QStringLiteral("127.0.0.1")}}});
    EXPECT_EQ(FirstHostIPv4(QStringLiteral("MAIL.example.com")), "127.0.0.1");
    EXPECT_EQ(FirstHostIPv4(QStringLiteral("unknown.example.com")), "");
    EXPECT_EQ(HostNameOfIPv4(QStringLiteral("127.0.0.1")), "mail.example.com");
    EXPECT_EQ(HostNameOfIPv4(QStringLiteral("mail.example.com")), "");
}
