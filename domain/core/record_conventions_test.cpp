// The record pattern every domain record follows, shown on a sample record: immutable value,
// defaulted equality, `copyWith` with `Wrapped` for clearable fields, and the JSON reading rules.
#include "domain/core/audio_speed.h"
#include "domain/core/json_utils.h"
#include "domain/core/shared_enums.h"
#include "domain/core/wrapped.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json::Json;

enum class SampleKind { voice, text };
constexpr EnumTable<SampleKind, 2> kSampleKinds{
    {{SampleKind::voice, "voice"}, {SampleKind::text, "text"}}};

struct SampleNote
{
    QString body = {};
    bool operator==(const SampleNote&) const = default;

    static Result<SampleNote> fromJson(const Json& value)
    {
        json::JsonReader r(value, QStringLiteral("SampleNote"));
        SampleNote note{.body = r.string("body")};
        return r.finish(std::move(note));
    }
};

struct SampleRecord
{
    QString id = {};
    std::optional<QString> title = {};
    qint64 count = 0;
    SampleKind kind = SampleKind::voice;
    std::optional<DateTime> createdAt = {};
    std::optional<SampleNote> note = {};
    QList<SampleNote> notes = {};

    struct Changes
    {
        std::optional<QString> id = {};
        std::optional<Wrapped<QString>> title = {};
        std::optional<qint64> count = {};
        std::optional<Wrapped<DateTime>> createdAt = {};
    };

    SampleRecord copyWith(const Changes& c) const
    {
        SampleRecord copy = *this;
        copy.id = pick(c.id, id);
        copy.title = pick(c.title, title);
        copy.count = pick(c.count, count);
        copy.createdAt = pick(c.createdAt, createdAt);
        return copy;
    }

    bool operator==(const SampleRecord&) const = default;

    Json toJson() const
    {
        Json out = json::object();
        json::put(out, "id", id);
        json::put(out, "title", title);
        json::put(out, "count", count);
        json::putEnum(out, "kind", kSampleKinds, kind);
        json::put(out, "createdAt", createdAt);
        return out;
    }

    static Result<SampleRecord> fromJson(const Json& value)
    {
        json::JsonReader r(value, QStringLiteral("SampleRecord"));
        SampleRecord record{
            .id = r.string("id"),
            .title = r.optString("title"),
            .count = r.optInteger("count").value_or(0),
            .kind = r.enumValue("kind", kSampleKinds),
            .createdAt = r.optDateTime("createdAt"),
            .note = r.optRecord<SampleNote>("note", &SampleNote::fromJson),
            .notes = r.recordList<SampleNote>("notes", &SampleNote::fromJson),
        };
        return r.finish(std::move(record));
    }
};

