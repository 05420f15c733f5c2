/*
 * Synthesizes a sine tone as a complete WAV file in memory and then saves it. WavBytes lays out
 * the 44-byte header and the samples through Put16 and Put32, which keep the bytes little-endian
 * on any machine. WriteToneClip hands the finished bytes to a QSaveFile, so the target path
 * changes only at commit.
 */
#include "cli/ToneClips.h"

#include <QByteArray>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr quint32 kSampleRate = 22050;
constexpr quint16 kBitsPerSample = 16;
constexpr double kLoudness = 0.3;  // of full scale
constexpr double kFadeSeconds = 0.05;

void Put16(QByteArray& bytes, quint16 value) {
    const quint16 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}
void Put32(QByteArray& bytes, quint32 value) {
    const quint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

QByteArray WavBytes(const ToneClip& clip) {
    // 500 ms gives 11025 samples and 22050 data bytes. The product is taken in 32 bits, which
    // holds lengths up to 194783 ms.
    const quint32 samples = kSampleRate * clip.milliseconds / 1000;
    const quint32 dataSize = samples * (kBitsPerSample / 8);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(44 + dataSize));
    bytes.append("RIFF");
    // The RIFF size leaves out its own 8 leading bytes, hence 44 - 8 = 36.
    Put32(bytes, 36 + dataSize);
    bytes.append("WAVEfmt ");
    Put32(bytes, 16);  // the format chunk's size
    Put16(bytes, 1);   // PCM
    Put16(bytes, 1);   // mono
    Put32(bytes, kSampleRate);
    Put32(bytes, kSampleRate * kBitsPerSample / 8);
    Put16(bytes, kBitsPerSample / 8);
    Put16(bytes, kBitsPerSample);
    bytes.append("data");
    Put32(bytes, dataSize);
    const double fadeSamples = kFadeSeconds * kSampleRate;
    for (quint32 i = 0; i < samples; ++i) {
        // The ramps last 1102.5 samples each, from 0 at the first sample. A clip under 100 ms
        // never reaches 1.0, because the two ramps meet earlier: at 50 ms the peak is about 0.5.
        const double envelope =
            std::min({1.0, i / fadeSamples, static_cast<double>(samples - i) / fadeSamples});
        const double wave = std::sin(2 * std::numbers::pi * clip.frequencyHz * i / kSampleRate);
        // The peak is about 0.3 * 32767 = 9830. Going through qint16 first keeps the two's
        // complement bits of negative samples.
        Put16(bytes, static_cast<quint16>(
                         static_cast<qint16>(std::lround(wave * envelope * kLoudness * 32767))));
    }
    return bytes;
}

}  // namespace

bool WriteToneClip(const QString& path, const ToneClip& clip) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray bytes = WavBytes(clip);
    // A short write counts as failure, and cancelling discards the temporary data.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
