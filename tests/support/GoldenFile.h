#pragma once

#include <QString>

// A text compared with a file kept under tests/ (a path relative to that folder). With
// QM_WRITE_GOLDEN=1 in the environment the file is written instead, so a change of the expected
// output is made on purpose and shows in the commit. Fails the test (showing the first line that
// differs) when the texts differ or the file is missing.
namespace GoldenFile {

void Check(const QString &relativePath, const QString &actual);

} // namespace GoldenFile
