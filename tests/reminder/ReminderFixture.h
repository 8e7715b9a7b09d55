#pragma once

#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"
#include "support/RecordingSpeaker.h"

#include "platform/db/Connection.h"
#include "platform/interaction/EndProgram.h"

#include <QDate>
#include <QTime>
#include <QVariant>

#include <memory>
#include <optional>

class frmReminder;

// A program folder with a database named in DBPath.txt, two resources and two customers, a fixed
// clock on 26/12/2026 and a recording speaker; the reminder window is started by start().
class ReminderFixture : public ProgramFolderTest
{
protected:
    static inline const QDate kToday{2026, 12, 26};

    void SetUp() override;
    void TearDown() override;

    void exec(const QString &sql, const QVariantList &params = {});
    // An appointment of `day` from `start` with a reminder at `reminder` (empty: none).
    void book(int id, const char *start, const char *reminder, QList<int> resources, QList<int> customers,
              const QDate &day = kToday);
    QVariant reminderOf(int id, const QDate &day = kToday);

    // The hand-over the main window writes.
    void handOver(const QString &text, bool media);
    QString handOverKey(const QString &key) const;

    void setNow(const QTime &time) { m_clock->set(kToday, time); }
    // Loads and shows the reminder window: its whole start runs.
    frmReminder &start();

    // A new recording speaker or end-of-program catcher in place of the one before.
    void freshSpeech()
    {
        m_speech.reset();
        m_speech = std::make_unique<RecordingSpeaker>();
    }
    void freshCatcher()
    {
        m_ended.reset();
        m_ended = std::make_unique<EndProgramCatcher>();
    }

    Connection m_db;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingSpeaker> m_speech;
    std::unique_ptr<EndProgramCatcher> m_ended;
};
