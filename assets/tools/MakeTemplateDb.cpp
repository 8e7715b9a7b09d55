// Writes the template database "Orig db.resources" from the schema code: every table, index and
// saved query, and the rows a new database starts with.
//     MakeTemplateDb <output path>

#include "platform/crypto/PasswordHash.h"
#include "quillmark/core/DefaultAdmin.h"
#include "quillmark/core/Schema.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeTemplateDb <output path>\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QString temporary = target + QStringLiteral(".tmp");

    Schema::CreateOptions options;
    options.adminUserName = DefaultAdmin::ShippedUserName();
    options.adminPasswordHash = HashPassword(DefaultAdmin::ShippedPassword());
    if (options.adminPasswordHash.isEmpty()) {
        std::fprintf(stderr, "MakeTemplateDb: hashing the administrator password failed\n");
        return 1;
    }

    QString error;
    if (!Schema::createDatabase(temporary, options, &error)) {
        std::fprintf(stderr, "MakeTemplateDb: %s\n", qPrintable(error));
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        std::fprintf(stderr, "MakeTemplateDb: cannot write %s\n", qPrintable(target));
        QFile::remove(temporary);
        return 1;
    }
    return 0;
}
