#include "platform/forms/MsgBoxScript.h"

#include "platform/forms/Form.h"
#include "platform/interaction/MsgBox.h"

#include <QMetaObject>
#include <QtGlobal>

#include <utility>

namespace {

MsgBoxScript *g_active = nullptr;

std::function<void(const QString &)> &failureHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

QString describe(const QString &kind, const QString &prompt)
{
    return kind + QLatin1String(" \"") + prompt + QLatin1Char('"');
}

} // namespace

MsgBoxScript::MsgBoxScript() : m_previous(g_active)
{
    g_active = this;
}

MsgBoxScript::~MsgBoxScript()
{
    // Restore first, so that a failure handler that shows anything is not answered by us.
    g_active = m_previous;
    for (const Expected &e : std::as_const(m_expected))
        reportFailure(QLatin1String("Expected ")
                      + describe(e.kind == Shown::Message ? QLatin1String("message box")
                                                          : QLatin1String("input box"),
                                 e.promptPart)
                      + QLatin1String(" was never shown"));
}

MsgBoxScript &MsgBoxScript::expect(const QString &promptPart, int answer)
{
    m_expected.append({Shown::Message, promptPart, answer, {}, false, {}});
    return *this;
}

MsgBoxScript &MsgBoxScript::expect(const QString &promptPart, int answer, std::function<void()> whileShown)
{
    m_expected.append({Shown::Message, promptPart, answer, {}, false, std::move(whileShown)});
    return *this;
}

MsgBoxScript &MsgBoxScript::expectInput(const QString &promptPart, const QString &text)
{
    m_expected.append({Shown::Input, promptPart, 0, text, false, {}});
    return *this;
}

MsgBoxScript &MsgBoxScript::expectInputCancel(const QString &promptPart)
{
    m_expected.append({Shown::Input, promptPart, 0, {}, true, {}});
    return *this;
}

MsgBoxScript &MsgBoxScript::onModal(const QString &name, std::function<void(Form &)> hook)
{
    m_hooks.append({name, std::move(hook)});
    return *this;
}

QStringList MsgBoxScript::prompts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out.append(s.prompt);
    return out;
}

MsgBoxScript *MsgBoxScript::active()
{
    return g_active;
}

void MsgBoxScript::setFailureHandler(std::function<void(const QString &)> handler)
{
    failureHandler() = std::move(handler);
}

void MsgBoxScript::reportFailure(const QString &message)
{
    if (failureHandler())
        failureHandler()(message);
    else
        qCritical("%s", qPrintable(message));
}

namespace {

template <class List>
QString nextExpectation(const List &expected)
{
    if (expected.isEmpty())
        return QStringLiteral(" (no box was expected)");
    const auto &e = expected.first();
    return QLatin1String(" (expected ")
        + describe(e.kind == MsgBoxScript::Shown::Message ? QLatin1String("message box")
                                                          : QLatin1String("input box"),
                   e.promptPart)
        + QLatin1Char(')');
}

} // namespace

int MsgBoxScript::answerMessage(const QString &prompt, int buttons, const QString &title)
{
    Shown shown;
    shown.kind = Shown::Message;
    shown.prompt = prompt;
    shown.buttons = buttons;
    shown.title = title;

    const int fallback = MsgBoxDefaultAnswer(buttons);
    if (!m_expected.isEmpty() && m_expected.first().kind == Shown::Message
        && prompt.contains(m_expected.first().promptPart)) {
        const Expected e = m_expected.takeFirst();
        if (e.whileShown)
            e.whileShown();
        shown.answer = e.answer;
        if (!MsgBoxAnswers(buttons).contains(e.answer)) {
            reportFailure(QStringLiteral("Message box \"%1\" does not offer the answer %2")
                              .arg(prompt)
                              .arg(e.answer));
            shown.answer = fallback;
        }
    } else {
        reportFailure(QLatin1String("Unexpected ") + describe(QLatin1String("message box"), prompt)
                      + nextExpectation(m_expected));
        shown.answer = fallback;
    }
    m_shown.append(shown);
    return shown.answer;
}

QString MsgBoxScript::answerInput(const QString &prompt, const QString &title,
                                  const QString &defaultText)
{
    Shown shown;
    shown.kind = Shown::Input;
    shown.prompt = prompt;
    shown.title = title;
    shown.defaultText = defaultText;

    if (!m_expected.isEmpty() && m_expected.first().kind == Shown::Input
        && prompt.contains(m_expected.first().promptPart)) {
        const Expected e = m_expected.takeFirst();
        shown.answerText = e.cancel ? QString() : e.text;
    } else {
        reportFailure(QLatin1String("Unexpected ") + describe(QLatin1String("input box"), prompt)
                      + nextExpectation(m_expected));
        shown.answerText = defaultText;
    }
    m_shown.append(shown);
    return shown.answerText;
}

void MsgBoxScript::driveModal(Form &form)
{
    const QString className = QString::fromLatin1(form.metaObject()->className());
    m_modals.append(className);

    std::function<void(Form &)> drive;
    for (const Hook &hook : std::as_const(m_hooks))
        if (hook.name == className || (!form.objectName().isEmpty() && hook.name == form.objectName()))
            drive = hook.drive;
    if (!drive) {
        reportFailure(QLatin1String("Unexpected modal window ") + className);
        form.Hide();
        return;
    }

    QPointer<Form> guard(&form);
    drive(form);
    if (guard && guard->IsLoaded() && guard->isVisible()) {
        reportFailure(QLatin1String("Modal window ") + className
                      + QLatin1String(" was left open by its hook"));
        guard->Hide();
    }
}
