#include "quillmark/mail/modMXQuery.h"

#include "support/FakeDnsServer.h"
#include "support/ProgramFolderTest.h"
#include "platform/net/HostLookup.h"

#include <functional>
#include <memory>

using namespace modMXQuery;

namespace {

class MXQueryTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(dns.listen());
        SetDnsServerPort(dns.port());
        SetReceiveTimeoutMs(300);
        ResetDnsSettings();
        hosts = std::make_unique<HostTableOverride>(QHash<QString, QStringList>{
            {QStringLiteral("ns1.branch.example.com"), {QStringLiteral("127.0.0.1")}}});
        resolvConf("nameserver 127.0.0.1\ndomain office.example.com\n");
    }
    void TearDown() override
    {
        hosts.reset();
        ResetDnsSettings();
        SetResolvConfPath(QStringLiteral("/etc/resolv.conf"));
        SetDnsServerPort(53);
        SetReceiveTimeoutMs(5000);
        ProgramFolderTest::TearDown();
    }
    void resolvConf(const QByteArray &text)
    {
        writeProgramFile(QStringLiteral("resolv.conf"), text);
        SetResolvConfPath(inProgramFolder(QStringLiteral("resolv.conf")));
    }

    FakeDnsServer dns;
    std::unique_ptr<HostTableOverride> hosts;
};

} // namespace

TEST_F(MXQueryTest, QueryBytesAndLowestPreference)
{
    dns.setMx(QStringLiteral("example.com"), {{20, "mx20.example.com"}, {10, "mx10.example.com"},
                                              {10, "second10.example.com"}, {30, "mx30.example.com"}});
    MXQueryFailure failure;
    EXPECT_EQ(MXQuery(QStringLiteral("example.com"), &failure), "mx10.example.com");
    EXPECT_EQ(failure.number, 0);

    ASSERT_EQ(dns.queries().size(), 1);
    const QByteArray q = dns.queries().first();
    const QByteArray expectedTail = QByteArray("\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10)
                                    + QByteArray("\x07" "example" "\x03" "com" "\x00", 13)
                                    + QByteArray("\x00\x0F\x00\x01", 4);
    EXPECT_EQ(q.size(), 17 + 12);
    EXPECT_EQ(q.mid(2), expectedTail);

    ASSERT_EQ(MXCount, 4);
    EXPECT_EQ(MXRecords.at(0).host, "mx10.example.com");
    EXPECT_EQ(MXRecords.at(1).host, "second10.example.com");
    EXPECT_EQ(MXRecords.at(2).preference, 20);
    EXPECT_EQ(MXRecords.at(3).preference, 30);
    EXPECT_EQ(QueryDomain, "example.com");
}

TEST_F(MXQueryTest, QueryIdsDiffer)
{
    dns.setMx(QStringLiteral("example.com"), {{5, "mx.example.com"}});
    QSet<quint16> ids;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(MXQuery(QStringLiteral("example.com")), "mx.example.com");
        ids.insert(FakeDnsServer::queryId(dns.queries().last()));
    }
    EXPECT_GT(ids.size(), 1) << "the query id is random";
}

TEST_F(MXQueryTest, EmptyDomainAsksLocalDomainAndWalksUpToParent)
{
    // The subdomain has no MX records, or does not exist at all (NXDOMAIN).
    for (bool nameError : {false, true}) {
        SCOPED_TRACE(nameError ? "NXDOMAIN" : "no answers");
        ResetDnsSettings();
        dns.setResponder([&](const QByteArray &query) {
            QByteArray r = dns.tableReply(query);
            if (nameError && FakeDnsServer::queryName(query) == "office.example.com")
                r[3] = char((quint8(r[3]) & 0xF0) | 3);
            return QList<QByteArray>{r};
        });
        dns.setMx(QStringLiteral("example.com"), {{10, "mail.example.com"}});
        const qsizetype before = dns.queries().size();
        MXQueryFailure failure;
        EXPECT_EQ(MXQuery(QString(), &failure), "mail.example.com");
        EXPECT_EQ(failure.number, 0);
        ASSERT_EQ(dns.queries().size(), before + 2);
        EXPECT_EQ(FakeDnsServer::queryName(dns.queries().at(before)), "office.example.com");
        EXPECT_EQ(FakeDnsServer::queryName(dns.queries().at(before + 1)), "example.com");
        EXPECT_EQ(LocalDomain, "office.example.com");
        EXPECT_EQ(TopDomain, "example.com");
        EXPECT_EQ(QueryDomain, "example.com");
    }
}

