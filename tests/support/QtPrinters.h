#pragma once

#include <QString>

#include <ostream>

// Texts in failure messages as text (lists of them element by element).
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
