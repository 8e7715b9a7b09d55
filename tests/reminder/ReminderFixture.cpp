#include "ReminderFixture.h"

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
    exec("INSERT INTO tblEmployees (ID, FirstName, LastName, DisplayName, Active, OrderID) VALUES "
         "(2, 'Kim', 'Two', 'Kim', 1, 2), (3, 'Sol', 'Three', 'Sol', 1, 3)");
    exec("INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Mobile, Phone) VALUES "
         "(10, 3, 'Ann', 'Lee', '', '0400'), (11, 2, 'Bo', 'Tan', '0411', '')");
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
    exec("INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type, ReminderTime, "
         "ReminderVoice) VALUES (?, ?, ?, ?, ?, 1, ?, 1)",
         {id, day, day, start, QTime::fromString(start, "HH:mm:ss").addSecs(1800),
          *reminder ? QVariant(reminder) : QVariant()});
    for (int r : resources)
        exec("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (?, ?)", {id, r});
    for (int c : customers)
        exec("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (?, ?)", {id, c});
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
