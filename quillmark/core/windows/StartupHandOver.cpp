#include "quillmark/core/windows/StartupHandOver.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/windows/frmLogin.h"

namespace {

std::function<void()> &handler()
{
    static std::function<void()> current;
    return current;
}

} // namespace

void ShowLogin()
{
    if (handler()) {
        handler()();
        return;
    }
    frmLogin &login = frmLogin::loaded();
    if (frmLogin::isLoaded() && gblnShowLoginOnStartUp)
        login.Show();
}

std::function<void()> SetShowLoginHandler(std::function<void()> replacement)
{
    std::function<void()> previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}
