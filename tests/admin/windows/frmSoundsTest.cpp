#include "schedule/windows/MainWindowFixture.h"

#include "platform/forms/MsgBoxScript.h"
#include "quillmark/admin/windows/frmSounds.h"
#include "quillmark/admin/windows/frmSpeech.h"
#include "quillmark/app.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/components/ScheduleLinks.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class frmSoundsTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        CommDlgOpen::setOpenDialogForTests({});
        MainWindowTest::TearDown();
    }
    static QStringList listed(const frmSounds &w)
    {
        QStringList names;
        for (int i = 0; i < w.cmbSounds->count(); ++i)
            names << w.cmbSounds->itemText(i);
        return names;
    }
    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        return c.ScalarValue(sql, params);
    }
};

} // namespace

TEST_F(frmSoundsTest, ListsTheFileNamesOfTheMediaNotDeleted)
{
    exec("INSERT INTO tblSounds (ID, Sound, IsDeleted) VALUES (2, 'C:\\Media\\chime.wav', 0), (3, "
         "'/home/ann/clips/chime.wav', 0), (4, 'ding.mp3', 0), (5, '/old/gone.avi', 1), (6, NULL, 0), (7, '', 0)");
    frmSounds &w = frmSounds::loaded();
    EXPECT_EQ(listed(w), (QStringList{"chime.wav", "chime.wav", "ding.mp3"}))
        << "folders, the blank entry and deleted media are not shown";
    EXPECT_EQ(w.SoundIDs, (QList<int>{2, 3, 4}));
    EXPECT_EQ(w.cmbSounds->currentIndex(), 0);
}

TEST_F(frmSoundsTest, AddStoresTheChosenPathAsItIsAndSelectsIt)
{
    exec("INSERT INTO tblSounds (ID, Sound) VALUES (2, 'ding.mp3')");
    QString startFolder;
    QStringList filters;
    QString chosen = "/home/ann/Sean's clips/wake up.wav";
    CommDlgOpen::setOpenDialogForTests([&](const QString &folder, const QStringList &nameFilters) {
        startFolder = folder;
        filters = nameFilters;
        return chosen;
    });
    frmSounds &w = frmSounds::loaded();
    w.cmd[0]->click();
    EXPECT_EQ(startFolder, programFolder());
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters.first().startsWith("MP3 Audio files")) << filters.first().toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM tblSounds WHERE Sound = ? AND IsDeleted = 0", {chosen}).toInt(), 1);
    EXPECT_EQ(listed(w), (QStringList{"ding.mp3", "wake up.wav"}));
    EXPECT_EQ(w.cmbSounds->currentIndex(), 1);

    chosen.clear(); // the dialog cancelled: nothing is added
    w.cmd[0]->click();
    EXPECT_EQ(value("SELECT COUNT(*) FROM tblSounds").toInt(), 3);
}

TEST_F(frmSoundsTest, DeleteTakesTheEntryOffTheListButKeepsItsRow)
{
    exec("INSERT INTO tblSounds (ID, Sound) VALUES (2, 'a.wav'), (3, 'b.wav'), (4, 'c.wav')");
    frmSounds &w = frmSounds::loaded();
    w.cmd[1]->click(); // the first entry is selected
    EXPECT_EQ(value("SELECT IsDeleted FROM tblSounds WHERE ID = 2").toInt(), 1);
    EXPECT_EQ(value("SELECT Sound FROM tblSounds WHERE ID = 2").toString(), "a.wav");
    EXPECT_EQ(listed(w), (QStringList{"b.wav", "c.wav"}));
    EXPECT_EQ(w.cmbSounds->currentIndex(), 1);
    w.cmd[1]->click();
    w.cmd[1]->click();
    EXPECT_TRUE(listed(w).isEmpty());
    w.cmd[1]->click(); // nothing selected: nothing happens
    EXPECT_EQ(value("SELECT COUNT(*) FROM tblSounds WHERE IsDeleted = 1").toInt(), 3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tblSounds").toInt(), 4);
}

TEST_F(frmSoundsTest, TheExtrasMenuOpensTheMediaListAndTheSpeechSettingsAndUnloadsThem)
{
    RegisterScheduleWindows();
    frmMain &main = open();
    MsgBoxScript script;
    QStringList shown;
    for (const char *name : {"frmSounds", "frmSpeech"})
        script.onModal(QString::fromLatin1(name), [&](Form &f) {
            shown << f.objectName() + " " + f.Caption();
            f.Hide();
        });
    main.mnuSounds_Click();
    main.mnuSpeech_Click();
    EXPECT_EQ(shown, (QStringList{"frmSounds Video & Sound Media", "frmSpeech Speech Synthesis"}));
    EXPECT_FALSE(frmSounds::isLoaded());
    EXPECT_FALSE(frmSpeech::isLoaded());
}
