// Reading and writing through the registry: presence, nulls, unknown members, enumerations,
// numbers, date-times, collections, one-of values and the failure texts.
#include "api_client/src/model/create_label.h"
#include "api_client/src/model/label.h"
#include "api_client/src/model/label_statistic.h"
#include "api_client/src/model/sub_folder.h"
#include "api_client/wire/tests/test_schemas.h"
#include "api_client/wire/tests/wire_test_support.h"

#include <cmath>
#include <ctime>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::wire::testing;

namespace {

const QString kMissingName = QStringLiteral(
    "Deserializing to 'CreateLabel' failed due to: Tried to construct class \"CreateLabel\" with "
    "null for non-nullable field \"nameValue\".");

} // namespace

TEST(WireRead, MissingAndNullRequiredFieldsFailAlikeNamingRecordAndField)
{
    EXPECT_EQ(readError<CreateLabel>(R"({"behavior":"persistent","type":"personal"})"),
              kMissingName);
    EXPECT_EQ(readError<CreateLabel>(R"({"name":null,"behavior":"persistent","type":"personal"})"),
              kMissingName);

    auto built = CreateLabel::make([](CreateLabelBuilder& b) {
        b.behavior(LabelBehavior::persistent).type(LabelType::personal);
    });
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().kind(), wire::WireError::Kind::missingField);
    EXPECT_EQ(built.error().toString(),
              QStringLiteral("Tried to construct class \"CreateLabel\" with null for non-nullable "
                             "field \"nameValue\"."));
}

TEST(WireRead, NullOptionalMembersAndUnknownMembersLeaveNoTrace)
{
    const auto plain = wire::fromJson<Label>(json(R"({"_id":"l1","name":"n","behavior":"persistent",
                                        "type":"personal","creator_guid":"u"})"));
    const auto noisy = wire::fromJson<Label>(json(R"({"_id":"l1","name":"n","space_guid":null,
        "image_url":null,"behavior":"persistent","extra":{"deep":[1,2]},"type":"personal",
        "creator_guid":"u","Name":"case matters"})"));
    ASSERT_TRUE(plain && noisy);
    EXPECT_FALSE(noisy->spaceGuid().has_value());
    EXPECT_FALSE(noisy->imageUrl().has_value());
    EXPECT_EQ(*noisy, *plain);
    EXPECT_EQ(
        wire::toJson(*noisy)->dump(),
        R"({"_id":"l1","name":"n","behavior":"persistent","type":"personal","creator_guid":"u"})");
}

TEST(WireWrite, MembersStandInSchemaOrderWithPresenceRules)
{
    auto full = CreateLabel::make([](CreateLabelBuilder& b) {
        b.sortOrder(1).automaticPlaylist(true).spaceGuid("s").type(LabelType::workspace);
        b.behavior(LabelBehavior::removeWhenHeard).nameValue("n");
    });
    ASSERT_TRUE(full);
    EXPECT_EQ(wire::toJson(*full)->dump(),
              R"({"name":"n","behavior":"removeWhenHeard","type":"workspace","space_guid":"s",)"
              R"("automatic_playlist":true,"sort_order":1})");
    auto minimal = full->toBuilder()
                       .spaceGuid(std::nullopt)
                       .automaticPlaylist(std::nullopt)
                       .sortOrder(std::nullopt)
                       .build();
    EXPECT_EQ(wire::toJson(*minimal)->dump(),
              R"({"name":"n","behavior":"removeWhenHeard","type":"workspace"})");

    // Read out of order, written back in schema order; required-may-be-null written as null.
    EXPECT_EQ(roundTrip<LabelStatistic>(
                  R"({"total_messages":4,"zzz":1,"notified_messages":2,"label_id":"l"})"),
              R"({"label_id":"l","notified_messages":2,"total_messages":4,)"
              R"("oldest_notified_message_id":null})");
}

