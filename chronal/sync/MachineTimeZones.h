#pragma once

class RegistryStore;

// Fills the read-only HKEY_LOCAL_MACHINE view of the store with the time-zone keys the clock
// utility reads, generated from this machine's zone rules:
//   SOFTWARE\Microsoft\Windows NT\CurrentVersion\Time Zones\<zone>: "Std", "Dlt", "Display"
//     ("(GMT-05:00) Eastern Time") and the 44-byte "TZI", one key per zone of the system's zone
//     database that has a Windows name, and one for the PC's own zone;
//   SYSTEM\CurrentControlSet\Control\TimeZoneInformation: the PC's zone ("Bias", "StandardName",
//     "StandardBias", "StandardStart", "DaylightName", "DaylightBias", "DaylightStart",
//     "TimeZoneKeyName"); "DisableAutoDaylightTimeSet" is absent.
// The PC's zone is read anew whenever it changed.
void InstallMachineTimeZones(RegistryStore &store);
