#include "quillmark/sales/ProgramDataEnvironment.h"

#include "quillmark/core/ModVariables.h"

QString WithDataSource(const QString &connectionString, const QString &path)
{
    static const QString key = QStringLiteral("Data Source=");
    const qsizetype at = connectionString.indexOf(key, 0, Qt::CaseSensitive);
    if (at < 0)
        return connectionString;
    const qsizetype valueStart = at + key.size();
    const qsizetype end = connectionString.indexOf(QLatin1Char(';'), valueStart);
    const QString rest = end < 0 ? QString() : connectionString.mid(end);
    return connectionString.left(valueStart) + path + rest;
}

ProgramDataEnvironment::ProgramDataEnvironment(QString designConnectionString)
    : DataEnvironment(std::move(designConnectionString))
{}

void ProgramDataEnvironment::Connection1_WillConnect(QString &ConnectionString)
{
    ConnectionString = WithDataSource(ConnectionString, gstrDBPath);
}
