#pragma once

#include <QString>

#include <exception>

// A VB run-time error: its number (6 Overflow, 9 Subscript out of range, 13 Type mismatch, ...)
// and description. Routines that VB would let raise throw it; callers decide whether to resume,
// end the procedure or show it.
class VbError : public std::exception
{
public:
    explicit VbError(int number, QString description = QString());

    int number() const noexcept { return m_number; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

    // The run time's own description of an error number ("Type mismatch").
    static QString DefaultDescription(int number);

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};
