#include "quillmark/core/ProgramDb.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"

ProgramDb OpenProgramDb()
{
    ProgramDb db;
    auto cn = std::make_unique<Connection>();
    if (clsADOfuncts().ConnectDB(gstrConnString, *cn) && cn->State() == adStateOpen)
        db.m_cn = std::move(cn);
    else
        db.m_lastError = cn->LastError();
    return db;
}
