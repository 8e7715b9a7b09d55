#include "platform/speech/Speaker.h"

#include "platform/speech/EspeakSpeaker.h"

#include <memory>

namespace {

Speaker *g_installed = nullptr;

} // namespace

Speaker &Speaker::current()
{
    if (g_installed)
        return *g_installed;
    static std::unique_ptr<EspeakSpeaker> espeak = std::make_unique<EspeakSpeaker>();
    return *espeak;
}

Speaker *Speaker::install(Speaker *speaker)
{
    Speaker *previous = g_installed;
    g_installed = speaker;
    return previous;
}
