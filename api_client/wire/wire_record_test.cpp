// Builders (copy-on-write, build order and its errors), defaults, equality, hash and text form.
#include "api_client/src/model/create_label.h"
#include "api_client/src/model/inbox_notification_mark_as_read_dto.h"
#include "api_client/src/model/move_folder_payload.h"
#include "api_client/src/model/recent_channels_filter.h"
#include "api_client/wire/tests/test_schemas.h"
#include "api_client/wire/tests/wire_test_support.h"
#include "api_client/wire/value_semantics.h"

#include <QStringList>
#include <limits>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::wire::testing;

namespace {

CreateLabel sampleLabel(wire::Number sortOrder = 1)
{
    return *CreateLabel::make([&](CreateLabelBuilder& b) {
        b.nameValue("Inbox").behavior(LabelBehavior::persistent).type(LabelType::personal);
        b.sortOrder(sortOrder);
    });
}

const char* kMissingInnerId =
    "Tried to build class \"TestOuter\" but nested builder for field \"inner\" threw: Tried to "
    "construct class \"TestInner\" with null for non-nullable field \"id\".";

} // namespace

TEST(WireBuilder, ToBuilderThenBuildReturnsTheSameRecordAndChangesCopyOnce)
{
    const CreateLabel label = sampleLabel();
    EXPECT_TRUE(label.toBuilder().build()->isSameInstance(label));

    CreateLabelBuilder builder = label.toBuilder();
    EXPECT_TRUE(builder.holdsRecord());
    auto renamed = builder.nameValue("Later").build();
    ASSERT_TRUE(renamed);
    EXPECT_FALSE(renamed->isSameInstance(label));
    EXPECT_EQ(renamed->nameValue(), QStringLiteral("Later"));
    EXPECT_EQ(label.nameValue(), QStringLiteral("Inbox")); // the old record is untouched
    EXPECT_EQ(renamed->sortOrder(), label.sortOrder());
    // Building again without a change gives the record just built.
    EXPECT_TRUE(builder.build()->isSameInstance(*renamed));
    // Setting a field to the value it had gives a new, equal record with the same hash.
    auto same = label.toBuilder().nameValue("Inbox").build();
    EXPECT_FALSE(same->isSameInstance(label));
    EXPECT_EQ(*same, label);
    EXPECT_EQ(same->hash(), label.hash());
}

TEST(WireBuilder, NestedRecordsAreCopiedOnlyWhenTheirBuilderIsTouched)
{
    auto outer = wire::fromJson<TestOuter>(
        json(R"({"title":"t","inner":{"id":"i"},"items":[{"id":"a"}],"tags":["x"]})"));
    ASSERT_TRUE(outer);
    auto retitled = outer->toBuilder().title("u").build();
    ASSERT_TRUE(retitled);
    EXPECT_TRUE(retitled->inner().isSameInstance(outer->inner()));
    EXPECT_EQ(retitled->items().wireRef(), outer->items().wireRef());

    TestOuterBuilder builder = outer->toBuilder();
    builder.inner().note("n");
    builder.tags().add("y");
    auto changed = builder.build();
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->inner().note(), QStringLiteral("n"));
    EXPECT_EQ(changed->tags()->toVector(), (std::vector<QString>{u"x"_qs, u"y"_qs}));
    EXPECT_FALSE(outer->inner().note().has_value());
    EXPECT_EQ(outer->tags()->size(), 1);
}

TEST(WireBuilder, AFailingNestedBuilderWinsOverAnEarlierMissingField)
{
    TestOuterBuilder builder; // no title; inner taken through its accessor and left empty
    builder.inner();
    auto built = builder.build();
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().toString(), QString::fromUtf8(kMissingInnerId));

    // With the nested record fine, the missing plain field is reported.
    builder.inner().id("i");
    EXPECT_EQ(builder.build().error().toString(),
              QStringLiteral("Tried to construct class \"TestOuter\" with null for non-nullable "
                             "field \"title\"."));
    // A failed build left the slots as they were: completing them builds.
    builder.title("t");
    auto complete = builder.build();
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->inner().id(), QStringLiteral("i"));
    // A required nested record without required fields builds from an empty builder.
    EXPECT_TRUE(complete->summary().counts().isEmpty());
    // An optional nested record touched but left empty fails under its own field name.
    builder.extra();
    EXPECT_TRUE(builder.build().error().toString().startsWith(
        u"Tried to build class \"TestOuter\" but nested builder for field \"extra\" threw: "));
}