SampleRecord sample()
{
    return SampleRecord{.id = QStringLiteral("m1"),
                        .title = QStringLiteral("Standup"),
                        .count = 3,
                        .kind = SampleKind::text,
                        .createdAt =
                            DateTime::fromMicrosecondsSinceEpoch(1'704'164'645'123'456, true)};
}

TEST(RecordConventionsTest, CopyWithKeepsClearsAndSets)
{
    const SampleRecord original = sample();
    EXPECT_EQ(original.copyWith({}), original);

    const SampleRecord cleared = original.copyWith({.title = Wrapped<QString>{}});
    EXPECT_FALSE(cleared.title.has_value());
    EXPECT_EQ(cleared.count, original.count);

    const SampleRecord set =
        original.copyWith({.title = Wrapped<QString>{QStringLiteral("Retro")}, .count = 9});
    EXPECT_EQ(set.title, QStringLiteral("Retro"));
    EXPECT_EQ(set.count, 9);
    EXPECT_NE(set, original);
    EXPECT_EQ(original.title, QStringLiteral("Standup")) << "copyWith never changes the original";
}

TEST(RecordConventionsTest, JsonRoundTripKeepsMicrosecondsAndKeyOrder)
{
    const SampleRecord original = sample();
    const Json written = original.toJson();
    EXPECT_EQ(
        json::dump(written),
        R"({"id":"m1","title":"Standup","count":3,"kind":"text","createdAt":"2024-01-02T03:04:05.123456Z"})");
    const Result<SampleRecord> read = SampleRecord::fromJson(written);
    ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
    EXPECT_EQ(*read, original);

    const SampleRecord noTitle = original.copyWith({.title = Wrapped<QString>{}});
    EXPECT_TRUE(noTitle.toJson()["title"].is_null());
    EXPECT_EQ(SampleRecord::fromJson(noTitle.toJson()), noTitle);
}

TEST(RecordConventionsTest, ReadingRules)
{
    struct Row
    {
        const char* text;
        bool ok;
        const char* messagePart;
    };
    const Row rows[] = {
        {R"({"id":"a","kind":"voice"})", true, ""},
        {R"({"id":"a","kind":"voice","title":null,"count":null,"extra":{"x":1}})", true, ""},
        {R"({"id":"a","kind":"voice","count":2.9})", true, ""},
        {R"({"kind":"voice"})", false, "key \"id\" is missing"},
        {R"({"id":null,"kind":"voice"})", false, "key \"id\" is missing"},
        {R"({"id":7,"kind":"voice"})", false, "key \"id\" is not a string"},
        {R"({"id":"a","kind":"video"})", false, "unknown value \"video\""},
        {R"({"id":"a","kind":"voice","title":5})", false, "key \"title\" is not a string"},
        {R"({"id":"a","kind":"voice","count":"2"})", false, "key \"count\" is not a number"},
        {R"({"id":"a","kind":"voice","count":1e300})", false, "whole number in range"},
        {R"({"id":"a","kind":"voice","createdAt":"yesterday"})", false, "ISO 8601"},
        {R"({"id":"a","kind":"voice","note":{}})", false, "in \"note\""},
        {R"({"id":"a","kind":"voice","notes":[{"body":"x"},{"body":1}]})", false, "in \"notes\""},
        {R"({"id":"a","kind":"voice","notes":{"body":"x"}})", false, "is not a list"},
        {R"(["id"])", false, "not an object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const Result<Json> parsed = json::parse(QByteArray(row.text));
        ASSERT_TRUE(parsed.has_value());
        const Result<SampleRecord> read = SampleRecord::fromJson(*parsed);
        EXPECT_EQ(read.has_value(), row.ok);
        if (!row.ok && !read.has_value()) {
            EXPECT_TRUE(read.error().message.contains(QString::fromLatin1(row.messagePart)))
                << read.error().message.toStdString();
            EXPECT_EQ(read.error().type, OndrelErrorType::known);
        }
    }
    const Result<Json> truncated = json::parse(QByteArray(R"({"id":2.9)"));
    EXPECT_FALSE(truncated.has_value());
    EXPECT_EQ(
        SampleRecord::fromJson(*json::parse(R"({"id":"a","kind":"voice","count":2.9})"))->count, 2);
}

TEST(RecordConventionsTest, DeepNestingIsRefusedBeforeItIsBuilt)
{
    QByteArray deep(20'000, '[');
    deep.append(QByteArray(20'000, ']'));
    const Result<Json> parsed = json::parse(deep);
    ASSERT_FALSE(parsed.has_value());
    EXPECT_TRUE(parsed.error().message.contains("deeper than 64"));
    EXPECT_TRUE(json::parse(QByteArray(64, '[') + QByteArray(64, ']')).has_value());
}

TEST(SharedValuesTest, AudioSpeedStepsAndLabels)
{
    EXPECT_FALSE(hasPrevious(AudioSpeed::speed_1));
    EXPECT_TRUE(hasNext(AudioSpeed::speed_1));
    EXPECT_FALSE(hasNext(AudioSpeed::speed_4));
    EXPECT_EQ(nextSpeed(AudioSpeed::speed_175), AudioSpeed::speed_2);
    EXPECT_EQ(nextSpeed(AudioSpeed::speed_4), AudioSpeed::speed_4);
    EXPECT_EQ(previousSpeed(AudioSpeed::speed_1), AudioSpeed::speed_1);
    EXPECT_EQ(audioSpeedName(AudioSpeed::speed_125), "1.25");
    EXPECT_DOUBLE_EQ(audioSpeedValue(AudioSpeed::speed_350), 3.5);
    EXPECT_EQ(toString(AudioSpeed::speed_250), "AudioSpeed.speed_250");
    EXPECT_EQ(audioSpeedFromString(QStringLiteral("speed_3")), AudioSpeed::speed_3);

    const std::pair<double, const char*> rows[] = {{1.0, "1"},   {1.75, "1.75"}, {2.5, "2.5"},
                                                   {1.5, "1.5"}, {1.25, "1.25"}, {4.0, "4"}};
    for (const auto& [factor, text] : rows) {
        EXPECT_EQ(formattedSpeed(factor), text) << factor;
    }
}

TEST(SharedValuesTest, WorkspaceTypeCodes)
{
    EXPECT_EQ(typeCdFromServiceCode(QStringLiteral("standard")), TypeCd::standard);
    EXPECT_EQ(typeCdFromServiceCode(QStringLiteral("webcontact")), TypeCd::webContact);
    EXPECT_EQ(typeCdFromServiceCode(QStringLiteral("personallink")), TypeCd::personalLink);
    EXPECT_EQ(typeCdFromServiceCode(QStringLiteral("personalLink")), TypeCd::other);
    EXPECT_EQ(enumToText(kPlayTypeNames, PlayType::playbackPlayButton), "playbackPlayButton");
    EXPECT_EQ(enumFromText(kUserGoalNames, u"voiceMemos"), UserGoal::voiceMemos);
    EXPECT_FALSE(enumFromText(kDirectionNames, u"Older").has_value());
}

} // namespace
} // namespace ondrel
