#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/admin/DatabaseBackUp.h"
#include "quillmark/core/ModVariables.h"

#include <QDir>

TEST_F(ProgramFolderTest, ARestoreThatCannotPutItsCopyInPlaceLeavesDBPathAsItWas)
{
    ResetProgramVariables();
    const QString source = Connection::DataSourceOf(TemplateDatabase::Create("source.resources"));
    writeProgramFile("DBPath.txt", "/old/db.resources\r\n");
    gstrDBPath = "/old/db.resources";
    ASSERT_TRUE(QDir().mkpath(inProgramFolder("Db.resources"))); // a folder where the file must go

    QString error;
    EXPECT_FALSE(DatabaseBackUp::Restore(source, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readProgramFile("DBPath.txt"), "/old/db.resources\r\n");
    EXPECT_EQ(gstrDBPath, "/old/db.resources");
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files), QStringList({"DBPath.txt", "source.resources"}))
        << "no temporary copy is left";
    ResetProgramVariables();
}

TEST_F(ProgramFolderTest, ABackUpNameNeverLeadsOutOfTheBackUpFolder)
{
    const QString source = Connection::DataSourceOf(TemplateDatabase::Create("source.resources"));
    ASSERT_TRUE(QDir().mkpath(inProgramFolder("BackUp")));
    for (const QString name : {"../outside", "..\\outside", "sub/inside"}) {
        QString error;
        EXPECT_FALSE(DatabaseBackUp::Copy(source, name, &error)) << qPrintable(name);
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(inProgramFolder("outside.resources")));
    QString error;
    EXPECT_TRUE(DatabaseBackUp::Copy(source, "Friday 1.5", &error)) << error.toStdString();
    EXPECT_EQ(DatabaseBackUp::Entries(), QStringList({"Friday 1.5"}));
}
