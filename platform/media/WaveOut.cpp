#include "platform/media/WaveOut.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace {
int g_testCount = -1;
}

unsigned waveOutGetNumDevs()
{
    if (g_testCount >= 0)
        return unsigned(g_testCount);
    return unsigned(QMediaDevices::audioOutputs().size());
}

void setWaveOutDeviceCountForTests(int count)
{
    g_testCount = count;
}