TEST_F(MXQueryTest, NoWalkOutsideTopDomainOrAtIt)
{
    EXPECT_EQ(MXQuery(QStringLiteral("other.example.org")), "");
    EXPECT_EQ(MXQuery(QStringLiteral("example.com")), "");
    EXPECT_EQ(dns.queries().size(), 2);
}

TEST_F(MXQueryTest, ReplyWithWrongIdOrQuestionIsIgnored)
{
    dns.setResponder([&](const QByteArray &query) {
        QByteArray wrongId = dns.tableReply(query);
        wrongId[1] = char(wrongId[1] ^ 0x5A);
        QByteArray otherQuestion = query;
        otherQuestion.replace(QByteArray("\x07" "example", 8), QByteArray("\x07" "exampla", 8));
        QByteArray forged = FakeDnsServer::replyStart(otherQuestion, 1)
                            + FakeDnsServer::answer(QByteArray("\xC0\x0C", 2), 15,
                                                    FakeDnsServer::mxData(1, FakeDnsServer::encodeName("evil.test")));
        return QList<QByteArray>{wrongId, forged, dns.tableReply(query)};
    });
    dns.setMx(QStringLiteral("example.com"), {{10, "good.example.com"}});
    EXPECT_EQ(MXQuery(QStringLiteral("example.com")), "good.example.com");

    dns.setResponder([&](const QByteArray &query) {
        QByteArray wrongId = dns.tableReply(query);
        wrongId[0] = char(wrongId[0] ^ 0x01);
        return QList<QByteArray>{wrongId};
    });
    MXQueryFailure failure;
    EXPECT_EQ(MXQuery(QStringLiteral("example.com"), &failure), "");
    EXPECT_EQ(failure.number, 20000);
    EXPECT_EQ(failure.source, "MXQuery");
    EXPECT_EQ(failure.description, "Problem receiving MX query");
}

TEST_F(MXQueryTest, CompressedNameAboveOffset255)
{
    // The first exchange is a long name, so the second one can point into it past offset 255.
    dns.setResponder([](const QByteArray &query) {
        const QString longLabel = QString(60, QLatin1Char('a'));
        const QString longName = QStringList{longLabel, longLabel, longLabel, QString(50, QLatin1Char('b'))}.join('.')
                                 + ".example.com"; // 247 octets, within the 255 a name may have
        QByteArray r = FakeDnsServer::replyStart(query, 2);
        r.append(FakeDnsServer::answer(QByteArray("\xC0\x0C", 2), 15,
                                       FakeDnsServer::mxData(50, FakeDnsServer::encodeName(longName))));
        const int exampleAt = int(r.indexOf(QByteArray("\x07" "example" "\x03" "com" "\x00", 13), 40));
        EXPECT_GT(exampleAt, 255);
        QByteArray exchange("\x02mx");
        exchange.append(char(0xC0 | (exampleAt >> 8)));
        exchange.append(char(exampleAt & 0xFF));
        r.append(FakeDnsServer::answer(QByteArray("\xC0\x0C", 2), 15, FakeDnsServer::mxData(5, exchange)));
        return QList<QByteArray>{r};
    });
    EXPECT_EQ(MXQuery(QStringLiteral("example.com")), "mx.example.com");
    EXPECT_EQ(MXCount, 2);
}

TEST_F(MXQueryTest, CnameFirstGivesNothing)
{
    dns.setResponder([](const QByteArray &query) {
        QByteArray r = FakeDnsServer::replyStart(query, 2);
        r.append(FakeDnsServer::answer(QByteArray("\xC0\x0C", 2), 5, FakeDnsServer::encodeName("alias.example.com")));
        r.append(FakeDnsServer::answer(QByteArray("\xC0\x0C", 2), 15,
                                       FakeDnsServer::mxData(1, FakeDnsServer::encodeName("mx.example.com"))));
        return QList<QByteArray>{r};
    });
    MXQueryFailure failure;
    EXPECT_EQ(MXQuery(QStringLiteral("example.com"), &failure), "");
    EXPECT_EQ(failure.number, 0);
}

