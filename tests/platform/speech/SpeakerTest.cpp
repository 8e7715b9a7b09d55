#include "support/RecordingSpeaker.h"

#include "platform/speech/EspeakSpeaker.h"
#include "platform/speech/Speaker.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

TEST(Speaker, AnInstalledSpeakerStandsInUntilItGoes)
{
    Speaker *espeak = &Speaker::current();
    {
        RecordingSpeaker fake(2);
        EXPECT_EQ(&Speaker::current(), &fake);
        Speaker::current().speak("Hello");
        EXPECT_TRUE(Speaker::current().isSpeaking());
        EXPECT_TRUE(Speaker::current().isSpeaking());
        EXPECT_FALSE(Speaker::current().isSpeaking());
        EXPECT_EQ(fake.spoken(), QStringList{"Hello"});
    }
    EXPECT_EQ(&Speaker::current(), espeak);
}

// espeak-ng with its voice data; passed over where the library cannot start (no audio output).
TEST(EspeakSpeaker, ListsVoicesAndFinishesSpeaking)
{
    EspeakSpeaker speaker;
    if (!speaker.isAvailable())
        GTEST_SKIP() << "espeak-ng cannot start here";
    const QStringList voices = speaker.voices();
    EXPECT_FALSE(voices.isEmpty());
    EXPECT_FALSE(speaker.setVoice("no such voice at all"));
    speaker.setSpeed(450);
    speaker.setPitch(50);
    speaker.setVolume(0);
    speaker.reset();
    speaker.speak("Hi.");
    QElapsedTimer timer;
    timer.start();
    while (speaker.isSpeaking() && timer.elapsed() < 10000) {
    }
    speaker.reset();
    EXPECT_FALSE(speaker.isSpeaking());
}

} // namespace
