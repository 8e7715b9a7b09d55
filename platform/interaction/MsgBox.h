#pragma once

#include <QList>
#include <QString>

#include <functional>

// Buttons of a message box.
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
// Icons.
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
// Default button (the first one when none is given).
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;
constexpr int vbDefaultButton4 = 768;
// Modality and placement (every box is modal over the whole program).
constexpr int vbApplicationModal = 0;
constexpr int vbSystemModal = 4096;
constexpr int vbMsgBoxHelpButton = 16384;
constexpr int vbMsgBoxSetForeground = 65536;
constexpr int vbMsgBoxRight = 524288;
constexpr int vbMsgBoxRtlReading = 1048576;

// Answers.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// Shows a message box and returns the answer (vbOK ... vbNo). The caption is title, or the
// program's title (QCoreApplication::applicationName()) when title is empty. While a MsgBoxScript
// is active the script answers instead of the user.
int MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = QString());

// Asks for a text. OK returns the text typed (defaultText to start with); Cancel or closing the
// box returns an empty text. The caption is title, or the program's title when it is empty.
QString InputBox(const QString &prompt, const QString &title = QString(),
                 const QString &defaultText = QString());

// Who shows the boxes. The data and rule libraries ask through MsgBox and InputBox without any
// window code; the window layer (platform/forms, InstallWidgetBoxes) puts up the real boxes, and
// every program with windows installs it. Without one, a message box is written to the log and
// answered with its default button, an input box with Cancel.
struct BoxPresenter
{
    std::function<int(const QString &prompt, int buttons, const QString &title)> message;
    std::function<QString(const QString &prompt, const QString &title, const QString &defaultText)> input;
};
void SetBoxPresenter(BoxPresenter presenter);

// Lets the event loop run the events waiting (repaints, timers, clicks) and returns.
void DoEvents();

// The buttons of a box of the given kind (buttons & 7), in the order shown, as answers.
QList<int> MsgBoxAnswers(int buttons);
// The answer the default button gives (what Enter chooses).
int MsgBoxDefaultAnswer(int buttons);
