#include "quillmark/core/Skins.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/SkinColours.h"

#include <QStringList>

namespace {

const auto &kSkins = kSkinColours;

} // namespace

QStringList SkinNames()
{
    QStringList names{QString()};
    for (const SkinColours &s : kSkins)
        names << QString::fromLatin1(s.name);
    return names;
}

std::uint32_t SkinColToLong(const QString &SkinName, bool Dark)
{
    const SkinColours &skin = SkinColoursNamed(SkinName.toStdString());
    return Dark ? skin.dark : skin.light;
}

short SkinLetterToIndex(const QString &Letter)
{
    if (Letter.isEmpty())
        return -97;
    return short(Letter.at(0).unicode() - 97);
}
