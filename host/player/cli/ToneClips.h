// Short tone clips the program writes itself, for the demo: mono 16-bit PCM WAV files of a sine
// tone that fades in and out.
#pragma once

#include <QString>

struct ToneClip {
    double frequencyHz;
    unsigned milliseconds;
};

// False when the file cannot be written completely (nothing is left behind then).
bool WriteToneClip(const QString& path, const ToneClip& clip);
