#pragma once

#include <QDateEdit>

class QLineEdit;

// The date picker control: a date box that shows its date in the user's short date form (with a
// four-digit year) and takes a typed date as the regional settings read dates: day, month and
// year in the locale's order, a four-digit year as typed and a two-digit one as the locale reads
// it ("3/10/1985" and "3/10/85" are 10 March 1985 in en_US). Typing replaces the shown date with
// the typed text; it is read when Enter or Tab is pressed or the box loses the focus (the date
// changes then), and Esc drops it. A text that is no date leaves the date as it was. The arrow
// keys step the part of the date under the caret and the calendar picks a date, as before.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);
    DatePicker(const QDate &date, QWidget *parent = nullptr);

    // The date a text reads as, or an invalid date.
    static QDate ReadDate(const QString &text);
    // The user's short date form in Qt's tokens, the year widened to four digits.
    static QString DisplayFormat();

    // True while a typed text waits to be read.
    bool IsTyping() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab leaves the box, as from any other control (not to the next part of the date).
    bool focusNextPrevChild(bool next) override;

private:
    void followRegionalSettings();
    void startTyping(const QString &text);
    // Reads the typed text into the date (keep false) or drops it, and ends the typing.
    void endTyping(bool keep);

    QLineEdit *m_typed;
    quint64 m_generation = 0;
};
