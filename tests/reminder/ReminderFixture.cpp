#include "ReminderFixture.h"

#include "support/FixtureRows.h"
#include "support/TemplateDatabase.h"

#include "platform/files/ProgramFolder.h"
#include "platform/forms/Form.h"
#include "platform/registry/Settings.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ReminderHandOver.h"
#include "reminder/frmReminder.h"

#include <QCoreApplication>

void ReminderFixture::SetUp()
{
    ProgramFolderTest::SetUp();
    m_clock = std::make_unique<FixedClock>(QDateTime(kToday, QTime(9, 5)));
    m_speech = std::make_unique<RecordingSpeaker>();
    m_ended = std::make_unique<EndProgramCatcher>();
    ASSERT_TRUE(m_db.Open(TemplateDatabase::Create()));
    writeProgramFile(QStringLiteral("DBPath.txt"), TemplateDatabase::PathOf().toUtf8() + "\r\n");
    FixtureRows(m_db)
        .resource({.id = 2, .firstName = "Kim", .lastName = "Two", .displayName = "Kim", .active = 1, .orderID = 2})
        .resource({.id = 3, .firstName = "Sol", .lastName = "Three", .displayName = "Sol", .active = 1, .orderID = 3})
        .customer({.id = 10, .firstName = "Ann", .lastName = "Lee", .mobile = "", .phone = "0400", .title = 3})
        .customer({.id = 11, .firstName = "Bo", .lastName = "Tan", .mobile = "0411", .phone = "", .title = 2});
}

void ReminderFixture::TearDown()
{
    Form::DiscardAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_db.Close();
    gstrConnString.clear();
    m_ended.reset();
    m_speech.reset();
    m_clock.reset();
    ProgramFolderTest::TearDown();
}

void ReminderFixture::exec(const QString &sql, const QVariantList &params)
{
    ASSERT_TRUE(m_db.Execute(sql, params)) << qPrintable(sql) << ": " << qPrintable(m_db.LastError());
}

void ReminderFixture::book(int id, const char *start, const char *reminder, QList<int> resources, QList<int> customers,
                           const QDate &day)
{
    FixtureRows(m_db).appointment({.id = id,
                                   .day = day,
                                   .start = start,
                                   .finish = QTime::fromString(start, "HH:mm:ss").addSecs(1800),
                                   .resources = resources,
                                   .customers = customers,
                                   .reminderTime = *reminder ? QVariant(reminder) : FixtureRows::Null,
                                   .reminderVoice = 1});
}

QVariant ReminderFixture::reminderOf(int id, const QDate &day)
{
    return m_db.ScalarValue("SELECT ReminderTime FROM tblAppTimes WHERE SharedAppID = ? AND RealDate = ?", {id, day});
}

void ReminderFixture::handOver(const QString &text, bool media)
{
    const QString app = ProgramFolderName();
    SaveSetting(app, "reminder", "0", text);
    SaveSetting(app, "reminder", "1", media ? "1" : "0");
}

QString ReminderFixture::handOverKey(const QString &key) const
{
    return GetSetting(ProgramFolderName(), "reminder", key, "<none>");
}

frmReminder &ReminderFixture::start()
{
    frmReminder &w = frmReminder::instance();
    w.Show();
    return w;
}
