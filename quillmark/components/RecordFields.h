#pragma once

#include "platform/forms/ControlArray.h"

#include <QList>

class QComboBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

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

// The four frames of a person's record (customers and resources), in the same places: Name
// (fraName), Address (fraAddress), Contact (fraContact) and Details (fraDetails).
void PlaceRecordFrames(QWidget &form, QGroupBox *&name, QGroupBox *&address, QGroupBox *&contact, QGroupBox *&details);

// One detail box: its frame, Tag, caption (none for hidden and mirror boxes), place and longest
// text (0: no limit).
struct DetailBox
{
    QGroupBox *frame;
    const char *tag;
    const char *caption;
    int left, top, width, maxLength;
    int height = 315;
};
// Places the boxes in index order, each selecting its text on focus, with their captions to the
// left of them numbered from `captionIndex` on, which is moved past the last one.
void PlaceDetailBoxes(const QList<DetailBox> &table, ControlArray<QLineEdit> &boxes, ControlArray<QLabel> &captions,
                      int &captionIndex);

// A date of birth as the detail box holds it: the regional short date.
QString RecordDateText(const QDate &date);
// The date of birth a new record starts with: 1 January 1980.
QDate DefaultBirthDate();

// Selects the salutation whose code the (hidden) Title box holds: code 1 to 8 is list position
// code - 1; any other text selects none.
void SelectSalutation(QComboBox &salutation, const QLineEdit &titleBox);
// The heading of a person's record: the salutation's list text, a blank, the first name, a blank
// and the surname.
QString PersonHeading(const QComboBox &salutation, const QLineEdit &firstName, const QLineEdit &surname);

// The salutation list (with its caption, numbered next) in the Name frame and the date-of-birth
// picker over the DOB box in the Details frame; picker and box follow each other.
struct SalutationAndBirthday
{
    QComboBox *salutation;
    QDateEdit *birthday;
};
SalutationAndBirthday PlaceSalutationAndBirthday(QGroupBox &nameFrame, QGroupBox &detailsFrame, QLineEdit &dobBox,
                                                 ControlArray<QLabel> &captions, int &captionIndex);
