#pragma once

#include <functional>

// The start-up window's hand-over to the login: loads the login window, whose load runs the start
// of work (settings, schema upgrade, skins), and shows it when gblnShowLoginOnStartUp is on.
void ShowLogin();

// Replaces what ShowLogin does (tests record the hand-over); an empty function puts the normal
// hand-over back. Returns the replacement in force before.
std::function<void()> SetShowLoginHandler(std::function<void()> handler);
