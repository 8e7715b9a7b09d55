#pragma once

#include "support/FixedClock.h"
#include "support/FixtureRows.h"
#include "support/MsgBoxTest.h"
#include "support/ProgramFolderTest.h"
#include "support/SkinPictures.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/KeyState.h"
#include "platform/forms/Keys.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/vb/Vb.h"
#include "platform/forms/ScrollBar.h"
#include "quillmark/app.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/schedule/ScheduleScene.h"
#include "quillmark/schedule/windows/frmMain.h"

#include <QBuffer>
#include <QCheckBox>
#include "platform/forms/RichTextBox.h"
#include <QDir>
#include <QImage>

#include <memory>

// A program folder with the real template database, the schedule settings of a working day from
// 8 to 18 in quarter hours, the Blue skin's pictures and a clock standing on a Wednesday morning.
class MainWindowTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        ASSERT_FALSE(TemplateDatabase::Create().isEmpty());
        gstrDBPath = TemplateDatabase::PathOf();
        gstrConnString = Connection::ConnectionStringFor(gstrDBPath);
        DayStartHour = 8;
        DayFinishHour = 18;
        SlotsPerHour = 4;
        CellHeight = 240;
        CellWidth = 1935;
        gstrSkin = QStringLiteral("Blue");
        gintUserPermission = 1;
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 1, 7), QTime(9, 30)));
        writeSkin();
        RegisterScheduleView();
    }

    void TearDown() override
    {
        Form::DiscardAll();
        flushDeletedWindows();
        releaseAllKeysForTests();
        frmMain::setRedrawFailureForTests(0);
        frmMain::setTimerJobForTests({});
        ResetProgramVariables();
        clock.reset();
        ProgramFolderTest::TearDown();
    }

    void writeSkin() { WriteSkinPictures(programFolder(), QStringLiteral("Blue")); }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        Connection c;
        ASSERT_TRUE(c.Open(gstrConnString));
        ASSERT_TRUE(c.Execute(sql, params)) << qPrintable(c.LastError());
    }
    QVariant scalar(const QString &sql)
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        return c.ScalarValue(sql);
    }
    // Rows written as another program would, each through a connection of its own.
    FixtureRows add() const { return FixtureRows(gstrConnString); }
    void addResource(int id, const QString &display, int orderId, bool active = true)
    {
        add().resource({.id = id,
                        .firstName = QStringLiteral("First%1").arg(id),
                        .lastName = QStringLiteral("Last%1").arg(id),
                        .displayName = display,
                        .active = active,
                        .orderID = orderId,
                        .mobile = QStringLiteral("0400 00%1").arg(id),
                        .email = QStringLiteral("r%1@example.org").arg(id)});
    }

    // Opens the main window as the login does.
    frmMain &open()
    {
        frmMain &w = frmMain::instance();
        w.Show();
        return w;
    }

    // The captions of the visible column headers, left to right.
    static QStringList headers(frmMain &w)
    {
        QStringList out;
        for (int i : w.PicHeaderSurface.indexes(QStringLiteral("lblHeader"))) {
            const SceneElement *h = w.PicHeaderSurface.element(QStringLiteral("lblHeader"), i);
            if (h->Visible)
                out << h->Caption;
        }
        return out;
    }

    std::unique_ptr<FixedClock> clock;
};