TEST(WireEnum, ReadingNeverFailsAndFallsBack)
{
    struct Case
    {
        const char* member;
        LabelType expected;
    };
    const Case cases[] = {
        {R"("system")", LabelType::system},
        {R"("reaction")", LabelType::reaction},
        {R"("team")", LabelType::unknownDefaultOpenApi},
        {R"("")", LabelType::unknownDefaultOpenApi},
        {R"("SYSTEM")", LabelType::unknownDefaultOpenApi},
        {R"(3)", LabelType::unknownDefaultOpenApi},
        {R"({"a":1})", LabelType::unknownDefaultOpenApi},
        {R"("unknown_default_open_api")", LabelType::unknownDefaultOpenApi},
        {R"("unknownDefaultOpenApi")", LabelType::unknownDefaultOpenApi},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string(R"({"name":"n","behavior":"persistent","type":)") + c.member + "}";
        auto label = wire::fromJson<CreateLabel>(json(text.c_str()));
        ASSERT_TRUE(label) << c.member;
        EXPECT_EQ(label->type(), c.expected) << c.member;
    }
    auto fallback = CreateLabel::make([](CreateLabelBuilder& b) {
        b.nameValue("n").behavior(LabelBehavior::persistent).type(LabelType::unknownDefaultOpenApi);
    });
    EXPECT_EQ(wire::toJson(*fallback)->at("type"), "unknown_default_open_api");

    // Camel-case wire texts read as themselves; the snake-case spelling is outside the table.
    EXPECT_EQ(wire::fromWireText<LabelBehavior>(QStringLiteral("removeWhenHeard")),
              LabelBehavior::removeWhenHeard);
    EXPECT_EQ(wire::fromWireText<LabelBehavior>(QStringLiteral("remove_when_heard")),
              LabelBehavior::unknownDefaultOpenApi);
    // A value name sent in place of its wire text reads as that constant.
    EXPECT_EQ(wire::fromWireText<TestKeywordEnum>(QStringLiteral("toolCall")),
              TestKeywordEnum::toolCall);
    EXPECT_EQ(wire::wireTextOf(TestKeywordEnum::toolCall), QStringLiteral("tool_call"));
    // A keyword constant prints its value name without the trailing underscore.
    EXPECT_EQ(wire::nameOf(TestKeywordEnum::private_), QStringLiteral("private"));
    EXPECT_EQ(wire::valueOf<TestKeywordEnum>(u"private"), TestKeywordEnum::private_);
    EXPECT_EQ(wire::valueOf<TestKeywordEnum>(u"tool_call"), TestKeywordEnum::unknownDefaultOpenApi);
    EXPECT_EQ(wire::wireTextOf(TestNumericEnum::unknownDefaultOpenApi), QStringLiteral("11184809"));
    EXPECT_EQ(wire::fromWireText<TestNumericEnum>(QStringLiteral("2")), TestNumericEnum::n2);
}

