#pragma once

#include <QString>

#include <functional>

// Plays a sound file through the system's sound output without waiting for it (sndPlaySound
// with SND_ASYNC): a new sound stops the one still playing. Returns whether playing began.
bool PlaySoundAsync(const QString &path);

// Tests see the request instead (an empty function puts the real playback back).
void SetSoundPlayerForTests(std::function<bool(const QString &)> player);
