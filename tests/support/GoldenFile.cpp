#include "GoldenFile.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

void GoldenFile::Check(const QString &relativePath, const QString &actual)
{
    const QString path = QStringLiteral(QM_SOURCE_DIR "/tests/") + relativePath;
    QFile file(path);
    if (qEnvironmentVariableIntValue("QM_WRITE_GOLDEN") == 1) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
    const QString expected = QString::fromUtf8(file.readAll());
    if (expected == actual)
        return;
    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        if (want.value(i) != got.value(i)) {
            ADD_FAILURE() << relativePath.toStdString() << " differs at line " << i + 1 << "\n  expected: "
                          << want.value(i).toStdString() << "\n  actual:   " << got.value(i).toStdString();
            return;
        }
    }
}