TEST(WireBuilder, ReadFailuresGainOneLayerPerLevel)
{
    EXPECT_EQ(readError<TestOuter>(R"({"inner":null})"),
              QStringLiteral("Deserializing to 'TestOuter' failed due to: ") +
                  QString::fromUtf8(kMissingInnerId));
    EXPECT_EQ(readError<TestOuter>(R"({"title":"t","inner":{"id":"i"},"items":[{"note":"x"}]})"),
              QStringLiteral("Deserializing to 'TestOuter' failed due to: Deserializing to "
                             "'List<TestInner>' failed due to: Deserializing to 'TestInner' failed "
                             "due to: Tried to construct class \"TestInner\" with null for "
                             "non-nullable field \"id\"."));
    // A required-may-be-null nested record stays unset and is written as null.
    EXPECT_EQ(roundTrip<TestOuter>(R"({"title":"t","inner":{"id":"i"}})"),
              R"({"title":"t","inner":{"id":"i"},"summary":{"counts":{},"top":[]},)"
              R"("maybe":null,"items":[]})");
}

TEST(WireDefaults, SurviveAbsentAndNullKeysAndYieldToPresentOnes)
{
    EXPECT_EQ(roundTrip<TestPaging>("{}"), R"({"skip":0,"limit":100,"direction":"newer"})");
    EXPECT_EQ(roundTrip<TestPaging>(R"({"limit":null,"skip":null,"cursor":null})"),
              R"({"skip":0,"limit":100,"direction":"newer"})");
    EXPECT_EQ(roundTrip<TestPaging>(R"({"limit":20,"direction":"sideways","cursor":"c"})"),
              R"({"skip":0,"limit":20,"direction":"unknown_default_open_api","cursor":"c"})");
    // A caller that clears a default builds without it.
    EXPECT_FALSE(TestPaging::make([](TestPagingBuilder& b) { b.limit(std::nullopt); }));

    // The factory of a record with a default: `includeDeleted` starts false.
    auto onlyLimit =
        RecentChannelsFilter::make([](RecentChannelsFilterBuilder& b) { b.limit(200.0); });
    EXPECT_EQ(onlyLimit->includeDeleted(), false);
    auto cleared = RecentChannelsFilter::make(
        [](RecentChannelsFilterBuilder& b) { b.includeDeleted(std::nullopt); });
    EXPECT_FALSE(cleared->includeDeleted().has_value());
    EXPECT_EQ(wire::toJson(*RecentChannelsFilter::make([](auto&) {}))->dump(),
              R"({"includeDeleted":false})");
    EXPECT_EQ(wire::toJson(*onlyLimit)->dump(), R"({"limit":200.0,"includeDeleted":false})");
}

TEST(WireEquality, NumbersCompareByValueAndCollectionsByTheirRules)
{
    EXPECT_EQ(sampleLabel(1), sampleLabel(1.0));
    EXPECT_EQ(sampleLabel(1).hash(), sampleLabel(1.0).hash());
    EXPECT_NE(sampleLabel(1), sampleLabel(1.5));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CreateLabel withNan = sampleLabel(nan);
    EXPECT_EQ(withNan, withNan); // the same instance, no field looked at
    EXPECT_NE(withNan, sampleLabel(nan));

    auto unsetOrder = sampleLabel().toBuilder().sortOrder(std::nullopt).build();
    EXPECT_NE(*unsetOrder, sampleLabel());

    auto summary = [](const char* text) { return *wire::fromJson<TestSummary>(json(text)); };
    // Maps: order of entries does not matter, to equality or to the hash. Lists: it does.
    EXPECT_EQ(summary(R"({"counts":{"a":1,"b":2}})"), summary(R"({"counts":{"b":2.0,"a":1}})"));
    EXPECT_EQ(summary(R"({"counts":{"a":1,"b":2}})").hash(),
              summary(R"({"counts":{"b":2.0,"a":1}})").hash());
    EXPECT_NE(summary(R"({"top":["a","b"]})"), summary(R"({"top":["b","a"]})"));

    // Date-times: the same instant in UTC and in local time are not equal.
    const DateTime utc = DateTime::fromMicrosecondsSinceEpoch(1'000'000, true);
    auto a = TestKinds::make([&](TestKindsBuilder& b) { b.at(utc); });
    auto b = TestKinds::make([&](TestKindsBuilder& b) { b.at(utc.toLocal()); });
    EXPECT_NE(*a, *b);
}