TEST(WireNumber, KeepsTheFormReceivedAndTheThreeSpecialStrings)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"2", "2"},        {"2.5", "2.5"},         {"2.0", "2.0"},         {"-7", "-7"},
        {"1e3", "1000.0"}, {"\"NaN\"", "\"NaN\""}, {"\"INF\"", "\"INF\""}, {"\"-INF\"", "\"-INF\""},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("{\"name\":\"n\",\"behavior\":\"persistent\",\"type\":"
                                             "\"personal\",\"sort_order\":") +
                                 c.in + "}";
        auto label = wire::fromJson<CreateLabel>(json(text.c_str()));
        ASSERT_TRUE(label) << c.in;
        EXPECT_EQ(wire::toJson(*label)->at("sort_order").dump(), c.out) << c.in;
    }
    auto two = wire::fromJson<CreateLabel>(
        json(R"({"name":"n","behavior":"persistent","type":"personal","sort_order":2})"));
    EXPECT_TRUE(two->sortOrder()->isInteger());
    auto nan = wire::fromJson<CreateLabel>(
        json(R"({"name":"n","behavior":"persistent","type":"personal","sort_order":"NaN"})"));
    EXPECT_TRUE(nan->sortOrder()->isNaN());
    EXPECT_EQ(nan->sortOrder()->toInteger(), 0); // never undefined
    EXPECT_EQ(wire::Number(1e300).toInteger(), std::numeric_limits<qint64>::max());

    // Integer fields take integers only; real fields turn an integer into the equal real.
    EXPECT_TRUE(readError<TestKinds>(R"({"count":5.0})").contains(u"expected an integer"));
    EXPECT_TRUE(readError<TestKinds>(R"({"count":"5"})").contains(u"expected an integer"));
    EXPECT_EQ(roundTrip<TestKinds>(R"({"count":5,"ratio":2})"), R"({"count":5,"ratio":2.0})");
    EXPECT_TRUE(readError<TestKinds>(R"({"amount":"12"})").contains(u"expected a number"));
    EXPECT_EQ(readError<CreateLabel>(R"({"name":5,"behavior":"persistent","type":"personal"})"),
              QStringLiteral("Deserializing to 'CreateLabel' failed due to: Deserializing to "
                             "'String' failed due to: expected a string but got an integer"));
}

class WireDateTime : public ::testing::Test
{
protected:
    // A zone east of UTC, so a local-to-UTC mistake cannot hide behind a UTC machine.
    void SetUp() override
    {
        m_oldTz = qgetenv("TZ");
        qputenv("TZ", "Asia/Kolkata");
        tzset();
    }
    void TearDown() override
    {
        if (m_oldTz.isEmpty()) {
            qunsetenv("TZ");
        } else {
            qputenv("TZ", m_oldTz);
        }
        tzset();
    }
    QByteArray m_oldTz;
};

TEST_F(WireDateTime, OffsetsAndLocalTextsAreHeldInUtcAndWrittenWithZ)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"2024-03-05T16:07:09+02:00", "2024-03-05T14:07:09.000Z"},
        {"2024-03-05T14:07:09.250Z", "2024-03-05T14:07:09.250Z"},
        {"2024-03-05T14:07:09.250003Z", "2024-03-05T14:07:09.250003Z"},
        {"2024-03-05T10:00:00", "2024-03-05T04:30:00.000Z"}, // local (+05:30) to UTC
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"at":")") + c.in + R"("})";
        auto kinds = wire::fromJson<TestKinds>(json(text.c_str()));
        ASSERT_TRUE(kinds) << c.in;
        EXPECT_TRUE(kinds->at()->isUtc());
        EXPECT_EQ(wire::toJson(*kinds)->at("at"), c.out) << c.in;
    }
    EXPECT_EQ(readError<TestKinds>(R"({"at":"yesterday"})"), QStringLiteral("Invalid date format"));
    EXPECT_TRUE(readError<TestKinds>(R"({"at":12})").contains(u"expected a string"));
}

TEST_F(WireDateTime, ALocalDateTimeIsRefusedOnWrite)
{
    const DateTime local = DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000, false);
    auto kinds = TestKinds::make([&](TestKindsBuilder& b) { b.at(local); });
    ASSERT_TRUE(kinds);
    auto written = wire::toJson(*kinds);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind(), wire::WireError::Kind::invalidArgument);
    EXPECT_EQ(written.error().subject(), QStringLiteral("dateTime"));
    EXPECT_EQ(written.error().toString(),
              QStringLiteral("Invalid argument (dateTime): Must be in utc for serialization."));
}

TEST_F(WireDateTime, DatesTakeTheCalendarFieldsAsTheTextMeansThem)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"2024-03-05", "2024-03-05"},
        {"2024-03-05T23:30:00-05:00", "2024-03-06"},
        {"2024-03-05T00:10:00", "2024-03-05"}, // zone-less: never shifted through local time
        {"0987-01-02", "987-01-02"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"day":")") + c.in + R"("})";
        EXPECT_EQ(roundTrip<TestKinds>(text.c_str()), std::string(R"({"day":")") + c.out + R"("})")
            << c.in;
    }
    EXPECT_EQ((wire::Date{987, 1, 2}.toString()), QStringLiteral("987-01-02"));
    EXPECT_LT((wire::Date{2024, 3, 5}), (wire::Date{2024, 4, 1}));
}

