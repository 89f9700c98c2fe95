#include "data/preferences/document_store/waveform_codec.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

std::optional<std::vector<double>> numbersOf(const nlohmann::ordered_json& list)
{
    std::vector<double> points;
    points.reserve(list.size());
    for (const auto& item : list) {
        if (!item.is_number()) {
            return std::nullopt;
        }
        points.push_back(item.get<double>());
    }
    return points;
}

} // namespace

std::vector<double> WaveformCodec::downsample(const std::vector<double>& points)
{
    if (points.size() <= kMaxPoints) {
        return points;
    }
    std::vector<double> sampled;
    sampled.reserve(kMaxPoints);
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < kMaxPoints; ++i) {
        sampled.push_back(points[i * n / kMaxPoints]);
    }
    return sampled;
}

QString WaveformCodec::encode(const std::vector<double>& points)
{
    QString text;
    if (points.empty()) {
        return text;
    }
    const std::vector<double> sampled = downsample(points);
    text.reserve(static_cast<qsizetype>(sampled.size()));
    for (double value : sampled) {
        // A value that is not a number draws as silence rather than poisoning the rounding.
        const double clamped = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
        const long level = std::lround(clamped * kLevels); // halves away from zero
        text.append(QLatin1Char(kDigits[level]));
    }
    return text;
}

std::vector<double> WaveformCodec::decode(const QString& text)
{
    std::vector<double> points;
    points.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (c >= u'a' && c <= u'z') {
            digit = c - u'a' + 10;
        } else if (c >= u'A' && c <= u'Z') {
            digit = c - u'A' + 10;
        }
        if (digit >= 0) {
            points.push_back(static_cast<double>(digit) / kLevels);
        }
    }
    return points;
}

std::optional<QString> WaveformCodec::encodeStored(const nlohmann::ordered_json& stored)
{
    if (!stored.is_array()) {
        return QString();
    }
    const auto points = numbersOf(stored);
    if (!points) {
        return std::nullopt;
    }
    return encode(*points);
}

std::optional<std::vector<double>> WaveformCodec::decodeStored(const nlohmann::ordered_json& stored)
{
    if (stored.is_string()) {
        return decode(QString::fromStdString(stored.get_ref<const std::string&>()));
    }
    if (stored.is_array()) {
        return numbersOf(stored);
    }
    return std::vector<double>{};
}

} // namespace ondrel
