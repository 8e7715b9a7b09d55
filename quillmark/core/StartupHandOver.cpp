#include "quillmark/core/StartupHandOver.h"

#include "platform/forms/Form.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

std::function<void()> &handler()
{
    static std::function<void()> current;
    return current;
}

// Stands where the login window will be: a plain window with the program's name; closing it ends
// the program, as closing the login does while no main window is open.
class LoginPlaceholder : public PredeclaredForm<LoginPlaceholder>
{
public:
    LoginPlaceholder()
    {
        setObjectName(QStringLiteral("frmLogin"));
        setCaption(QStringLiteral("Login"));
        setStartUpPosition(vbStartUpScreen);
        auto *label = new QLabel(QApplication::applicationName(), this);
        label->setObjectName(QStringLiteral("lblProgram"));
        label->setAlignment(Qt::AlignCenter);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(label);
        Move(0, 0, 8250, 6525);
    }
};

} // namespace

void ShowLogin()
{
    if (handler()) {
        handler()();
        return;
    }
    LoginPlaceholder::instance().Show();
}

std::function<void()> SetShowLoginHandler(std::function<void()> replacement)
{
    std::function<void()> previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}
