#pragma once

#include "quillmark/marketing/LetterKeyWords.h"

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// What the marketing outputs read per recipient: the record that fills the recipient key words
// and the appointment that fills the appointment key words. Every call takes an open connection
// and binds its values.
namespace MarketingLetters {

// The recipient's record: the tblEmployees row with that id for a resource audience, else the
// tblCustomers row. nullopt when the row is gone or cannot be read.
std::optional<LetterRecord> Recipient(Connection &cn, int id, bool resource);

// A column of a record by name, without regard to case (null when missing).
QVariant Field(const LetterRecord &record, const QString &name);

} // namespace MarketingLetters
