#pragma once

#include "support/FixtureRows.h"
#include "support/MsgBoxTest.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "FakeNoteWindow.h"

#include "quillmark/appointments/windows/NoteWindows.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/schedule/ScheduleTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

// A program folder with the real template database and the day from 8 to 18 in quarter hours;
// resources 2 (Ann Smith) and 3 (Bob Jones) are active in that order, customers 2 and 3 are
// Cara Lee and Dan Wu, and the goods 2 and 3 are "Cut" and "Colour".
class NoteTest : public ProgramFolderTest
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
        gintAppDuration = 60;
        ScheduleTables::SetTimeRefs();
        addResource(2, "Ann", "Smith");
        addResource(3, "Bob", "Jones");
        exec("INSERT INTO tblCustomers (ID, FirstName, LastName) VALUES (2, 'Cara', 'Lee'), (3, 'Dan', 'Wu')");
        exec("INSERT INTO tblGS (ID, GSTitle) VALUES (2, 'Cut'), (3, 'Colour')");
    }

    void TearDown() override
    {
        for (const char *name :
             {"frmEmployeeList", "frmClientList", "frmGSList", "frmClient", "frmGS", "frmEmployee", "frmCloseApp"})
            FakeNoteWindow(QString::fromLatin1(name), {});
        Form::DiscardAll();
        flushDeletedWindows();
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }

    // Rows written as another program would, each through a connection of its own.
    FixtureRows add() const { return FixtureRows(gstrConnString); }
    void addResource(int id, const char *first, const char *last)
    {
        add().resource(
            {.id = id, .firstName = first, .lastName = last, .displayName = first, .active = 1, .orderID = id});
        auto r = std::make_shared<ClsResourceEmployee>();
        r->ResourceID = id;
        r->EmployeeID = QString::number(id);
        r->FirstName = QString::fromLatin1(first);
        r->Surname = QString::fromLatin1(last);
        resources.AddEmployee(r);
    }

    void exec(const char *sql, const QVariantList &params = {})
    {
        Connection c;
        ASSERT_TRUE(c.Open(gstrConnString));
        ASSERT_TRUE(c.Execute(QString::fromLatin1(sql), params)) << qPrintable(c.LastError());
    }
    QVariant scalar(const char *sql, const QVariantList &params = {})
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        return c.ScalarValue(QString::fromLatin1(sql), params);
    }
    // The rows of a query, each as its columns joined by "|".
    QStringList rows(const char *sql, const QVariantList &params = {})
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        QStringList out;
        auto r = c.OpenReader(QString::fromLatin1(sql), params);
        EXPECT_TRUE(r) << qPrintable(c.LastError());
        while (r && r->Next()) {
            QStringList cols;
            for (int i = 0; i < r->FieldCount(); ++i)
                cols << (r->value(i).isNull() ? QStringLiteral("-") : r->value(i).toString());
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }

    // Opens a new entry at a row of the day view's column.
    frmNote &openNew(float yCell = 8, float xCell = 0)
    {
        gblnNewAppointment = true;
        gsngYCell = yCell;
        gsngXCell = xCell;
        frmNote &w = frmNote::instance();
        EXPECT_TRUE(w.MyFormInitialise(resources));
        return w;
    }
    // Opens the stored entry `id` as a box in column `column` with the given top and span.
    frmNote &openStored(int id, int column = 0, const QString &top = QStringLiteral("8"),
                        const QString &span = QStringLiteral("4"))
    {
        gblnNewAppointment = false;
        gstrAppColumn = QString::number(column);
        gstrAppTopCell = top;
        gstrAppCellSpan = span;
        frmNote &w = frmNote::instance();
        w.lngShareAppID = id;
        EXPECT_TRUE(w.MyFormInitialise(resources));
        return w;
    }

    // The picker `window` hands back `id` through the editor's member, as the search would.
    void pickerReturns(const char *window, int frmNote::*member, int id)
    {
        FakeNoteWindow(QString::fromLatin1(window),
                      [member, id](frmNote &editor, const NoteWindowRequest &) { editor.*member = id; });
    }

    static QStringList items(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static QStringList items(const QComboBox *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }
    static QList<int> ids(const VbArray &arr)
    {
        QList<int> out;
        if (arr.HasBounds())
            for (int i = arr.LBound(); i <= arr.UBound(); ++i)
                out << arr(i).toInt();
        return out;
    }
    static QString invoiceFlag(const frmNote &w) { return w.cmdInvoice->property("Tag").toString(); }

    ClsResourseS resources;
};
