#include "MainWindowFixture.h"

#include "platform/locale/RegionalSettings.h"
#include "quillmark/core/DailyNotes.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>

class DailyNotesTest : public MainWindowTest
{
protected:
    frmMain &openOn(const QDate &day)
    {
        frmMain &w = open();
        w.Calendar->setSelectedDate(day);
        w.Calendar_DateClick();
        return w;
    }
    // Types text at the end of the note and lets the last key go, as the user does.
    static void type(frmMain &w, const QString &text)
    {
        w.rtfNotes->moveCursor(QTextCursor::End);
        w.rtfNotes->insertPlainText(text);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, text.right(1));
        QApplication::sendEvent(w.rtfNotes, &release);
    }
    QList<QStringList> rows()
    {
        QList<QStringList> out;
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        for (auto rs = c.OpenRecordset(QStringLiteral("SELECT TextDate, Note FROM tblDailyNotes ORDER BY rowid"));
             rs && !rs->Eof(); rs->MoveNext())
            out << QStringList{rs->text(QStringLiteral("TextDate")), rs->text(QStringLiteral("Note"))};
        return out;
    }
};

TEST_F(DailyNotesTest, DayKeyIsMonthDayYearUnderEveryLocale)
{
    for (const char *locale : {"en_US", "en_GB", "de_DE", "ja_JP"}) {
        SCOPED_TRACE(locale);
        LocaleOverride o{QString::fromLatin1(locale)};
        EXPECT_EQ(DailyNotes::DayKey(QDate(2008, 3, 3)), QStringLiteral("3/3/2008"));
        EXPECT_EQ(DailyNotes::DayKey(QDate(2008, 3, 7)), QStringLiteral("3/7/2008"));
        EXPECT_EQ(DailyNotes::DayKey(QDate(2026, 12, 25)), QStringLiteral("12/25/2026"));
    }
}

TEST_F(DailyNotesTest, TypingCreatesOneRowThenUpdatesItAsTyped)
{
    frmMain &w = openOn(QDate(2008, 3, 3));
    EXPECT_TRUE(w.rtfNotes->Text().isEmpty());
    type(w, QStringLiteral("Call O'"));
    type(w, QStringLiteral("Brien"));
    EXPECT_EQ(rows(), (QList<QStringList>{{QStringLiteral("3/3/2008"), QStringLiteral("Call O'Brien")}}));

    // Another day starts empty; coming back shows the stored note.
    w.Calendar->setSelectedDate(QDate(2008, 3, 4));
    w.Calendar_DateClick();
    EXPECT_TRUE(w.rtfNotes->Text().isEmpty());
    w.Calendar->setSelectedDate(QDate(2008, 3, 3));
    w.Calendar_DateClick();
    EXPECT_EQ(w.rtfNotes->Text(), QStringLiteral("Call O'Brien"));

    // Emptying the box keeps the row with an empty note.
    w.rtfNotes->clear();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w.rtfNotes, &release);
    EXPECT_EQ(rows(), (QList<QStringList>{{QStringLiteral("3/3/2008"), QString()}}));
}

TEST_F(DailyNotesTest, WeekViewHidesTheNoteButStillLoadsIt)
{
    exec(QStringLiteral("INSERT INTO tblDailyNotes (Note, TextDate) VALUES ('Stock take', '1/7/2026')"));
    frmMain &w = openOn(QDate(2026, 1, 7));
    EXPECT_EQ(w.rtfNotes->Text(), QStringLiteral("Stock take"));
    w.Check1->setChecked(true);
    w.rtfNotes->clear();
    w.ChangeView(true, false);
    EXPECT_TRUE(w.rtfNotes->isHidden());
    EXPECT_EQ(w.rtfNotes->Text(), QStringLiteral("Stock take"));
}
