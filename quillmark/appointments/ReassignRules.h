#pragma once

// How an appointment E already booked for a resource meets an appointment M moved to it, all as
// seconds of the day (start s, finish f), tested in this order: E covers M (Es <= Ms, Ef >= Mf) or
// lies inside it (Es > Ms, Ef < Mf) is an overlap; E starts inside M (Es > Ms, Es < Mf) or ends
// inside it (Ef > Ms, Es < Mf) is a slight overlap; E ending when M starts, or starting when it
// ends, does not meet it.
namespace ReassignRules {

enum class Meeting { None, Overlap, SlightOverlap };

Meeting Meet(int es, int ef, int ms, int mf);

} // namespace ReassignRules
