// The second family's codec rules, one table per direction, over a test object that has a field
// of every kind.
#include "second_api_client/transfer/transfer.h"

#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using Json = nlohmann::ordered_json;

namespace codec_test {

#define ONDREL_TRANSFER_VALUES_Colour(V)                                                           \
    V(red, "red") V(darkBlue, "dark-blue") V(private_, "PRIVATE")
ONDREL_TRANSFER_ENUM(Colour)
ONDREL_TRANSFER_ENUM_DEFINE(Colour)

#define ONDREL_TRANSFER_FIELDS_Point(F)                                                            \
    F(double, x, "x", required)                                                                    \
    F(double, y, "y", required)
ONDREL_TRANSFER_OBJECT(Point)
ONDREL_TRANSFER_OBJECT_DEFINE(Point)

#define ONDREL_TRANSFER_FIELDS_Sample(F)                                                           \
    F(QString, id, "_id", required)                                                                \
    F(QString, label, "label", optional)                                                           \
    F(bool, flag, "flag", always, false)                                                           \
    F(double, size, "size", optional)                                                              \
    F(DateTime, at, "at", optional)                                                                \
    F(Colour, colour, "colour", always)                                                            \
    F(Colour, shade, "shade", always, Colour::red)                                                 \
    F(transfer::List<QString>, tags, "tags", always)                                               \
    F(transfer::List<Colour>, colours, "colours", always)                                          \
    F(transfer::List<Point>, points, "points", always)                                             \
    F(transfer::Map<double>, counts, "counts", always)                                             \
    F(transfer::Map<wire::JsonValue>, anything, "anything", always)                                \
    F(Point, origin, "origin", optional)                                                           \
    F(wire::JsonValue, extra, "extra", optional)                                                   \
    F(QString, never, "never", alwaysNull)
ONDREL_TRANSFER_OBJECT(Sample)
ONDREL_TRANSFER_OBJECT_DEFINE(Sample)

// Objects may hold themselves to any depth.
#define ONDREL_TRANSFER_FIELDS_Node(F) F(transfer::List<Node>, children, "children", always)
ONDREL_TRANSFER_OBJECT(Node)
ONDREL_TRANSFER_OBJECT_DEFINE(Node)

} // namespace codec_test

using namespace codec_test;

namespace {

Json parse(const char* text)
{
    return Json::parse(text);
}

wire::WireResult<Sample> read(const char* text)
{
    return Sample::fromJson(parse(text));
}

QString utcIso(const Sample& sample)
{
    return sample.at() ? sample.at()->toIso8601String() : QStringLiteral("null");
}

} // namespace

