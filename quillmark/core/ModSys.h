#pragma once

#include <QString>

// Where the system keeps its shared libraries, without a final "/": the folder the program's
// components would be registered from.
QString SystemDirectory();
