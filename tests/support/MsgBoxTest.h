#pragma once

// Glue between the window run time's test hooks and GoogleTest, installed by the test main:
// a message box, input box or modal window that a MsgBoxScript did not expect fails the running
// test, and after every test all windows are taken away (fresh instances for the next test) and
// the mouse pointer is back to the default.
void installFormsTestGlue();

// Runs the deletions of windows that were unloaded (normally done by the event loop).
void flushDeletedWindows();