TEST(TransferCodec, ReadsEachKindByItsRule)
{
    struct Case
    {
        const char* name;
        const char* json;
        std::function<void(const Sample&)> check;
    };
    const Case cases[] = {
        {"missing optionals, lists, maps and enumerations", R"({"_id":"a"})",
         [](const Sample& s) {
             EXPECT_EQ(s.id(), u"a");
             EXPECT_FALSE(s.label());
             EXPECT_FALSE(s.flag());
             EXPECT_FALSE(s.size());
             EXPECT_FALSE(s.at());
             EXPECT_EQ(s.colour(), Colour::swaggerGeneratedUnknown);
             EXPECT_EQ(s.shade(), Colour::red);
             EXPECT_TRUE(s.tags().isEmpty());
             EXPECT_TRUE(s.points().isEmpty());
             EXPECT_TRUE(s.counts().isEmpty());
             EXPECT_FALSE(s.origin());
             EXPECT_FALSE(s.extra());
         }},
        {"null reads as missing",
         R"({"_id":"a","label":null,"flag":null,"size":null,"tags":null,"counts":null,"origin":null,"colour":null,"shade":null})",
         [](const Sample& s) {
             EXPECT_FALSE(s.label());
             EXPECT_FALSE(s.flag());
             EXPECT_TRUE(s.tags().isEmpty());
             EXPECT_TRUE(s.counts().isEmpty());
             EXPECT_EQ(s.colour(), Colour::swaggerGeneratedUnknown);
             EXPECT_EQ(s.shade(), Colour::red);
         }},
        {"an integer is held as a real", R"({"_id":"a","size":5})",
         [](const Sample& s) { EXPECT_EQ(*s.size(), 5.0); }},
        {"a fraction stays", R"({"_id":"a","size":2.75})",
         [](const Sample& s) { EXPECT_EQ(*s.size(), 2.75); }},
        {"enumerations ignore case", R"({"_id":"a","colour":"DARK-Blue","shade":"private"})",
         [](const Sample& s) {
             EXPECT_EQ(s.colour(), Colour::darkBlue);
             EXPECT_EQ(s.shade(), Colour::private_);
         }},
        {"an unknown text is unknown even where a default is declared",
         R"({"_id":"a","colour":"purple","shade":"purple"})",
         [](const Sample& s) {
             EXPECT_EQ(s.colour(), Colour::swaggerGeneratedUnknown);
             EXPECT_EQ(s.shade(), Colour::swaggerGeneratedUnknown);
         }},
        {"a value that is not text gives the default", R"({"_id":"a","colour":3,"shade":true})",
         [](const Sample& s) {
             EXPECT_EQ(s.colour(), Colour::swaggerGeneratedUnknown);
             EXPECT_EQ(s.shade(), Colour::red);
         }},
        {"list of enumerations: each element by its text form",
         R"({"_id":"a","colours":["RED",5,null,"Private",true]})",
         [](const Sample& s) {
             EXPECT_EQ(s.colours().toVector(),
                       (std::vector<Colour>{Colour::red, Colour::swaggerGeneratedUnknown,
                                            Colour::swaggerGeneratedUnknown, Colour::private_,
                                            Colour::swaggerGeneratedUnknown}));
         }},
        {"map keys keep their order", R"({"_id":"a","counts":{"b":2,"a":1.5}})",
         [](const Sample& s) {
             EXPECT_EQ(s.counts().keys(), (QStringList{u"b"_qs, u"a"_qs}));
             EXPECT_EQ(*s.counts().value(u"a"_qs), 1.5);
         }},
        {"nested objects and lists of them",
         R"({"_id":"a","origin":{"x":1,"y":2},"points":[{"y":4,"x":3}]})",
         [](const Sample& s) {
             EXPECT_EQ(s.origin()->y(), 2.0);
             EXPECT_EQ(s.points().at(0).x(), 3.0);
         }},
        {"UTC with Z", R"({"_id":"a","at":"2024-05-01T10:00:00Z"})",
         [](const Sample& s) { EXPECT_EQ(utcIso(s), u"2024-05-01T10:00:00.000Z"); }},
        {"an offset is moved to UTC", R"({"_id":"a","at":"2024-05-01T12:00:00+02:00"})",
         [](const Sample& s) { EXPECT_EQ(utcIso(s), u"2024-05-01T10:00:00.000Z"); }},
        {"basic form, space and comma fraction", R"({"_id":"a","at":"20240501 103000,25-0130"})",
         [](const Sample& s) { EXPECT_EQ(utcIso(s), u"2024-05-01T12:00:00.250Z"); }},
        {"no zone is local time", R"({"_id":"a","at":"2024-05-01T10:00:00.123456"})",
         [](const Sample& s) {
             ASSERT_TRUE(s.at());
             EXPECT_FALSE(s.at()->isUtc());
             EXPECT_EQ(s.at()->toIso8601String(), u"2024-05-01T10:00:00.123456");
         }},
        {"any JSON value is kept as it came", R"({"_id":"a","extra":{"z":1,"a":[1,null]}})",
         [](const Sample& s) { EXPECT_EQ(s.extra()->get().dump(), R"({"z":1,"a":[1,null]})"); }},
        {"keys are matched exactly; others are ignored", R"({"_id":"a","LABEL":"x","other":1})",
         [](const Sample& s) { EXPECT_FALSE(s.label()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = read(c.json);
        ASSERT_TRUE(sample) << sample.error().toString().toStdString();
        c.check(*sample);
    }
}

TEST(TransferCodec, AValueOfTheWrongKindFailsTheWholeRead)
{
    const char* cases[] = {
        R"({})",
        R"({"_id":null})",
        R"({"_id":5})",
        R"({"_id":"a","label":7})",
        R"({"_id":"a","size":"5"})",
        R"({"_id":"a","size":true})",
        R"({"_id":"a","flag":"true"})",
        R"({"_id":"a","at":5})",
        R"({"_id":"a","tags":"x"})",
        R"({"_id":"a","tags":["x",null]})",
        R"({"_id":"a","tags":[1]})",
        R"({"_id":"a","points":[null]})",
        R"({"_id":"a","points":[{"x":1}]})",
        R"({"_id":"a","counts":{"a":"1"}})",
        R"({"_id":"a","counts":{"a":null}})",
        R"({"_id":"a","anything":{"a":null}})",
        R"({"_id":"a","origin":"x"})",
        R"({"_id":"a","origin":{}})",
        R"(["not","an","object"])",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        auto sample = read(json);
        ASSERT_FALSE(sample);
        EXPECT_EQ(sample.error().kind(), wire::WireError::Kind::type);
    }
    auto badDate = read(R"({"_id":"a","at":"yesterday"})");
    ASSERT_FALSE(badDate);
    EXPECT_EQ(badDate.error().kind(), wire::WireError::Kind::format);
    EXPECT_TRUE(badDate.error().toString().contains(u"Sample \"at\""));
}

TEST(TransferCodec, WritesEveryKeyInTableOrderWithNulls)
{
    auto minimal = read(R"({"_id":"a"})");
    ASSERT_TRUE(minimal);
    auto json = minimal->toJson();
    ASSERT_TRUE(json);
    EXPECT_EQ(json->dump(),
              R"({"_id":"a","label":null,"flag":false,"size":null,"at":null,"colour":null,)"
              R"("shade":"red","tags":[],"colours":[],"points":[],"counts":{},"anything":{},)"
              R"("origin":null,"extra":null,"never":null})");

    auto full =
        read(R"({"never":"n","extra":[1,null],"origin":{"y":2,"x":1},)"
             R"("anything":{"k":{"a":null}},"counts":{"b":2,"a":1},"points":[{"x":3,"y":4}],)"
             R"("colours":["dark-BLUE","RED"],"tags":["t"],"shade":"PRIVATE","colour":"Red",)"
             R"("at":"2024-05-01T12:00:00.5+02:00","size":3,"flag":true,"label":"l","_id":"a"})");
    ASSERT_TRUE(full) << full.error().toString().toStdString();
    auto written = full->toJson();
    ASSERT_TRUE(written);
    EXPECT_EQ(
        written->dump(),
        R"({"_id":"a","label":"l","flag":true,"size":3.0,"at":"2024-05-01T10:00:00.500Z",)"
        R"("colour":"red","shade":"PRIVATE","tags":["t"],"colours":["dark-blue","red"],)"
        R"("points":[{"x":3.0,"y":4.0}],"counts":{"b":2.0,"a":1.0},"anything":{"k":{"a":null}},)"
        R"("origin":{"x":1.0,"y":2.0},"extra":[1,null],"never":null})");

    // What is written reads back as the same object.
    auto again = Sample::fromJson(*written);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *full);
    EXPECT_EQ(again->hash(), full->hash());
}

TEST(TransferCodec, DateTimesKeepTheirZoneKindOnTheWayOut)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"2024-05-01T10:00:00Z", "2024-05-01T10:00:00.000Z"},
        {"2024-05-01T12:00:00+02:00", "2024-05-01T10:00:00.000Z"},
        {"2024-05-01T10:00:00.123456Z", "2024-05-01T10:00:00.123456Z"},
        {"2024-05-01T10:00:00.1234567Z", "2024-05-01T10:00:00.123456Z"},
        {"2024-05-01T10:00:00", "2024-05-01T10:00:00.000"},
        {"2024-05-01", "2024-05-01T00:00:00.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        auto sample = Sample::fromJson(Json{{"_id", "a"}, {"at", c.in}});
        ASSERT_TRUE(sample);
        EXPECT_EQ((*sample->toJson())["at"], c.out);
    }
}

