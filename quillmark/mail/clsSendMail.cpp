#include "quillmark/mail/clsSendMail.h"

#include "platform/vb/Clock.h"
#include "quillmark/mail/MailEncoding.h"
#include "quillmark/mail/MailHosts.h"
#include "quillmark/mail/MimeMessage.h"
#include "quillmark/mail/SmtpSession.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutex>
#include <QQueue>
#include <QWaitCondition>

// What the session reports, handed from its thread to the thread that waits for it.
class clsSendMail::Reports
{
public:
    struct Report
    {
        enum class Kind { Status, Progress, Failed, Succeeded, HostChosen, Finished };
        Kind kind = Kind::Finished;
        QString text;
        int number = 0;
        bool result = false;
    };

    void post(const Report &report)
    {
        QMutexLocker lock(&m_mutex);
        m_queue.enqueue(report);
        m_arrived.wakeAll();
    }
    Report take()
    {
        QMutexLocker lock(&m_mutex);
        while (m_queue.isEmpty())
            m_arrived.wait(&m_mutex);
        return m_queue.dequeue();
    }

private:
    QMutex m_mutex;
    QWaitCondition m_arrived;
    QQueue<Report> m_queue;
};

namespace {

// The zone of this machine now, as minutes to add to local time to get UTC.
int SystemBiasMinutes()
{
    return -Clock::current().now().offsetFromUtc() / 60;
}

// The window a blocking call holds up still shows what it was told: the paint requests that the
// event handlers left are carried out now (nothing else of the event queue is).
void PaintPendingChanges()
{
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

} // namespace

clsSendMail::clsSendMail(QObject *parent)
    : QObject(parent)
    , m_settings(MailSettings::Load())
    , m_zoneText(ZoneText(SystemBiasMinutes()))
    , m_session(new SmtpSession)
    , m_reports(std::make_unique<Reports>())
{
    using Report = Reports::Report;
    Reports *reports = m_reports.get();
    // The session's signals are handed over where they are raised, on the session's thread.
    connect(m_session, &SmtpSession::Status, m_session,
            [reports](const QString &text) { reports->post({Report::Kind::Status, text}); }, Qt::DirectConnection);
    connect(m_session, &SmtpSession::Progress, m_session,
            [reports](int percent) { reports->post({Report::Kind::Progress, {}, percent}); }, Qt::DirectConnection);
    connect(m_session, &SmtpSession::Failed, m_session,
            [reports](const QString &error) { reports->post({Report::Kind::Failed, error}); }, Qt::DirectConnection);
    connect(m_session, &SmtpSession::Succeeded, m_session,
            [reports] { reports->post({Report::Kind::Succeeded, {}}); }, Qt::DirectConnection);
    connect(m_session, &SmtpSession::HostChosen, m_session,
            [reports](const QString &host) { reports->post({Report::Kind::HostChosen, host}); }, Qt::DirectConnection);
    connect(m_session, &SmtpSession::Finished, m_session,
            [reports](bool result, const QString &text) { reports->post({Report::Kind::Finished, text, 0, result}); },
            Qt::DirectConnection);
    m_session->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_session, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("mail session"));
    m_thread.start();
}

clsSendMail::~clsSendMail()
{
    if (!m_running)
        Run([](SmtpSession &s) { s.Close(); });
    m_thread.quit();
    m_thread.wait();
}

clsSendMail::Outcome clsSendMail::Run(const std::function<void(SmtpSession &)> &operation)
{
    // One operation at a time: a call from inside one of this object's own events is refused.
    if (m_running)
        return {};
    m_running = true;
    SmtpSession *session = m_session;
    QMetaObject::invokeMethod(session, [session, operation] { operation(*session); }, Qt::QueuedConnection);
    using Kind = Reports::Report::Kind;
    for (;;) {
        const Reports::Report report = m_reports->take();
        switch (report.kind) {
        case Kind::Status:
            emit Status(report.text);
            PaintPendingChanges();
            break;
        case Kind::Progress:
            emit Progress(report.number);
            PaintPendingChanges();
            break;
        case Kind::Failed:
            m_settings.addError(report.text);
            RaiseSendFailed();
            break;
        case Kind::Succeeded:
            emit SendSuccesful();
            break;
        case Kind::HostChosen:
            m_settings.setMailExchanger(report.text);
            break;
        case Kind::Finished:
            m_running = false;
            return {report.result, report.text};
        }
    }
}

void clsSendMail::RaiseSendFailed()
{
    emit SendFailed(m_settings.takeErrors());
}

const Winsock *clsSendMail::sckMail() const
{
    return m_session->socket();
}

bool clsSendMail::Connect()
{
    const MailSettings settings = m_settings;
    return Run([settings](SmtpSession &s) { s.Connect(settings); }).result;
}

void clsSendMail::Disconnect()
{
    Run([](SmtpSession &s) { s.Disconnect(); });
}

void clsSendMail::Send()
{
    if (m_running)
        return;
    m_settings.checkForSend();
    if (m_settings.hasErrors()) {
        RaiseSendFailed();
        Run([](SmtpSession &s) { s.Close(); });
        return;
    }
    SmtpSession::SendJob job;
    job.embedded = !m_settings.attachments().isEmpty() && m_settings.embedInlineFiles();
    job.sizeEstimate = MimeMessage::EstimateMessageSize(m_settings);
    job.zoneText = m_zoneText;
    job.settings = m_settings;
    Run([job](SmtpSession &s) { s.Send(job); });
}

QString clsSendMail::MXQuery(const QString &IPDomain)
{
    return Run([IPDomain](SmtpSession &s) { s.MXQuery(IPDomain); }).text;
}

QString clsSendMail::GetContentType(const QString &strFile, const QString &strDefault)
{
    return MimeMessage::GetContentType(strFile, strDefault);
}

QString clsSendMail::GetIPAddress(QString &sHostName)
{
    return MailHosts::GetIPAddress(sHostName);
}

QString clsSendMail::GetIPHost()
{
    return MailHosts::GetIPHost();
}

bool clsSendMail::IsValidEmailAddress(const QString &AddressString)
{
    return ::IsValidEmailAddress(AddressString);
}

bool clsSendMail::Ping(QString &host, QString &RoundTripTime, QString &DataSize, bool &DataMatch)
{
    return MailHosts::Ping(host, RoundTripTime, DataSize, DataMatch);
}

QString clsSendMail::DecodeBase64String(const QString &str2Decode)
{
    return DecodeBase64(str2Decode);
}
