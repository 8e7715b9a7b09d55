#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A test with a fresh program folder and a fresh per-user settings store of its own, both in a
// temporary folder that is removed afterwards. The program and its platform layer find them
// through QUILLMARK_PROGRAM_FOLDER and QUILLMARK_REGISTRY.
class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder, without a trailing "/".
    QString programFolder() const { return m_programFolder; }
    // A path inside the program folder.
    QString inProgramFolder(const QString &name) const;
    // Writes a file into the program folder (bytes as given).
    void writeProgramFile(const QString &name, const QByteArray &bytes) const;
    // Reads a file of the program folder; empty when it is missing.
    QByteArray readProgramFile(const QString &name) const;

private:
    QTemporaryDir m_root;
    QString m_programFolder;
};
