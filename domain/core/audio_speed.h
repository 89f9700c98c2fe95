#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// Playback speed. The order is the stepping order of the speed control.
enum class AudioSpeed {
    speed_1,
    speed_125,
    speed_150,
    speed_175,
    speed_2,
    speed_225,
    speed_250,
    speed_3,
    speed_350,
    speed_4,
};

// The speed factor (1.0 ... 4.0).
double audioSpeedValue(AudioSpeed speed);
// The label text ("1", "1.25", ...).
QString audioSpeedName(AudioSpeed speed);
// "AudioSpeed.speed_125"-style value name, as stored and logged.
QString toString(AudioSpeed speed);
std::optional<AudioSpeed> audioSpeedFromString(const QString& valueName);

bool hasNext(AudioSpeed speed);
bool hasPrevious(AudioSpeed speed);
// The neighbours in stepping order; the ends stay where they are.
AudioSpeed nextSpeed(AudioSpeed speed);
AudioSpeed previousSpeed(AudioSpeed speed);

// A whole factor prints without decimals ("2"); otherwise two decimals with one trailing zero
// dropped ("1.5", "1.25").
QString formattedSpeed(double factor);

} // namespace ondrel
