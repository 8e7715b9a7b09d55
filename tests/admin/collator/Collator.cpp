// Collates database files in a process of its own, for the tests that need the database engine
// set up otherwise than in the test programs:
//     collator [--no-uri] <template> <new file> <file>...
// --no-uri turns the engine's URI file names off before anything uses the engine, as an engine
// built with the upstream defaults has them. Exits with 0 once collated, else with 1 and the
// reason on standard error (2: the arguments or the engine's set-up were refused).
#include "quillmark/admin/DatabaseCollation.h"

#include <QCoreApplication>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char **argv)
{
    const bool noUri = argc > 1 && qstrcmp(argv[1], "--no-uri") == 0;
    if (noUri && sqlite3_config(SQLITE_CONFIG_URI, 0) != SQLITE_OK) {
        std::fprintf(stderr, "the engine refused to turn URI file names off\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(noUri ? 2 : 1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: collator [--no-uri] <template> <new file> <file>...\n");
        return 2;
    }
    const QString templatePath = args.takeFirst();
    const QString newPath = args.takeFirst();
    QString error;
    if (!DatabaseCollation::Collate(templatePath, args, newPath, {}, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
