#pragma once

#include "quillmark/core/ProgramDb.h"

// One database connection for a sequence of conflict checks (the appointment editor's save runs
// them for every resource and customer): the first check that needs the database opens it through
// OpenProgramDb, the later ones run on it, and it closes when the object goes. When the open gives
// up, the rest of the sequence goes without the database, so the user is asked about retrying
// once. It may instead lend a connection the caller holds.
class CheckConnection
{
public:
    CheckConnection() = default;
    // The checks run on a connection the caller keeps open (the save's own, inside its write
    // transaction); it is not closed here.
    explicit CheckConnection(Connection &open)
        : m_open(&open)
        , m_tried(true)
    {
    }
    CheckConnection(const CheckConnection &) = delete;
    CheckConnection &operator=(const CheckConnection &) = delete;

    // The open connection; nullptr when none could be made.
    Connection *get();

private:
    ProgramDb m_db;
    Connection *m_open = nullptr;
    bool m_tried = false;
};
