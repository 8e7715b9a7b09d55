#include "SendMailFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>

namespace {

class clsSendMailTest : public SendMailFixture
{
};

// A label that counts how often it was painted.
class CountedLabel : public QLabel
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QLabel::paintEvent(event);
    }
};

} // namespace

TEST_F(clsSendMailTest, ASendBlocksItsCallerWithoutRunningItsEventsButRaisesTheSessionsReports)
{
    bool timerFired = false;
    bool postedCallRan = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { postedCallRan = true; }, Qt::QueuedConnection);
    int reportsOnTheCallersThread = 0;
    bool otherEventsRanMeanwhile = false;
    auto during = [&] {
        reportsOnTheCallersThread += QThread::currentThread() == QCoreApplication::instance()->thread() ? 1 : 0;
        otherEventsRanMeanwhile = otherEventsRanMeanwhile || timerFired || postedCallRan;
    };
    QObject::connect(mail.get(), &clsSendMail::Status, during);
    QObject::connect(mail.get(), &clsSendMail::Progress, during);

    ASSERT_TRUE(mail->Connect());
    mail->Send();
    mail->Disconnect();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(reportsOnTheCallersThread, statuses.size() + progress.size());
    EXPECT_GE(statuses.size(), 6);
    EXPECT_FALSE(otherEventsRanMeanwhile);
    EXPECT_FALSE(timerFired || postedCallRan) << "nothing of the caller's event queue ran during the calls";

    QCoreApplication::processEvents();
    EXPECT_TRUE(timerFired && postedCallRan);
}

TEST_F(clsSendMailTest, TheWindowShowsEachStatusWhileTheSendBlocksIt)
{
    CountedLabel label;
    label.show();
    QCoreApplication::processEvents();
    QList<int> paintsAtStatus;
    QObject::connect(mail.get(), &clsSendMail::Status, [&](const QString &text) {
        paintsAtStatus.append(label.paints);
        label.setText(text);
    });
    mail->Send();
    ASSERT_EQ(successes, 1);
    ASSERT_GE(paintsAtStatus.size(), 6);
    for (qsizetype i = 1; i < paintsAtStatus.size(); ++i)
        EXPECT_GT(paintsAtStatus.at(i), paintsAtStatus.at(i - 1))
            << "\"" << statuses.at(i - 1).toStdString() << "\" was painted before the next status came";
}
