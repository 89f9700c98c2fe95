#include "audio_service/platform_interface/microphone_capture.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ondrel::audio {

double peakLevelOf(QByteArrayView pcm)
{
    constexpr double kSilence = -160;
    int peak = 0;
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(pcm.data() + i))));
    }
    if (peak == 0) {
        return kSilence;
    }
    return std::clamp(20.0 * std::log10(double(peak) / 32768.0), kSilence, 0.0);
}

void LevelMeter::take(QByteArrayView pcm)
{
    m_reading.current = peakLevelOf(pcm);
    m_reading.max = std::max(m_reading.max, m_reading.current);
}

Stream<Amplitude> LevelMeter::readingsEvery(Clock& clock, std::chrono::milliseconds interval)
{
    m_readingTimer = clock.periodic(interval, [this] { m_readings.add(m_reading); });
    return m_readings.stream();
}

} // namespace ondrel::audio
