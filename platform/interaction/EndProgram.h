#pragma once

#include <functional>

// Ends the program at once, as VB's End does: every window goes away without any of its closing
// handlers, and the process ends. Nothing of the calling procedure runs after it in the program.
//
// While an EndProgramCatcher lives (tests), the windows still go away without their handlers, the
// call is recorded and EndProgram returns: the caller's next statement must be a return.
void EndProgram();

// What takes the windows away when the program ends; the window layer installs it (Form does when
// its first window is made), so code without windows can end the program too.
void SetEndProgramWindowsDiscard(std::function<void()> discard);

// Catches EndProgram while it lives, so a test can check that the program ended and go on.
class EndProgramCatcher
{
public:
    EndProgramCatcher();
    ~EndProgramCatcher();
    EndProgramCatcher(const EndProgramCatcher &) = delete;
    EndProgramCatcher &operator=(const EndProgramCatcher &) = delete;

    // Whether EndProgram was called while this catcher lived, and how often.
    bool called() const { return m_count > 0; }
    int count() const { return m_count; }

private:
    friend void EndProgram();
    int m_count = 0;
    EndProgramCatcher *m_previous = nullptr;
};