TEST(WireHash, FollowsTheTwentyNineBitCombination)
{
    auto dto = [](bool read) {
        return *InboxNotificationMarkAsReadDto::make(
            [&](InboxNotificationMarkAsReadDtoBuilder& b) { b.isRead(read); });
    };
    EXPECT_EQ(dto(true).hash(), 357361987u);
    EXPECT_EQ(dto(false).hash(), 196793886u);

    // An unset field contributes 2011, an empty list 0.
    auto unset = *TestOuter::make([](TestOuterBuilder& b) { b.title("t").inner().id("i"); });
    auto withTags = *unset.toBuilder().tags(wire::List<QString>{}).build();
    const auto hashWith = [&](std::uint32_t tags) {
        std::uint32_t h = 0;
        h = wire::hashCombine(h, wire::valueHash(QStringLiteral("t"), wire::typeOf<QString>));
        h = wire::hashCombine(h, unset.inner().hash());
        h = wire::hashCombine(h, unset.summary().hash());
        h = wire::hashCombine(h, wire::kUnsetHash); // extra
        h = wire::hashCombine(h, wire::kUnsetHash); // maybe
        h = wire::hashCombine(h, 0);                // items: empty
        h = wire::hashCombine(h, tags);
        return wire::hashFinish(h);
    };
    EXPECT_EQ(unset.hash(), hashWith(wire::kUnsetHash));
    EXPECT_EQ(withTags.hash(), hashWith(0));
    EXPECT_LT(unset.hash(), 1u << 29);
}

TEST(WireText, ListsSetFieldsWithNestedIndentation)
{
    auto minimal = CreateLabel::make([](CreateLabelBuilder& b) {
        b.nameValue("Inbox").behavior(LabelBehavior::removeOnListenStart).type(LabelType::system);
    });
    EXPECT_EQ(minimal->toString(), QStringLiteral("CreateLabel {\n"
                                                  "  nameValue=Inbox,\n"
                                                  "  behavior=removeOnListenStart,\n"
                                                  "  type=system,\n"
                                                  "}"));
    auto move = MoveFolderPayload::make([](auto&) {});
    EXPECT_EQ(move->toString(), QStringLiteral("MoveFolderPayload {\n}"));
    EXPECT_EQ(move->toBuilder().folderId("f1").build()->toString(),
              QStringLiteral("MoveFolderPayload {\n  folderId=f1,\n}"));

    auto outer = wire::fromJson<TestOuter>(json(
        R"({"title":"t","inner":{"id":"i"},"summary":{"counts":{"a":2.5}},"items":[{"id":"a"}]})"));
    const QString expected = QStringLiteral("TestOuter {\n"
                                            "  title=t,\n"
                                            "  inner=TestInner {\n"
                                            "    id=i,\n"
                                            "  },\n"
                                            "  summary=TestSummary {\n"
                                            "    counts={a: 2.5},\n"
                                            "    top=[],\n"
                                            "  },\n"
                                            "  items=[TestInner {\n"
                                            "    id=a,\n"
                                            "  }],\n"
                                            "}");
    EXPECT_EQ(outer->toString(), expected);
    EXPECT_EQ(outer->toString(), expected); // the indentation is back where it started
}
