#pragma once

#include "schedule/windows/MainWindowFixture.h"

#include "quillmark/components/RecordEditorToolbar.h"
#include "quillmark/people/windows/frmEmployee.h"
#include "quillmark/schedule/ScheduleTables.h"

#include <QDir>

// The main window's test setting (template database, a day from 8 to 18, the Blue skin, a clock on
// a Wednesday morning) with the record toolbars' pictures, their names in lower case as the
// shipped skins hold the "activate" pictures.
class PeopleWindowsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The window's hand-over value outlives a window that is taken away without unloading.
        frmEmployee::glngNewEmployeeID = 0;
        ScheduleTables::SetTimeRefs();
        const QString folder = inProgramFolder("Skins/Blue");
        QDir().mkpath(folder);
        for (const char *name : {"Search", "New", "Edit", "Save", "activate", "Deactivate", "Cancel"}) {
            const QString base = QString::fromLatin1(name).toLower();
            for (const QString &file : {base + ".gif", base + "0.gif", "1" + base + ".gif"})
                writeProgramFile("Skins/Blue/" + file, SolidPicture(Qt::blue, 85, 32));
        }
    }

    // A press of the left mouse button on a toolbar button.
    static void press(RecordEditorToolbar &bar, int button) { bar.Pointer(1, bar.ButtonLeft(button) + 100, 300); }
    // The flags New, Edit, Save, fourth, Cancel as a text such as "NE-4-".
    static QString flags(const RecordEditorToolbar &bar)
    {
        QString out;
        const char marks[] = "NES4C";
        for (int b = 1; b < RecordEditorToolbar::ButtonCount; ++b)
            out += bar.Flag(b) ? QChar::fromLatin1(marks[b - 1]) : QChar('-');
        return out;
    }
};
