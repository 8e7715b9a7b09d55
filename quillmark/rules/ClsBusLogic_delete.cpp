// Taking appointment data away: all rows of an appointment.

#include "quillmark/rules/ClsBusLogic.h"

#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/rules/DbErrors.h"

#include "platform/db/Connection.h"

void ClsBusLogic::DeleteAppointmentData(int ID)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    // All six tables or none: a failure rolls back what was deleted before it.
    if (!DeleteAppointmentRows(*cn, ID))
        DbErrors::Raise(*cn);
}
