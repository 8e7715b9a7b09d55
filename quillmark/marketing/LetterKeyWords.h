#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

// The key words of a letter template, filled per recipient by every marketing output, and the
// stored form of a template's text.

// A recipient's record: its column names and values.
using LetterRecord = QList<std::pair<QString, QVariant>>;

// The kind of text a letter is filled as: values are escaped for it so that a recipient's data
// (a brace or backslash in RTF, "<" or "&" in HTML) cannot change the letter's structure. In RTF a
// character beyond ASCII goes as its \uN escape, as the rich-text box writes it.
enum class LetterOutput { PlainText, Rtf, Html };

// The key words offered by the template editor, in the order they are filled (without "<<", ">>").
QStringList LetterKeyWordNames();

QString EscapeForLetter(const QString &value, LetterOutput output);

// The recipient key words "<<Title>>" to "<<DOB>>" from the customer's or resource's record, each
// in turn on the result of the previous one. Column names are matched without regard to case. A
// key word whose column is missing, or whose Title, FirstName or LastName holds no value, stays in
// the text.
QString ReplaceKeyWords(const QString &text, const LetterRecord &record, LetterOutput output);

// One appointment's times and date for "<<TimeStart>>", "<<TimeEnd>>" and "<<AppointmentDate>>".
struct AppointmentTimes
{
    bool found = false; // no appointment: the three key words become empty texts
    QString start;      // a time of day as text ("14:30:00")
    QString finish;
    QVariant date; // null when the appointment has no date
};

QString FillAppointmentKeyWords(const QString &text, const AppointmentTimes &times, LetterOutput output);

// Template text as stored in tblLetters.Content: every "," as "||". A "|" or "'" that the user
// typed is stored as its RTF hex escape, so the stored text decodes to what was typed while rows
// written by older versions (commas as "," or "||", apostrophes doubled) still decode the same.
QString EncodeLetterContent(const QString &rtf);
QString DecodeLetterContent(const QString &stored);
