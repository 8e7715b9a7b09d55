#pragma once

#include <QString>

#include <stdexcept>

// VB's run-time error numbers that the stand-ins raise.
constexpr int vbErrInvalidProcedureCall = 5; // "Invalid procedure call or argument"
constexpr int vbErrOverflow = 6;             // "Overflow"
constexpr int vbErrSubscriptOutOfRange = 9;  // "Subscript out of range"
constexpr int vbErrDivisionByZero = 11;      // "Division by zero"
constexpr int vbErrTypeMismatch = 13;        // "Type mismatch"
constexpr int vbErrInvalidUseOfNull = 94;    // "Invalid use of Null"

// A VB run-time error raised by the stand-ins (CDate of an unreadable text, CInt overflow, ...).
// Callers decide as VB's error handling would: catch it where the procedure has an error
// handler, let it pass where the error goes up to the caller.
class VbError : public std::runtime_error
{
public:
    explicit VbError(int number, const QString &description = QString());

    int number() const noexcept { return m_number; }
    QString description() const { return m_description; }

    // VB's own description of an error number ("Type mismatch" for 13).
    static QString descriptionOf(int number);
    static QString DefaultDescription(int number) { return descriptionOf(number); }

private:
    int m_number;
    QString m_description;
};

// Runs one step of a procedure that goes on past a failing statement (VB's On Error Resume Next
// for that statement): a VB run-time error ends the step and the caller goes on with the next one.
// Any other exception is a fault of the program and is not caught. True when the step ran through.
//     tryStep([&] { e->FirstName = CStr(value); });
template <class Step>
bool tryStep(Step &&step)
{
    try {
        step();
        return true;
    } catch (const VbError &) {
        return false;
    }
}
