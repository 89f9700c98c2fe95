#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace ondrel {

// The compact form of a voice message's waveform: at most 96 points, each one lower-case base-36
// digit of its level (0 to 35, standing for level / 35). A stored waveform costs at most 96
// characters whatever the recording's length; a point loses at most 1/70 of precision.
class WaveformCodec
{
public:
    static constexpr std::size_t kMaxPoints = 96;
    static constexpr int kLevels = 35;

    // A list of 96 points or fewer is answered as it is; a longer one of n points gives exactly
    // 96: point i is the input point at index floor(i * n / 96).
    static std::vector<double> downsample(const std::vector<double>& points);
    // Downsampled, each value clamped to 0..1 and rounded (halves away from zero) to a level.
    static QString encode(const std::vector<double>& points);
    // One point per base-36 digit (upper-case letters read as lower-case); other characters are
    // skipped. No downsampling on reading.
    static std::vector<double> decode(const QString& text);

    // A stored waveform, either form: a list of numbers gives its compact text; any other value
    // gives the empty text. Nothing when the list holds something other than numbers.
    static std::optional<QString> encodeStored(const nlohmann::ordered_json& stored);
    // A text gives its points; a list of numbers gives them as reals; anything else gives an empty
    // list. Nothing when the list holds something other than numbers.
    static std::optional<std::vector<double>> decodeStored(const nlohmann::ordered_json& stored);
};

} // namespace ondrel
