#include "platform/forms/MessageBoxes.h"

#include "platform/forms/MsgBoxScript.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString captionOr(const QString &title)
{
    return title.isEmpty() ? QApplication::applicationName() : title;
}

// Prompts are written with CR LF line breaks; the box breaks lines at LF.
QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconFor(int buttons)
{
    switch (buttons & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int widgetMessage(const QString &prompt, int buttons, const QString &title)
{
    if (MsgBoxScript *script = MsgBoxScript::active())
        return script->answerMessage(prompt, buttons, title);

    QMessageBox box(iconFor(buttons), captionOr(title), displayText(prompt), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    const QList<int> answers = MsgBoxAnswers(buttons);
    QMap<QAbstractButton *, int> answerOf;
    for (int answer : answers)
        answerOf.insert(box.addButton(standardButton(answer)), answer);
    const int defaultAnswer = MsgBoxDefaultAnswer(buttons);
    for (auto it = answerOf.begin(); it != answerOf.end(); ++it)
        if (it.value() == defaultAnswer)
            box.setDefaultButton(qobject_cast<QPushButton *>(it.key()));
    // Esc answers Cancel where the box has it, and OK on a box with OK alone.
    if (answers.contains(vbCancel))
        box.setEscapeButton(box.button(QMessageBox::Cancel));
    else if (answers == QList<int>{vbOK})
        box.setEscapeButton(box.button(QMessageBox::Ok));
    box.exec();
    // A box closed without a button (the program ending) gives the escape answer or the default.
    if (QAbstractButton *clicked = box.clickedButton(); clicked && answerOf.contains(clicked))
        return answerOf.value(clicked);
    return answers.contains(vbCancel) ? vbCancel : defaultAnswer;
}

QString widgetInput(const QString &prompt, const QString &title, const QString &defaultText)
{
    if (MsgBoxScript *script = MsgBoxScript::active())
        return script->answerInput(prompt, title, defaultText);

    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(captionOr(title));
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

} // namespace

void InstallWidgetBoxes()
{
    SetBoxPresenter({widgetMessage, widgetInput});
}
