#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Collating database files into a new one made from the template: the rows above ID 1 of every
// table (but the lists of settings, permissions, tasks, types, salutations and mail merges) are
// added to the template's own rows. Each listed file is read from a copy, so it is never changed.
// Copied customers, resources and goods get new IDs and every reference to them follows, and
// appointment numbers (SharedAppID) are renumbered per file, so no appointment of one file lands
// on another file's customer or appointment.
namespace DatabaseCollation {

// The tables that keep only the template's rows.
QStringList TablesNeverCopied();

// Builds `newPath` from `templatePath` and fills it from `sources` in order, reporting each
// file's position from 1. False with the reason in `error` when the template or a file cannot be
// read or the new file cannot be written; the new file is then removed.
bool Collate(const QString &templatePath, const QStringList &sources, const QString &newPath,
             const std::function<void(int)> &progress, QString *error);

} // namespace DatabaseCollation
