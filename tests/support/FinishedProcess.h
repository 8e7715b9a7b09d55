#pragma once

#include <QtGlobal>

// The id of a process that was started and has ended, to name the files a stopped program left.
qint64 FinishedProcessId();
