#include "quillmark/appointments/ReassignRules.h"

ReassignRules::Meeting ReassignRules::Meet(int es, int ef, int ms, int mf)
{
    if ((es <= ms && ef >= mf) || (es > ms && ef < mf))
        return Meeting::Overlap;
    if ((es > ms && es < mf) || (ef > ms && es < mf))
        return Meeting::SlightOverlap;
    return Meeting::None;
}
