#pragma once

#include "platform/report/DataEnvironment.h"

#include <QString>

// The connection string with its data source replaced: everything up to and including the first
// "Data Source=" (case-sensitive), then `path`, then the rest of the old string from the first
// ";" after it on (nothing when the old path ran to the end). A string without "Data Source=" is
// returned unchanged.
QString WithDataSource(const QString &connectionString, const QString &path);

// A data environment of the program: every connect points the design-time connection string at
// the database in use (gstrDBPath) first. DataEnvironment1 and the till reconciliation's
// DESummary are ones.
class ProgramDataEnvironment : public DataEnvironment
{
public:
    explicit ProgramDataEnvironment(QString designConnectionString);

protected:
    void Connection1_WillConnect(QString &ConnectionString) override;
};
