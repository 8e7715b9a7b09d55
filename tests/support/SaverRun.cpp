#include "support/SaverRun.h"

#include "platform/db/Connection.h"

#include <QSet>

#include <gtest/gtest.h>

SaverRun::SaverRun(const QString &saver, const QString &databasePath, int saves, int writer, int days)
    : m_process(std::make_unique<QProcess>())
{
    m_process->start(saver, {databasePath, QString::number(saves), QString::number(writer), QString::number(days)});
    m_started = m_process->waitForStarted();
}

SaverRun::~SaverRun()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished();
    }
}

bool SaverRun::waitForFirstReport(int ms)
{
    while (saved.isEmpty() && !declined && failed.isEmpty()) {
        if (!m_process->waitForReadyRead(ms))
            return false;
        read();
    }
    return true;
}

bool SaverRun::running()
{
    return m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(0);
}

bool SaverRun::finish(int ms)
{
    const bool ended = m_process->state() == QProcess::NotRunning || m_process->waitForFinished(ms);
    read();
    m_errors += QString::fromLocal8Bit(m_process->readAllStandardError());
    if (!ended)
        m_errors += QStringLiteral("\n(still running)");
    else if (m_process->exitStatus() != QProcess::NormalExit || m_process->exitCode() != 0)
        m_errors += QStringLiteral("\n(ended with %1, %2)").arg(m_process->exitCode()).arg(m_process->error());
    return ended && m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

void SaverRun::read()
{
    m_pending += m_process->readAllStandardOutput();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line.startsWith("failed"))
            failed << QString::fromUtf8(line);
        else if (line.startsWith("declined"))
            ++declined;
        else if (!line.isEmpty())
            saved << line.split(' ').value(0).toLongLong();
    }
}

void SaverRun::stop()
{
    m_process->kill();
    m_process->waitForFinished();
    read();
}

void SaverRun::expectEverySaveKept(const QString &databasePath)
{
    ASSERT_FALSE(saved.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QSet<qint64>(saved.begin(), saved.end()).size(), saved.size()) << "an id was given twice";
    Connection cn;
    ASSERT_TRUE(cn.OpenFile(databasePath)) << cn.LastError().toStdString();
    int lost = 0;
    for (const qint64 id : saved) {
        const QVariantList key{id};
        const int times =
            cn.ScalarValue(
                  QStringLiteral("SELECT count(*) FROM tblAppTimes WHERE SharedAppID = ? AND RealDate IS NOT NULL"),
                  key)
                .toInt();
        const int resources =
            cn.ScalarValue(QStringLiteral("SELECT count(*) FROM tblAppResources WHERE SharedAppID = ?"), key).toInt();
        if (times != 1 || resources != 2)
            ++lost;
    }
    EXPECT_EQ(lost, 0) << "of " << saved.size() << " saves reported done";
}
