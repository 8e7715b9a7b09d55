// A program that writes settings while others do the same: registry_writer <name> <count> writes
// <count> settings of the app <name> into the store of QUILLMARK_REGISTRY, prints one line for
// each write that returned false and exits with the number of those.

#include "platform/registry/Settings.h"

#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 100;
    const QString app = QString::fromLocal8Bit(argv[1]);
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        if (!SaveSetting(app, QStringLiteral("Section%1").arg(i % 7), QStringLiteral("Key%1").arg(i),
                         QStringLiteral("%1 value %2").arg(app).arg(i))) {
            std::printf("write %d returned false\n", i);
            ++failed;
        }
    }
    return failed;
}
