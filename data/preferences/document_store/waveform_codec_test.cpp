#include "data/preferences/document_store/waveform_codec.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>

namespace ondrel {
namespace {

using Json = nlohmann::ordered_json;

std::vector<double> ramp(std::size_t n)
{
    std::vector<double> points(n);
    for (std::size_t i = 0; i < n; ++i) {
        points[i] = static_cast<double>(i);
    }
    return points;
}

TEST(WaveformCodec, EncodesAndDecodesTheDocumentedCases)
{
    struct Case
    {
        std::vector<double> points;
        QString text;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{0.0, 0.5, 1.0}, "0iz"},         // 17.5 rounds up to 18: "i"
        {{-0.2, 1.7}, "0z"},              // clamped first
        {{1.0 / 70.0, 3.0 / 70.0}, "12"}, // halves away from zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WaveformCodec::encode(c.points), c.text);
    }
    EXPECT_THAT(WaveformCodec::decode("0iz"), ::testing::ElementsAre(0.0, 18.0 / 35.0, 1.0));
    EXPECT_THAT(WaveformCodec::decode("A!"), ::testing::ElementsAre(10.0 / 35.0));
    EXPECT_TRUE(WaveformCodec::decode("").empty());
}

TEST(WaveformCodec, DownsamplesToNinetySixPoints)
{
    const std::vector<double> kept = WaveformCodec::downsample(ramp(100));
    ASSERT_EQ(kept.size(), 96u);
    std::vector<double> missing;
    for (double i : ramp(100)) {
        if (std::find(kept.begin(), kept.end(), i) == kept.end()) {
            missing.push_back(i);
        }
    }
    EXPECT_THAT(missing, ::testing::ElementsAre(24, 49, 74, 99));
    EXPECT_EQ(WaveformCodec::encode(std::vector<double>(200, 0.5)).size(), 96);
    EXPECT_EQ(WaveformCodec::encode(std::vector<double>(96, 0.5)).size(), 96);
    EXPECT_EQ(WaveformCodec::encode(std::vector<double>(95, 0.5)).size(), 95);
}

// Every point of a random waveform comes back within 1/70 of the value it was sampled from.
TEST(WaveformCodec, RoundTripStaysWithinOneSeventiethPerPoint)
{
    std::mt19937 random(20240601);
    std::uniform_real_distribution<double> level(0.0, 1.0);
    std::uniform_int_distribution<std::size_t> length(1, 400);
    for (int round = 0; round < 500; ++round) {
        std::vector<double> points(length(random));
        for (double& p : points) {
            p = level(random);
        }
        const QString text = WaveformCodec::encode(points);
        ASSERT_LE(text.size(), 96);
        const std::vector<double> sampled = WaveformCodec::downsample(points);
        const std::vector<double> decoded = WaveformCodec::decode(text);
        ASSERT_EQ(decoded.size(), sampled.size());
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            ASSERT_LE(std::abs(decoded[i] - sampled[i]), 1.0 / 70.0 + 1e-12)
                << "round " << round << " point " << i;
        }
    }
}

TEST(WaveformCodec, StoredFormsEitherWay)
{
    EXPECT_EQ(WaveformCodec::encodeStored(Json::array({0.0, 1})), QString("0z"));
    EXPECT_EQ(WaveformCodec::encodeStored(Json("0z")), QString());
    EXPECT_EQ(WaveformCodec::encodeStored(Json::array({0.0, "x"})), std::nullopt);

    EXPECT_THAT(*WaveformCodec::decodeStored(Json::array({1, 0.5})),
                ::testing::ElementsAre(1.0, 0.5));
    EXPECT_THAT(*WaveformCodec::decodeStored(Json("0z")), ::testing::ElementsAre(0.0, 1.0));
    EXPECT_TRUE(WaveformCodec::decodeStored(Json(3))->empty());
    EXPECT_TRUE(WaveformCodec::decodeStored(Json())->empty());
    EXPECT_EQ(WaveformCodec::decodeStored(Json::array({1, nullptr})), std::nullopt);
}

} // namespace
} // namespace ondrel
