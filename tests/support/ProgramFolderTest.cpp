#include "ProgramFolderTest.h"

#include <QDir>
#include <QFile>

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(m_root.isValid());
    m_programFolder = m_root.path() + QStringLiteral("/program");
    ASSERT_TRUE(QDir().mkpath(m_programFolder));
    ASSERT_TRUE(QDir().mkpath(m_root.path() + QStringLiteral("/config")));
    qputenv("QUILLMARK_PROGRAM_FOLDER", m_programFolder.toUtf8());
    qputenv("QUILLMARK_REGISTRY", (m_root.path() + QStringLiteral("/config/registry.json")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_root.path() + QStringLiteral("/config")).toUtf8());
}

void ProgramFolderTest::TearDown()
{
    qunsetenv("QUILLMARK_PROGRAM_FOLDER");
    qunsetenv("QUILLMARK_REGISTRY");
}

QString ProgramFolderTest::inProgramFolder(const QString &name) const
{
    return m_programFolder + QLatin1Char('/') + name;
}

void ProgramFolderTest::writeProgramFile(const QString &name, const QByteArray &bytes) const
{
    QFile f(inProgramFolder(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray ProgramFolderTest::readProgramFile(const QString &name) const
{
    QFile f(inProgramFolder(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
