#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Form;

// Test hook: while it lives, message boxes, input boxes and modal windows are answered from a
// script instead of waiting for a user.
//
//   MsgBoxScript script;
//   script.expect("Invalid Password", vbOK)
//         .expectInput("Please paste or type in the web link.", "http://example.org");
//   script.onModal("frmRegionalOptions", [](Form &w) { ...; w.Hide(); });
//
// Boxes are answered in the order of the expectations. A box whose prompt does not contain the
// text of the next expectation (or of the wrong kind, or with no expectation left) is a failure:
// it is reported through the failure handler and answered with its default button (an input
// box: OK with its default text). An answer the box does not offer is a failure too. Expectations
// still waiting when the script ends are reported as failures.
//
// A modal window shown while the script lives goes to the hook registered for its objectName or
// its class name: the window is loaded and shown (its Form_Activate has run), the hook drives its
// controls and closes it (Hide or Unload), then ShowModal returns. A modal window with no hook,
// or one its hook leaves open, is a failure; it is then hidden so the test goes on.
class MsgBoxScript
{
public:
    struct Shown
    {
        enum Kind { Message, Input };
        Kind kind = Message;
        QString prompt;
        int buttons = 0;    // message box: the buttons argument as passed
        QString title;      // as passed (empty: the program's title was used)
        QString defaultText; // input box
        int answer = 0;      // message box: the answer given
        QString answerText;  // input box: the text returned
    };

    MsgBoxScript();
    ~MsgBoxScript();
    MsgBoxScript(const MsgBoxScript &) = delete;
    MsgBoxScript &operator=(const MsgBoxScript &) = delete;

    // The next message box has promptPart in its prompt (empty: any prompt); answer it.
    MsgBoxScript &expect(const QString &promptPart, int answer);
    // The same, running whileShown before the answer (what another user does meanwhile).
    MsgBoxScript &expect(const QString &promptPart, int answer, std::function<void()> whileShown);
    // The next box is an input box with promptPart in its prompt; OK with text.
    MsgBoxScript &expectInput(const QString &promptPart, const QString &text);
    // The next box is an input box with promptPart in its prompt; Cancel.
    MsgBoxScript &expectInputCancel(const QString &promptPart);

    // Drives every modal show of a window with this objectName or class name.
    MsgBoxScript &onModal(const QString &name, std::function<void(Form &)> hook);
    // A script that answers boxes only: modal windows shown under it run their own loop.
    MsgBoxScript &boxesOnly() { m_drivesModals = false; return *this; }
    bool drivesModals() const { return m_drivesModals; }

    // Every box shown while the script lived, in order.
    const QList<Shown> &shown() const { return m_shown; }
    // Their prompts.
    QStringList prompts() const;
    // The class names of the windows shown modally, in order.
    const QStringList &modalsShown() const { return m_modals; }
    // Expectations not yet used.
    int pending() const { return m_expected.size(); }

    // The script in force (the newest one alive), or null.
    static MsgBoxScript *active();

    // Where failures go; the test glue installs one that fails the running test.
    static void setFailureHandler(std::function<void(const QString &)> handler);
    static void reportFailure(const QString &message);

    // Used by MsgBox, InputBox and Form::ShowModal.
    int answerMessage(const QString &prompt, int buttons, const QString &title);
    QString answerInput(const QString &prompt, const QString &title, const QString &defaultText);
    void driveModal(Form &form);

private:
    struct Expected
    {
        Shown::Kind kind;
        QString promptPart;
        int answer = 0;
        QString text;
        bool cancel = false;
        std::function<void()> whileShown;
    };
    struct Hook
    {
        QString name;
        std::function<void(Form &)> drive;
    };

    QList<Expected> m_expected;
    QList<Hook> m_hooks;
    QList<Shown> m_shown;
    QStringList m_modals;
    MsgBoxScript *m_previous = nullptr;
    bool m_drivesModals = true;
};
