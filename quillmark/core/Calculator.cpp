#include "quillmark/core/Calculator.h"

#include "platform/registry/Settings.h"

#include <QStandardPaths>
#include <QStringList>

QString CalculatorProgram()
{
    const QString configured =
        GetSetting(QStringLiteral("Tovani"), QStringLiteral("0"), QStringLiteral("CalculatorProgram")).trimmed();
    const QStringList candidates =
        !configured.isEmpty()
            ? QStringList{configured}
            : QStringList{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                          QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
    for (const QString &name : candidates) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return program;
    }
    return QString();
}
