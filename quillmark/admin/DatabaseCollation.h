#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Collating database files into a new one made from the template: the rows above ID 1 of every
// table (but the lists of settings, permissions, tasks, types, salutations and mail merges) are
// added to the template's own rows, table by table in one statement each. Each listed file is
// read in place and only read (the engine opens it read-only, so it is never changed and no copy
// of it is made). Copied customers, resources and goods get new IDs and every reference to them
// follows, and appointment numbers (SharedAppID) are renumbered per file, so no appointment of one
// file lands on another file's customer or appointment.
//
// The new file is made under a temporary name beside it ("<name>.part-<process>-<n>") and takes
// its name only when it is whole; a file of that name is never replaced or removed. What
// collations, backups or compactions of stopped processes left in that folder goes first.
namespace DatabaseCollation {

// The tables that keep only the template's rows.
QStringList TablesNeverCopied();

// Builds `newPath` from `templatePath` and fills it from `sources` in order, reporting each
// file's position from 1. False with the reason in `error` when `newPath` exists, the template or
// a file cannot be read or the new file cannot be written; nothing is left behind then.
bool Collate(const QString &templatePath, const QStringList &sources, const QString &newPath,
             const std::function<void(int)> &progress, QString *error);

} // namespace DatabaseCollation
