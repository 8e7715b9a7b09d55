#include "platform/forms/DatePicker.h"

#include "platform/locale/RegionalSettings.h"
#include "platform/vb/DateTime.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

DatePicker::DatePicker(QWidget *parent) : DatePicker(QDate(2000, 1, 1), parent)
{
}

DatePicker::DatePicker(const QDate &date, QWidget *parent) : QDateEdit(date, parent), m_typed(new QLineEdit(this))
{
    // The typed text lies over the box's own text while it is typed.
    m_typed->setObjectName(QStringLiteral("typedDate"));
    m_typed->setFrame(false);
    m_typed->hide();
    m_typed->installEventFilter(this);
    followRegionalSettings();
}

QString DatePicker::DisplayFormat()
{
    // Windows' date tokens are Qt's.
    return RegionalSettings::withFullYears(RegionalSettings::user().shortDatePattern);
}

QDate DatePicker::ReadDate(const QString &text)
{
    // A time of day is no date for a date box.
    VbDate value;
    if (!tryParseDay(text.trimmed(), &value))
        return QDate();
    return value.date();
}

bool DatePicker::IsTyping() const
{
    return m_typed->isVisible();
}

void DatePicker::startTyping(const QString &text)
{
    m_typed->setGeometry(lineEdit()->geometry());
    m_typed->setFont(lineEdit()->font());
    m_typed->setText(text);
    m_typed->show();
    m_typed->raise();
    m_typed->setFocus();
}

void DatePicker::endTyping(bool keep)
{
    if (!IsTyping())
        return;
    const QString text = m_typed->text();
    const bool hadFocus = m_typed->hasFocus();
    m_typed->hide();
    if (hadFocus)
        setFocus();
    const QDate date = keep ? ReadDate(text) : QDate();
    if (date.isValid() && date >= minimumDate() && date <= maximumDate())
        setDate(date);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = event->text();
    // Direction marks (U+200F before each "/" of an Egyptian date) are typed as the locale writes dates.
    const bool typed = !text.isEmpty() && (text.at(0).isPrint() || text.at(0).category() == QChar::Other_Format);
    if (!command && typed) {
        // A typed character starts a typed date (or goes on with it); a separator does not jump
        // to the next part.
        if (!IsTyping())
            startTyping(QString());
        QCoreApplication::sendEvent(m_typed, event);
        return;
    }
    if (!command && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        if (!IsTyping())
            startTyping(lineEdit()->text());
        QCoreApplication::sendEvent(m_typed, event);
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_typed)
        return QDateEdit::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        endTyping(true);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        endTyping(false);
        return true;
    case Qt::Key_Tab: case Qt::Key_Backtab:
        endTyping(true);
        focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Return: case Qt::Key_Enter:
        // The date is read, and Enter goes on to the window (its default button).
        endTyping(true);
        if (parentWidget()) {
            key->accept();
            QCoreApplication::sendEvent(parentWidget(), event);
        }
        key->accept(); // taken here, whatever the window did with it
        return true;
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        // The date is read, and the key steps it.
        endTyping(true);
        QCoreApplication::sendEvent(this, event);
        key->accept();
        return true;
    default:
        return false;
    }
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::showEvent(QShowEvent *event)
{
    followRegionalSettings();
    QDateEdit::showEvent(event);
}

void DatePicker::resizeEvent(QResizeEvent *event)
{
    QDateEdit::resizeEvent(event);
    m_typed->setGeometry(lineEdit()->geometry());
}

void DatePicker::followRegionalSettings()
{
    const quint64 generation = RegionalSettings::generation();
    if (generation == m_generation)
        return;
    m_generation = generation;
    setLocale(QLocale(RegionalSettings::user().name));
    setDisplayFormat(DisplayFormat());
}
