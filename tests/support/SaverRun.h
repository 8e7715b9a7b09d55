#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// One appointment saver (tests/core/saver) booking into a database file as another program on
// another PC does, and what it reported.
class SaverRun
{
public:
    // Starts `saver` on `databasePath` for `saves` saves as writer `writer` over `days` days.
    SaverRun(const QString &saver, const QString &databasePath, int saves, int writer, int days = 40);
    ~SaverRun();
    SaverRun(const SaverRun &) = delete;
    SaverRun &operator=(const SaverRun &) = delete;

    bool started() const { return m_started; }
    // Waits until it has reported its first save (or ended); false when it never did.
    bool waitForFirstReport(int ms = 30000);
    bool running();
    // Waits for the end and reads what it printed; false when it did not end in time or failed.
    bool finish(int ms = 240000);
    QString errorOutput() const { return m_errors; }
    // Kills it where it stands (a save it did not report done may be cut short) and reads what
    // it printed.
    void stop();
    // Checks, as a test, what it reported (after finish or stop) against the database file: it
    // reported saves and no id twice, and every save it reported done is in the file whole (the
    // time row with its day and its two resources). A save that timed out waiting for its turn
    // was reported failed, not done, and is not looked for.
    void expectEverySaveKept(const QString &databasePath);

    // The ids of the saves it reported done, in order (an id given twice is there twice), the
    // entries it declined, and the lines of the steps the database refused.
    QList<qint64> saved;
    int declined = 0;
    QStringList failed;

private:
    void read();

    std::unique_ptr<QProcess> m_process;
    QByteArray m_pending;
    QString m_errors;
    bool m_started = false;
};
