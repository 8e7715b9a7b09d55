#pragma once

class RegistryStore;

// Fills the read-only HKEY_LOCAL_MACHINE view of the store with the time-zone keys the clock
// utility reads, generated from this machine's zone database for the program clock's year:
//   SOFTWARE\Microsoft\Windows NT\CurrentVersion\Time Zones\<zone>: "Std", "Dlt", "Display"
//     ("(GMT-05:00) Eastern Time") and the 44-byte "TZI", one key per Windows zone that a zone of
//     the database belongs to (ICU's table), holding the rule of the zone that stands for it,
//     and one for the PC's own zone when Windows has no name for it;
//   SYSTEM\CurrentControlSet\Control\TimeZoneInformation: the PC's zone ("Bias", "StandardName",
//     "StandardBias", "StandardStart", "DaylightName", "DaylightBias", "DaylightStart",
//     "TimeZoneKeyName"); "DisableAutoDaylightTimeSet" is absent.
// The PC's zone is read anew whenever it changed, the database's zones once a year.
void InstallMachineTimeZones(RegistryStore &store);
