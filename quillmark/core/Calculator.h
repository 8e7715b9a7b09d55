#pragma once

#include <QString>

// The desktop calculator that the Calculator commands start: the program named by the setting
// "CalculatorProgram" (application "Tovani", section "0"), found on the search path when it is
// a name, else the first installed of the usual desktop calculators. An empty text when none is
// installed.
QString CalculatorProgram();
