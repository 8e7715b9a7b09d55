#include "platform/forms/DatePicker.h"
#include "platform/locale/RegionalSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window with the picker and a box after it.
struct Window
{
    QWidget window;
    DatePicker *picker = new DatePicker(QDate(1980, 1, 1), &window);
    QLineEdit *next = new QLineEdit(&window);

    Window()
    {
        next->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        picker->setFocus();
    }

    // Selects the whole text and types, as a user replacing the date does; then leaves the box
    // with Tab or Enter.
    void type(const QString &text, Qt::Key leaveWith = Qt::Key_Tab)
    {
        picker->setFocus();
        picker->selectAll();
        QTest::keyClicks(static_cast<QWidget *>(nullptr), text);
        QTest::keyClick(static_cast<QWidget *>(nullptr), leaveWith);
    }
};

} // namespace

TEST(DatePicker, ATypedDateIsReadAsTheLocaleReadsDates)
{
    const struct
    {
        const char *locale;
        const char *typed;
        QDate date; // invalid: the box keeps its date
    } cases[] = {
        {"en_US", "3/10/1985", QDate(1985, 3, 10)},  {"en_US", "03/10/1985", QDate(1985, 3, 10)},
        {"en_US", "3/10/85", QDate(1985, 3, 10)},    {"en_US", "3/10/29", QDate(2029, 3, 10)},
        {"en_GB", "3/10/1985", QDate(1985, 10, 3)},  {"de_DE", "10.3.85", QDate(1985, 3, 10)},
        {"de_DE", "10.03.1985", QDate(1985, 3, 10)}, {"en_US", "soon", QDate()},
        {"en_US", "9:30", QDate()},
    };
    for (const auto &c : cases) {
        LocaleOverride locale(c.locale);
        Window w;
        w.type(QString::fromLatin1(c.typed));
        const QDate expected = c.date.isValid() ? c.date : QDate(1980, 1, 1);
        EXPECT_EQ(w.picker->date(), expected) << c.locale << " " << c.typed;
        EXPECT_EQ(w.picker->text(), QLocale(c.locale).toString(expected, DatePicker::DisplayFormat()))
            << c.locale << " " << c.typed;
    }
}

TEST(DatePicker, AFinnishBirthdayWithDotsIsADateAndATimeIsNone)
{
    // Finland writes dates and times with the same separator: "3.4.1990" and "14.30".
    LocaleOverride locale("fi_FI");
    const std::pair<const char *, QDate> cases[] = {
        {"3.4.1990", QDate(1990, 4, 3)},
        {"03.04.1990", QDate(1990, 4, 3)},
        {"14.30", QDate(1980, 1, 1)},
        {"3.4.1990 14.30", QDate(1980, 1, 1)},
    };
    for (const auto &[typed, date] : cases) {
        Window w;
        w.type(QString::fromLatin1(typed));
        EXPECT_EQ(w.picker->date(), date) << typed;
    }
}

TEST(DatePicker, ShowsTheShortDateWithAFourDigitYearAndChangesOnceTheDateIsTyped)
{
    LocaleOverride locale("en_US");
    Window w;
    EXPECT_EQ(DatePicker::DisplayFormat(), "M/d/yyyy");
    EXPECT_EQ(w.picker->text(), "1/1/1980");
    QSignalSpy changed(w.picker, &QDateEdit::dateChanged);
    w.picker->selectAll();
    QTest::keyClicks(static_cast<QWidget *>(nullptr), "3/10/19");
    EXPECT_EQ(changed.count(), 0) << "nothing is read while typing";
    QTest::keyClicks(static_cast<QWidget *>(nullptr), "85");
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(w.picker->date(), QDate(1985, 3, 10));
    EXPECT_TRUE(w.picker->hasFocus()) << "Enter reads the date and stays";
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Tab);
    EXPECT_TRUE(w.next->hasFocus()) << "Tab leaves the box";

    RegionalSettings yearsFirst = RegionalSettings::forName("en_US");
    yearsFirst.setShortDatePattern("yy-MM-dd");
    LocaleOverride custom(yearsFirst);
    EXPECT_EQ(DatePicker::DisplayFormat(), "yyyy-MM-dd");
}
