#pragma once

// The number of sound output devices of the system (waveOutGetNumDevs).
unsigned waveOutGetNumDevs();

// Tests fix the count (a negative count puts the system's back).
void setWaveOutDeviceCountForTests(int count);