TEST(TransferCodec, WritingRefusesWhatHasNoWireForm)
{
    auto notFinite = Sample::make(
        [](SampleBuilder& b) { b.id(u"a"_qs).size(std::numeric_limits<double>::quiet_NaN()); });
    ASSERT_TRUE(notFinite);
    EXPECT_FALSE(notFinite->toJson());
    auto infinite = Sample::make(
        [](SampleBuilder& b) { b.id(u"a"_qs).size(std::numeric_limits<double>::infinity()); });
    EXPECT_FALSE(infinite->toJson());

    // An unknown value alone is written as null; inside a list of enumerations it has no form.
    auto unknownInList = read(R"({"_id":"a","colours":["red","purple"]})");
    ASSERT_TRUE(unknownInList);
    auto refused = unknownInList->toJson();
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().toString().contains(u"swaggerGeneratedUnknown"));

    // A field that is always sent as null stays null whatever it holds.
    auto never = Sample::make([](SampleBuilder& b) { b.id(u"a"_qs).never(u"set"_qs); });
    EXPECT_TRUE((*never->toJson())["never"].is_null());
}

TEST(TransferCodec, NestingIsBoundedSoHostileInputCannotExhaustTheStack)
{
    Json nested = Json::object();
    for (int i = 0; i < transfer::kMaxReadDepth / 2 - 1; ++i) {
        nested = Json{{"children", Json::array({nested})}};
    }
    EXPECT_TRUE(Node::fromJson(nested));
    for (int i = 0; i < transfer::kMaxReadDepth; ++i) {
        nested = Json{{"children", Json::array({nested})}};
    }
    auto tooDeep = Node::fromJson(nested);
    ASSERT_FALSE(tooDeep);
    EXPECT_TRUE(tooDeep.error().toString().contains(u"nested too deeply"));

    // A JSON value is held as received, so its own depth counts as well.
    std::string deep(500, '[');
    deep += std::string(500, ']');
    auto deepExtra = Sample::fromJson(Json{{"_id", "a"}, {"extra", Json::parse(deep)}});
    ASSERT_FALSE(deepExtra);
    EXPECT_EQ(deepExtra.error().toString(), u"Sample \"extra\": JSON nested too deeply");
}
