#include "platform/interaction/EndProgram.h"

#include <cstdio>
#include <cstdlib>

namespace {
EndProgramCatcher *g_catcher = nullptr;

std::function<void()> &windowsDiscard()
{
    static std::function<void()> discard;
    return discard;
}
} // namespace

void SetEndProgramWindowsDiscard(std::function<void()> discard)
{
    windowsDiscard() = std::move(discard);
}

EndProgramCatcher::EndProgramCatcher() : m_previous(g_catcher)
{
    g_catcher = this;
}

EndProgramCatcher::~EndProgramCatcher()
{
    g_catcher = m_previous;
}

void EndProgram()
{
    if (windowsDiscard())
        windowsDiscard()();
    if (g_catcher) {
        ++g_catcher->m_count;
        return;
    }
    // Ends at once, as End does: no handler of any window and nothing of the caller runs. Files
    // the program writes are written whole and closed; the database keeps its journal.
    std::fflush(nullptr);
    std::_Exit(0);
}
