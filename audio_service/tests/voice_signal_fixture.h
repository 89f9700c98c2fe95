#pragma once

// A voice-like test signal made in the test itself: a pulse train at a gliding pitch, shaped by
// vowel formants, spoken in syllables with short pauses, with a little breath noise.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace ondrel::audio::testing {

inline constexpr int kTestSampleRate = 48000;

// `samples` samples of 16-bit little-endian mono PCM at 48 kHz.
inline QByteArray voiceLikePcm(qsizetype samples)
{
    struct Vowel
    {
        double f1, f2, f3;
    };
    constexpr Vowel vowels[] = {{730, 1090, 2440},
                                {530, 1840, 2480},
                                {270, 2290, 3010},
                                {570, 840, 2410},
                                {300, 870, 2240}};
    constexpr double syllable = 0.22;
    constexpr double pause = 0.08;
    QByteArray pcm(samples * 2, '\0');
    double phase = 0;
    std::uint32_t noise = 12345;
    for (qsizetype i = 0; i < samples; ++i) {
        const double t = double(i) / kTestSampleRate;
        const double within = std::fmod(t, syllable + pause);
        const int index = int(t / (syllable + pause)) % 5;
        const Vowel& vowel = vowels[index];
        const double pitch = 110 + 50 * std::sin(2 * std::numbers::pi * 0.7 * t);
        phase += pitch / kTestSampleRate;
        double voiced = 0;
        if (within < syllable) {
            for (int k = 1; k * pitch < 4000; ++k) {
                const double f = k * pitch;
                const double weight = std::exp(-std::pow((f - vowel.f1) / 120, 2)) +
                                      0.6 * std::exp(-std::pow((f - vowel.f2) / 160, 2)) +
                                      0.3 * std::exp(-std::pow((f - vowel.f3) / 200, 2)) + 0.05 / k;
                voiced += weight * std::sin(2 * std::numbers::pi * k * phase);
            }
            voiced *= std::sin(std::numbers::pi * within / syllable);
        }
        noise = noise * 1664525u + 1013904223u;
        const double breath = (double(noise >> 8) / double(1u << 24) - 0.5) * 0.01;
        const double value = std::clamp(0.25 * voiced + breath, -1.0, 1.0);
        qToLittleEndian<qint16>(qint16(std::lround(value * 32767)), pcm.data() + 2 * i);
    }
    return pcm;
}

// A WAV file (RIFF, PCM, 16-bit, mono, 48 kHz) holding `pcm`.
inline QByteArray wavFileOf(const QByteArray& pcm)
{
    QByteArray wav(44, '\0');
    char* at = wav.data();
    std::memcpy(at, "RIFF", 4);
    qToLittleEndian<quint32>(quint32(36 + pcm.size()), at + 4);
    std::memcpy(at + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, at + 16);
    qToLittleEndian<quint16>(1, at + 20);
    qToLittleEndian<quint16>(1, at + 22);
    qToLittleEndian<quint32>(kTestSampleRate, at + 24);
    qToLittleEndian<quint32>(kTestSampleRate * 2, at + 28);
    qToLittleEndian<quint16>(2, at + 32);
    qToLittleEndian<quint16>(16, at + 34);
    std::memcpy(at + 36, "data", 4);
    qToLittleEndian<quint32>(quint32(pcm.size()), at + 40);
    return wav + pcm;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace ondrel::audio::testing
