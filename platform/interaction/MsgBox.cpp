#include "platform/interaction/MsgBox.h"

#include <QCoreApplication>
#include <QtDebug>

namespace {

BoxPresenter &presenter()
{
    static BoxPresenter current;
    return current;
}

} // namespace

void SetBoxPresenter(BoxPresenter replacement)
{
    presenter() = std::move(replacement);
}

QList<int> MsgBoxAnswers(int buttons)
{
    switch (buttons & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int MsgBoxDefaultAnswer(int buttons)
{
    const QList<int> answers = MsgBoxAnswers(buttons);
    const int index = (buttons >> 8) & 3;
    return answers.value(index, answers.first());
}

int MsgBox(const QString &prompt, int buttons, const QString &title)
{
    if (presenter().message)
        return presenter().message(prompt, buttons, title);
    qWarning().noquote() << "Message box without a window layer:" << prompt;
    return MsgBoxDefaultAnswer(buttons);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    if (presenter().input)
        return presenter().input(prompt, title, defaultText);
    qWarning().noquote() << "Input box without a window layer:" << prompt;
    return QString();
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
