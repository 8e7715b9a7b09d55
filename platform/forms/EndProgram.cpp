#include "platform/forms/EndProgram.h"

#include "platform/forms/Form.h"

#include <cstdio>
#include <cstdlib>

namespace {
EndProgramCatcher *g_catcher = nullptr;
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
    Form::DiscardAll();
    if (g_catcher) {
        ++g_catcher->m_count;
        return;
    }
    // Ends at once, as End does: no handler of any window and nothing of the caller runs. Files
    // the program writes are written whole and closed; the database keeps its journal.
    std::fflush(nullptr);
    std::_Exit(0);
}
