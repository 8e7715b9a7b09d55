#include "platform/media/SoundPlayback.h"

#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace {
std::function<bool(const QString &)> g_player;
}

bool PlaySoundAsync(const QString &path)
{
    if (g_player)
        return g_player(path);
    // One effect for the whole run: replacing it stops the sound still playing.
    static std::unique_ptr<QSoundEffect> effect;
    effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
    return effect->status() != QSoundEffect::Error;
}

void SetSoundPlayerForTests(std::function<bool(const QString &)> player)
{
    g_player = std::move(player);
}
