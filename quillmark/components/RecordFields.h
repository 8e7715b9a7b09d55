#pragma once

#include "platform/forms/ControlArray.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// What the record windows' detail fields share.

// The heading beside "Selected ...:" that names the shown record: centred 12-point bold on yellow,
// shown only.
void MakeRecordHeading(QLineEdit &heading);

// The captions of the detail fields: black while the fields may be edited, the system's grey-text
// colour while they are greyed.
void ShowCaptionsEnabled(const ControlArray<QLabel> &captions, bool on);

// Whether the current user may change records (New, Edit, Save, (De)activate): viewers (level 4)
// are told "You only have permission view data." and may not.
bool MayEditRecords();

// The record's state beside its heading: "ACTIVE" in green or "INACTIVE" in red; the toolbar's
// activation prefix follows ("De" while active, so the fourth button offers deactivation).
void ShowRecordStatus(QLabel &status, QString &prefix, bool active);

// A box that selects its whole text whenever it receives the focus.
void SelectAllOnFocus(QLineEdit &box);
void SelectAllOnFocus(QPlainTextEdit &box);
