#pragma once

#include "quillmark/core/Schema.h"

#include <QString>

// A database made from the real schema, as the template "Orig db.resources" is, placed in the
// test's program folder (ProgramFolderTest) under `fileName`, replacing a file of that name.
//     const QString conn = TemplateDatabase::Create();   // <program folder>/db.resources
//     Connection c; ASSERT_TRUE(c.Open(conn));
// `parts` leaves out what later versions of the schema added (the upgrade steps' columns and
// tables), to make the file an older template would have made. Each kind is built once per test
// program and copied. The administrator is the shipped one (its password hashed at the fast test
// cost). On a failure the test fails and the result is empty.
class TemplateDatabase
{
public:
    static QString Create(const QString &fileName = QStringLiteral("db.resources"),
                          Schema::Origins parts = Schema::AllOrigins);
    // The path of a file made by Create.
    static QString PathOf(const QString &fileName = QStringLiteral("db.resources"));
    // Every origin but the ones given.
    static Schema::Origins Without(std::initializer_list<Schema::Origin> left);
};
