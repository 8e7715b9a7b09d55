#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <memory>

// The program's own database, the file gstrConnString names, opened for one operation:
//     ProgramDb cn = OpenProgramDb();
//     if (!cn)
//         return; // the user has been told or asked already
//     Resources::Active(*cn);
// It holds an open connection or nothing. The connection closes when the ProgramDb goes out of
// scope (or earlier, through cn->Close()), which gives it back for the next open.
class ProgramDb
{
public:
    ProgramDb() = default; // nothing
    ProgramDb(ProgramDb &&) noexcept = default;
    ProgramDb &operator=(ProgramDb &&) noexcept = default;
    ~ProgramDb() = default;

    // True while the connection is open.
    explicit operator bool() const { return m_cn && m_cn->State() == adStateOpen; }
    // The connection; only while it is open.
    Connection &operator*() const { return *m_cn; }
    Connection *operator->() const { return m_cn.get(); }

    // Why the open failed: the text of the last attempt's failure ("" once open).
    QString LastError() const { return m_lastError; }

private:
    friend ProgramDb OpenProgramDb();

    std::unique_ptr<Connection> m_cn;
    QString m_lastError;
};

// Opens gstrConnString through clsADOfuncts::ConnectDB: it retries, asks the user whether to go
// on after every twelfth failed attempt and tells at once of a file that is not a database. The
// result is empty when the user gave up or the file is damaged.
ProgramDb OpenProgramDb();
