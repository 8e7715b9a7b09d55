// How failures travel inside the library: a failing step raises a PaxtelError with its number
// (an ErrorCodes value or a run-time error number) and description, and only the public methods
// turn it into their result and LastStatus.
#pragma once

#include <QString>
#include <QtGlobal>

#include <new>

namespace Paxtel {

// Run-time error numbers for failures that are not gateway results.
inline constexpr qint32 cOutOfMemory = 7;
inline constexpr qint32 cFileAccessError = 75;
inline constexpr qint32 cInternalError = 51;

struct PaxtelError
{
    qint32 number = 0;
    QString description;
};

// Raises `number`; without a description the library's own text for that number is used.
[[noreturn]] void Raise(qint32 number, const QString &description = QString());

// The library's text for a result code raised without a description of its own.
QString ErrorDescription(qint32 number);

// Runs the work of a public method: a failure raised inside it ends the work, its number becomes
// the result and its description goes to `lastStatus`. Nothing is thrown past this point.
template <typename Work>
qint32 RunMethod(QString &lastStatus, Work &&work) noexcept
{
    try {
        return work();
    } catch (const PaxtelError &e) {
        lastStatus = e.description;
        return e.number;
    } catch (const std::bad_alloc &) {
        lastStatus = ErrorDescription(cOutOfMemory);
        return cOutOfMemory;
    } catch (...) {
        lastStatus = ErrorDescription(cInternalError);
        return cInternalError;
    }
}

} // namespace Paxtel
