#include "domain/core/audio_speed.h"

#include <array>
#include <cmath>

namespace ondrel {

namespace {

struct SpeedRow
{
    AudioSpeed speed;
    double value;
    const char* name;
    const char* valueName;
};

constexpr std::array<SpeedRow, 10> kSpeeds{{
    {AudioSpeed::speed_1, 1.0, "1", "speed_1"},
    {AudioSpeed::speed_125, 1.25, "1.25", "speed_125"},
    {AudioSpeed::speed_150, 1.5, "1.5", "speed_150"},
    {AudioSpeed::speed_175, 1.75, "1.75", "speed_175"},
    {AudioSpeed::speed_2, 2.0, "2", "speed_2"},
    {AudioSpeed::speed_225, 2.25, "2.25", "speed_225"},
    {AudioSpeed::speed_250, 2.5, "2.5", "speed_250"},
    {AudioSpeed::speed_3, 3.0, "3", "speed_3"},
    {AudioSpeed::speed_350, 3.5, "3.5", "speed_350"},
    {AudioSpeed::speed_4, 4.0, "4", "speed_4"},
}};

const SpeedRow& row(AudioSpeed speed)
{
    return kSpeeds[static_cast<std::size_t>(speed)];
}

} // namespace

double audioSpeedValue(AudioSpeed speed)
{
    return row(speed).value;
}

QString audioSpeedName(AudioSpeed speed)
{
    return QString::fromLatin1(row(speed).name);
}

QString toString(AudioSpeed speed)
{
    return QStringLiteral("AudioSpeed.") + QString::fromLatin1(row(speed).valueName);
}

std::optional<AudioSpeed> audioSpeedFromString(const QString& valueName)
{
    for (const auto& entry : kSpeeds) {
        if (valueName == QLatin1String(entry.valueName)) {
            return entry.speed;
        }
    }
    return std::nullopt;
}

bool hasNext(AudioSpeed speed)
{
    return speed != AudioSpeed::speed_4;
}

bool hasPrevious(AudioSpeed speed)
{
    return speed != AudioSpeed::speed_1;
}

AudioSpeed nextSpeed(AudioSpeed speed)
{
    return hasNext(speed) ? static_cast<AudioSpeed>(static_cast<int>(speed) + 1) : speed;
}

AudioSpeed previousSpeed(AudioSpeed speed)
{
    return hasPrevious(speed) ? static_cast<AudioSpeed>(static_cast<int>(speed) - 1) : speed;
}

QString formattedSpeed(double factor)
{
    if (std::isfinite(factor) && factor == std::trunc(factor)) {
        return QString::number(static_cast<long long>(factor));
    }
    QString text = QString::number(factor, 'f', 2);
    if (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    return text;
}

} // namespace ondrel