TEST_F(MXQueryTest, TruncatedFailedAndMalformedRepliesAreErrors)
{
    const QByteArray self("\xC0\x0C", 2);
    auto mx = [](quint16 preference, const char *exchange) {
        return FakeDnsServer::mxData(preference, FakeDnsServer::encodeName(exchange));
    };
    auto withCode = [](QByteArray r, int code) {
        r[3] = char((quint8(r[3]) & 0xF0) | code);
        return r;
    };
    const QString malformed = QStringLiteral("Problem receiving MX query: the reply holds a malformed record");
    struct Case { const char *name; std::function<QByteArray(const QByteArray &)> reply; QString error; };
    const QList<Case> cases = {
        {"truncated (TC set)",
         [&](const QByteArray &q) {
             QByteArray r = FakeDnsServer::replyStart(q, 1) + FakeDnsServer::answer(self, 15, mx(10, "mx.example.com"));
             r[2] = char(r[2] | 0x02);
             return r;
         },
         "Problem receiving MX query: the reply was truncated"},
        {"SERVFAIL", [&](const QByteArray &q) { return withCode(FakeDnsServer::replyStart(q, 0), 2); },
         "Problem receiving MX query: the DNS server answered with error 2 (server failure)"},
        {"REFUSED", [&](const QByteArray &q) { return withCode(FakeDnsServer::replyStart(q, 0), 5); },
         "Problem receiving MX query: the DNS server answered with error 5 (refused)"},
        {"pointer loop",
         [&](const QByteArray &q) {
             QByteArray r = FakeDnsServer::replyStart(q, 1);
             const int at = int(r.size());
             QByteArray loop;
             loop.append(char(0xC0 | (at >> 8)));
             loop.append(char(at & 0xFF));
             return r + FakeDnsServer::answer(loop, 15, FakeDnsServer::mxData(1, loop));
         },
         malformed},
        {"RDLENGTH of 0",
         [&](const QByteArray &q) { return FakeDnsServer::replyStart(q, 1) + FakeDnsServer::answer(self, 15, {}); },
         malformed},
        {"RDLENGTH too short for an exchange",
         [&](const QByteArray &q) {
             return FakeDnsServer::replyStart(q, 1) + FakeDnsServer::answer(self, 15, QByteArray("\x00\x0A", 2));
         },
         malformed},
        {"RDLENGTH past the end",
         [&](const QByteArray &q) {
             return (FakeDnsServer::replyStart(q, 1) + FakeDnsServer::answer(self, 15, mx(10, "mx.example.com")))
                 .chopped(4);
         },
         malformed},
        {"exchange name past its RDLENGTH",
         [&](const QByteArray &q) {
             QByteArray r = FakeDnsServer::replyStart(q, 1) + FakeDnsServer::answer(self, 15, mx(10, "mx.example.com"));
             // RDLENGTH 3 in place of 18: the preference and the exchange name's first octet.
             const qsizetype rdLengthAt = r.size() - 16 - 2 - 2;
             r[rdLengthAt] = 0;
             r[rdLengthAt + 1] = 3;
             return r;
         },
         malformed},
        {"answers counted but missing", [&](const QByteArray &q) { return FakeDnsServer::replyStart(q, 3); },
         malformed},
        {"exchange name of 256 octets",
         [&](const QByteArray &q) {
             const QString label(60, QLatin1Char('a'));
             const QString name =
                 QStringList{label, label, label, QString(63, QLatin1Char('b')), QString(7, QLatin1Char('c'))}.join(
                     '.');
             EXPECT_EQ(FakeDnsServer::encodeName(name).size(), 256);
             return FakeDnsServer::replyStart(q, 1)
                    + FakeDnsServer::answer(self, 15, FakeDnsServer::mxData(10, FakeDnsServer::encodeName(name)));
         },
         malformed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dns.setResponder([&](const QByteArray &query) { return QList<QByteArray>{c.reply(query)}; });
        MXQueryFailure failure;
        EXPECT_EQ(MXQuery(QStringLiteral("mail.example.com"), &failure), "");
        EXPECT_EQ(failure.number, 20000);
        EXPECT_EQ(failure.source, "MXQuery");
        EXPECT_EQ(failure.description, c.error);
        EXPECT_EQ(MXCount, 0);
        EXPECT_TRUE(BestMXHost.isEmpty());
        EXPECT_EQ(FakeDnsServer::queryName(dns.queries().last()), "mail.example.com") << "no walk up after an error";
    }
}

TEST_F(MXQueryTest, AReplyReadInPartLeavesNoRecords)
{
    const QByteArray query = QByteArray("\x12\x34\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00", 12)
                             + FakeDnsServer::encodeName("example.com") + QByteArray("\x00\x0F\x00\x01", 4);
    const QByteArray self("\xC0\x0C", 2);
    const QByteArray good =
        FakeDnsServer::answer(self, 15, FakeDnsServer::mxData(20, FakeDnsServer::encodeName("mx20.example.com")));
    const QByteArray better =
        FakeDnsServer::answer(self, 15, FakeDnsServer::mxData(10, FakeDnsServer::encodeName("mx10.example.com")));
    const QByteArray broken = FakeDnsServer::answer(self, 15, QByteArray("\x00\x0A", 2));

    // A good record before a broken one: the earlier query's records go, and none of this one's stay.
    MXRecords = {{QStringLiteral("earlier.example.com"), 1}};
    MXCount = 1;
    BestMXHost = QStringLiteral("earlier.example.com");
    EXPECT_FALSE(ParseMXAnswers(FakeDnsServer::replyStart(query, 2) + good + broken));
    EXPECT_TRUE(MXRecords.isEmpty());
    EXPECT_EQ(MXCount, 0);
    EXPECT_TRUE(BestMXHost.isEmpty());

    ASSERT_TRUE(ParseMXAnswers(FakeDnsServer::replyStart(query, 2) + good + better));
    ASSERT_EQ(MXCount, 2);
    EXPECT_EQ(MXRecords.first().host, "mx10.example.com");
    EXPECT_EQ(BestMXHost, "mx10.example.com");
}

TEST_F(MXQueryTest, Failures)
{
    MXQueryFailure failure;
    EXPECT_EQ(MXQuery(QStringLiteral("a.bc"), &failure), "");
    EXPECT_EQ(failure.description, "No Valid Domain Specified");

    failure = {};
    EXPECT_EQ(MXQuery(QString(QString(70, 'x') + ".com"), &failure), "");
    EXPECT_EQ(failure.description, "No Valid Domain Specified") << "a label over 63 octets cannot be asked";

    failure = {};
    dns.setSilent(true);
    EXPECT_EQ(MXQuery(QStringLiteral("example.com"), &failure), "");
    EXPECT_EQ(failure.description, "Problem receiving MX query");

    ResetDnsSettings();
    resolvConf("# nothing\n");
    failure = {};
    EXPECT_EQ(MXQuery(QStringLiteral("example.com"), &failure), "");
    EXPECT_EQ(failure.number, 20000);
    EXPECT_EQ(failure.description, "No DNS entries found, MX Query cannot contine.");
}

TEST_F(MXQueryTest, DomainFromServerNameWhenNoneIsSet)
{
    resolvConf("nameserver 127.0.0.1\n");
    DiscoverDnsSettings();
    EXPECT_EQ(DnsServers, QStringList{"127.0.0.1"});
    EXPECT_EQ(DnsServerCount, 1);
    EXPECT_EQ(LocalDomain, "branch.example.com");
    EXPECT_EQ(TopDomain, "example.com");
    EXPECT_EQ(HostNameOfAddress(QStringLiteral("127.0.0.1")), "ns1.branch.example.com");
    EXPECT_EQ(HostNameOfAddress(QStringLiteral("ns1.branch.example.com")), "");
}