TEST(WireCollections, NullsInListsAndMapsFollowTheItemType)
{
    // A map keeps its null members where the values may be null; a list may hold nulls only
    // where its items may be null.
    EXPECT_EQ(roundTrip<TestKinds>(R"({"loose":{"a":null,"b":[{"x":1}]},"gaps":["a",null]})"),
              R"({"loose":{"a":null,"b":[{"x":1}]},"gaps":["a",null]})");
    EXPECT_EQ(readError<TestSummary>(R"({"top":["a",null]})"),
              QStringLiteral("Deserializing to 'TestSummary' failed due to: Deserializing to "
                             "'List<String>' failed due to: null item in a list whose items may "
                             "not be null"));
    EXPECT_TRUE(
        readError<TestSummary>(R"({"counts":{"a":null}})").contains(u"null value in a map"));
    // An empty answer list reads as an empty list; items keep their order.
    auto empty = wire::fromJson<wire::List<LabelStatistic>>(json("[]"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
    auto two = wire::fromJson<wire::List<QString>>(json(R"(["b","a"])"));
    EXPECT_EQ(two->toVector(), (std::vector<QString>{u"b"_qs, u"a"_qs}));
}

TEST(WireOneOf, ExactlyOneAlternativeMustMatch)
{
    auto text = wire::fromJson<TestKinds>(json(R"({"either":"x"})"));
    auto number = wire::fromJson<TestKinds>(json(R"({"either":5})"));
    ASSERT_TRUE(text && number);
    EXPECT_EQ(text->either()->index(), 0);
    EXPECT_EQ(text->either()->get<0>(), QStringLiteral("x"));
    EXPECT_EQ(number->either()->index(), 1);
    EXPECT_EQ(number->either()->get<1>(), 5);
    EXPECT_EQ(wire::toJson(*number)->dump(), R"({"either":5})");
    EXPECT_TRUE(readError<TestKinds>(R"({"either":true})")
                    .endsWith(u"no alternative of OneOf<String, int> matches"));
}

TEST(WireJsonValue, IsHeldAsReceivedAndHostileNestingFailsCleanly)
{
    EXPECT_EQ(roundTrip<TestKinds>(R"({"raw":[{"b":1,"a":null},2.0,"x"]})"),
              R"({"raw":[{"b":1,"a":null},2.0,"x"]})");
    std::string deep(500, '[');
    deep += std::string(500, ']');
    const std::string text = R"({"raw":)" + deep + "}";
    auto kinds = wire::fromJson<TestKinds>(Json::parse(text));
    ASSERT_FALSE(kinds);
    EXPECT_TRUE(kinds.error().toString().endsWith(u"JSON nested too deeply"));
}

TEST(WireRead, SubFolderDefaultsListsAndEnumsBehaveAsDeclared)
{
    // Totals default to 0 and are written; an absent list stays unwritten; an unknown type is
    // the fallback and is written back as such.
    EXPECT_EQ(
        roundTrip<SubFolder>(R"({"id":"f","name":"n","creator_id":"c","type":"folder",
        "workspace_id":"w","created_at":"2024-01-02T03:04:05Z","last_updated_at":"2024-01-02T03:04:05Z",
        "message_ids":[],"deleted_at":null})"),
        R"({"id":"f","name":"n","creator_id":"c","message_ids":[],)"
        R"("total_nested_folders_count":0,"total_nested_messages_count":0,)"
        R"("type":"unknown_default_open_api","workspace_id":"w",)"
        R"("created_at":"2024-01-02T03:04:05.000Z","last_updated_at":"2024-01-02T03:04:05.000Z"})");
}
