// Reading straight from JSON text and writing straight to it: the same records, bytes and
// failures as the tree walk, linear time on objects with many keys, and the limits of the text
// path (malformed text, nesting).
#include "api_client/src/model/create_label.h"
#include "api_client/src/model/label_type.h"
#include "api_client/wire/json_codec.h"
#include "api_client/wire/record_schema.h"
#include "api_client/wire/tests/test_schemas.h"
#include "api_client/wire/tests/wire_test_support.h"

#include <limits>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::wire::testing;

namespace {

std::string withManyKeys(int keys, const char* tail)
{
    std::string text = R"({"counts":{)";
    for (int i = 0; i < keys; ++i) {
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + tail + "}}";
}

} // namespace

TEST(WireTextRead, AgreesWithTheTreeOnRecordsNullsDuplicatesAndUnknownMembers)
{
    // roundTrip and readError read each text both ways and compare.
    EXPECT_EQ(
        roundTrip<TestOuter>(R"({"title":"t","zzz":[[{"a":[1,{"b":null}]}]],"inner":{"id":"i"},)"
                             R"("summary":{"counts":{"b":2,"a":1}},"maybe":null,"items":[]})"),
        R"({"title":"t","inner":{"id":"i"},"summary":{"counts":{"b":2,"a":1},"top":[]},)"
        R"("maybe":null,"items":[]})");
    // A duplicate key: the last value stands; in a map at the first key's place.
    EXPECT_EQ(roundTrip<TestSummary>(R"({"counts":{"a":1,"b":2,"a":3},"top":["x"],"top":["y"]})"),
              R"({"counts":{"a":3,"b":2},"top":["y"]})");
    EXPECT_EQ(roundTrip<TestInner>(R"({"id":"a","note":"n","note":null})"), R"({"id":"a"})");
    EXPECT_EQ(roundTrip<TestInner>(R"({"id":5,"id":"b"})"), R"({"id":"b"})");
    EXPECT_EQ(readError<TestInner>(R"({"id":"b","id":5})"),
              QStringLiteral("Deserializing to 'TestInner' failed due to: Deserializing to "
                             "'String' failed due to: expected a string but got an integer"));
    // Defaults, enumerations in every form, one-of values and JSON values of any shape.
    EXPECT_EQ(roundTrip<TestPaging>(R"({"direction":{"x":1},"cursor":null})"),
              R"({"skip":0,"limit":100,"direction":"unknown_default_open_api"})");
    EXPECT_EQ(
        roundTrip<TestKinds>(R"({"either":"x","keyword":"tool_call",)"
                             R"("raw":{"z":[],"a":{"b":{}}},"loose":{"k":null},)"
                             R"("gaps":[null,"g"],"amount":"-INF","count":9007199254740993})"),
        R"({"count":9007199254740993,"raw":{"z":[],"a":{"b":{}}},"loose":{"k":null},)"
        R"("gaps":[null,"g"],"either":"x","keyword":"tool_call","amount":"-INF"})");
    // Failures deep inside take the tree walk's words, layer by layer.
    for (const char* text :
         {R"({"title":"t","inner":{"id":1}})", R"({"title":"t","items":[{"id":"a"},{"note":"n"}]})",
          R"({"title":"t","summary":{"counts":{"a":"1"}}})", R"({"title":"t","summary":[]})",
          R"({"title":"t","items":{"id":"a"}})", R"([1])", R"("x")", R"(null)",
          R"({"title":"t","tags":["a",null]})"}) {
        SCOPED_TRACE(text);
        readError<TestOuter>(text);
    }
    for (const char* text : {R"({"either":true})", R"({"count":18446744073709551615})",
                             R"({"ratio":"NaN","at":"2024-13-45T00:00:00Z"})", R"({"day":7})"}) {
        SCOPED_TRACE(text);
        readError<TestKinds>(text);
    }
}

TEST(WireTextRead, ObjectsWithManyKeysReadWholeWithTheLastValueOfADuplicate)
{
    const std::string text = withManyKeys(40000, R"(,"k7":-1)");
    auto summary = wire::fromJsonText<TestSummary>(text);
    ASSERT_TRUE(summary) << summary.error().toString().toStdString();
    const auto counts = summary->counts();
    ASSERT_EQ(counts.size(), 40000);
    // (The ordered type's own parser would take quadratic time here.)
    auto tree = wire::fromJson<TestSummary>(*wire::parseOrderedJson(text, 8));
    ASSERT_TRUE(tree);
    EXPECT_EQ(*summary, *tree);
    EXPECT_EQ(wire::toJsonText(*summary)->toStdString(), wire::toJson(*tree)->dump());

    // A JSON value keeps the members in the order sent, a duplicate at its first place.
    std::string raw = R"({"raw":{)";
    for (int i = 0; i < 20000; ++i) {
        raw += (i ? ",\"m" : "\"m") + std::to_string(19999 - i) + "\":" + std::to_string(i);
    }
    raw += R"(,"m19999":"last"}})";
    auto kinds = wire::fromJsonText<TestKinds>(raw);
    ASSERT_TRUE(kinds);
    const auto& object = kinds->raw()->get();
    ASSERT_EQ(object.size(), 20000u);
    EXPECT_EQ(object.begin().key(), "m19999");
    EXPECT_EQ(object.begin().value(), "last");
    EXPECT_EQ(*kinds, *wire::fromJson<TestKinds>(*wire::parseOrderedJson(raw, 8)));
}

TEST(WireTextRead, MalformedTextAndHostileNestingFailCleanly)
{
    for (const char* text : {"", "{", R"({"id":"a"} x)", R"({"id":"a",})", "\"\xff\""}) {
        SCOPED_TRACE(text);
        auto inner = wire::fromJsonText<TestInner>(std::string_view(text));
        ASSERT_FALSE(inner);
        EXPECT_EQ(inner.error().kind(), wire::WireError::Kind::format);
        EXPECT_TRUE(inner.error().toString().startsWith(u"Malformed JSON at byte "));
    }
    // Nesting is refused past the read limit wherever it is, even in a member nobody reads,
    // and without the parser or the reader recursing.
    for (const std::string& member : {std::string(R"("raw":)"), std::string(R"("ignored":)")}) {
        std::string text = "{" + member + std::string(100000, '[') + std::string(100000, ']') + "}";
        auto kinds = wire::fromJsonText<TestKinds>(text);
        ASSERT_FALSE(kinds);
        EXPECT_EQ(kinds.error().toString(),
                  QStringLiteral("Deserializing to 'TestKinds' failed due to: JSON nested too "
                                 "deeply"));
    }
    // Within the limit an ignored member is skipped; a JSON value field takes what the tree
    // walk takes.
    std::string nested = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(wire::fromJsonText<TestKinds>(R"({"ignored":)" + nested + "}"));
    EXPECT_TRUE(wire::fromJsonText<TestKinds>(R"({"raw":)" + nested + "}"));
    std::string tooDeep = std::string(128, '[') + std::string(128, ']');
    readError<TestKinds>((R"({"raw":)" + tooDeep + "}").c_str());
}

TEST(WireTextWrite, BytesEqualTheDumpedTreeForTextsNumbersAndFailures)
{
    const QString texts[] = {
        QStringLiteral("plain"),
        QString::fromUtf8("quote \" backslash \\ slash / tab \t newline \n é ✓ 😀"),
        QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f) + QChar(0x08) + QChar(0x0c) + QChar(0x0d),
        QString(QChar(0xd800)) + QStringLiteral("lone surrogate"),
        QString(),
    };
    for (const QString& text : texts) {
        auto inner = TestInner::make([&](TestInnerBuilder& b) { b.id(text).note(text); });
        ASSERT_TRUE(inner);
        EXPECT_EQ(wire::toJsonText(*inner)->toStdString(), wire::toJson(*inner)->dump());
    }
    const double reals[] = {0.1,    1e21,
                            1e-7,   -0.0,
                            5e-324, std::numeric_limits<double>::max(),
                            100.0,  123456789012345680.0,
                            -2.5};
    for (const double real : reals) {
        auto kinds = TestKinds::make([&](TestKindsBuilder& b) {
            b.ratio(real).amount(wire::Number(real)).count(-9223372036854775807LL - 1);
        });
        ASSERT_TRUE(kinds);
        EXPECT_EQ(wire::toJsonText(*kinds)->toStdString(), wire::toJson(*kinds)->dump()) << real;
    }
    auto special = TestKinds::make([](TestKindsBuilder& b) {
        b.amount(wire::Number(std::numeric_limits<double>::quiet_NaN()))
            .ratio(-std::numeric_limits<double>::infinity());
    });
    EXPECT_EQ(wire::toJsonText(*special)->toStdString(), R"({"ratio":"-INF","amount":"NaN"})");

    // Date-times in UTC, across eras and with and without microseconds, as the tree writes them.
    const qint64 instants[] = {0,
                               1'700'000'000'250'000,
                               1'700'000'000'250'003,
                               -1,
                               -86'400'000'000,
                               -62'135'596'800'000'000,  // 0001-01-01
                               -62'167'219'200'000'001,  // just before year 0
                               -377'705'116'800'000'000, // year -10000
                               253'402'300'800'000'000,  // 10000-01-01
                               951'782'400'000'000,      // 2000-02-29
                               4'102'444'799'999'999};   // 2099-12-31T23:59:59.999999
    for (const qint64 micros : instants) {
        auto kinds = TestKinds::make(
            [&](TestKindsBuilder& b) { b.at(DateTime::fromMicrosecondsSinceEpoch(micros, true)); });
        EXPECT_EQ(wire::toJsonText(*kinds)->toStdString(), wire::toJson(*kinds)->dump()) << micros;
    }

    // A local date-time is refused alike.
    const DateTime local = DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000, false);
    auto kinds = TestKinds::make([&](TestKindsBuilder& b) { b.at(local); });
    auto text = wire::toJsonText(*kinds);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().toString(), wire::toJson(*kinds).error().toString());
}

// A family that reads fields in table order, with hooks on JSON for enumerations and nulls (as
// the second client's transfer objects do): the text path hands such values to the walk.
namespace {

wire::WireResult<wire::Value> tableNull(const wire::TypeDescriptor& type)
{
    if (type.kind == wire::Kind::list) {
        return wire::Value(wire::emptyListRef());
    }
    if (type.kind == wire::Kind::enumeration) {
        return wire::Value(wire::EnumOrdinal{0});
    }
    return wire::wireFailure(wire::WireError::typeError(QStringLiteral("null is not a value")));
}

int tableEnum(const Json& json, const wire::EnumSchema& schema, const wire::Value* fieldDefault)
{
    if (!json.is_string()) {
        return fieldDefault && wire::isSet(*fieldDefault)
                   ? std::get<wire::EnumOrdinal>(*fieldDefault).ordinal
                   : 0;
    }
    return schema.fromWire(json.get_ref<const std::string&>());
}

int tableEnumItem(const Json& json, const wire::EnumSchema& schema)
{
    return json.is_null() ? 1 : schema.fromWire(json.dump());
}

wire::WireResult<Json> tableEnumText(const wire::EnumSchema& schema, int ordinal, bool)
{
    return Json(schema.wireTextUtf8(ordinal));
}

wire::WireError tableField(const wire::RecordSchema& schema, int index, wire::WireError error)
{
    return wire::WireError::typeError(
        schema.className() + QStringLiteral(" \"") +
        QString::fromUtf8(schema.field(index).wireKey.data(),
                          qsizetype(schema.field(index).wireKey.size())) +
        QStringLiteral("\": ") + error.toString());
}

constexpr wire::CodecPolicy kTablePolicy{
    .kinds =
        wire::kindsOf(wire::Kind::text, wire::Kind::boolean, wire::Kind::real, wire::Kind::integer,
                      wire::Kind::number, wire::Kind::dateTime, wire::Kind::json, wire::Kind::list,
                      wire::Kind::map, wire::Kind::enumeration, wire::Kind::record),
    .unknownType = "%1 is not a type here",
    .integerName = "a number",
    .realName = "a number",
    .nullListItem = "null item in a list",
    .nullMapValue = "null value in a map",
    .missingField = "required but missing or null",
    .memberOrder = wire::MemberOrder::table,
    .readNull = &tableNull,
    .readEnum = &tableEnum,
    .readEnumItem = &tableEnumItem,
    .writeEnum = &tableEnumText,
    .fieldFailure = &tableField,
};

std::string readBothWays(const char* text, const wire::TypeDescriptor& type)
{
    auto tree = wire::readJson(kTablePolicy, Json::parse(text), type);
    auto streamed = wire::readJsonText(kTablePolicy, text, type);
    const auto describe = [&](const wire::WireResult<wire::Value>& value) -> std::string {
        if (!value) {
            return "error: " + value.error().toString().toStdString();
        }
        auto written = wire::writeJsonText(kTablePolicy, *value, type);
        return written ? *written : "write error: " + written.error().toString().toStdString();
    };
    EXPECT_EQ(describe(streamed), describe(tree)) << text;
    return describe(tree);
}

} // namespace

TEST(WireTextRead, TableOrderFamiliesAndJsonHooksAgreeWithTheTree)
{
    const auto& outer = wire::typeOf<TestOuter>;
    EXPECT_EQ(readBothWays(R"({"items":null,"title":"t","maybe":{"id":"m"},"inner":{"id":"i"},)"
                           R"("summary":{}})",
                           outer),
              R"({"title":"t","inner":{"id":"i"},"summary":{"counts":{},"top":[]},)"
              R"("maybe":{"id":"m"},"items":[]})");
    // Table order: the first field in the table that fails, not the first member sent.
    EXPECT_NE(readBothWays(R"({"items":[{"id":5}],"inner":{"id":"i"}})", outer).find("\"title\""),
              std::string::npos);
    readBothWays(R"({"title":"t","items":[{"id":5}],"inner":{}})", outer);
    readBothWays(R"({"title":"t","inner":{"id":"i"},"tags":[null]})", outer);
    const auto& paging = wire::typeOf<TestPaging>;
    readBothWays(R"({"direction":5})", paging);
    readBothWays(R"({"direction":"older","direction":7})", paging);
    readBothWays(R"({"direction":null})", paging);
    const auto& directions = wire::typeOf<wire::List<TestDirection>>;
    EXPECT_EQ(readBothWays(R"([null,{"x":[1]},"older"])", directions).rfind("[\"older\",", 0), 0u);
    readBothWays(R"({"count":5.5})", wire::typeOf<TestKinds>);
    readBothWays(R"({"day":"2024-01-01"})", wire::typeOf<TestKinds>);
}

TEST(WireOrderedTree, ParsesInLinearTimeAndRefusesDeepNesting)
{
    auto tree = wire::parseOrderedJson(R"({"b":1,"a":[true,null,{"c":"d"}],"b":2.5})", 8);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->dump(), R"({"b":2.5,"a":[true,null,{"c":"d"}]})");
    EXPECT_EQ(*tree, Json::parse(R"({"b":1,"a":[true,null,{"c":"d"}],"b":2.5})"));
    auto deep = wire::parseOrderedJson("[[[[1]]]]", 3);
    ASSERT_FALSE(deep);
    EXPECT_EQ(deep.error().toString(), QStringLiteral("JSON nested too deeply"));
    EXPECT_TRUE(wire::parseOrderedJson("[[[[1]]]]", 4));
    auto broken = wire::parseOrderedJson("[1,", 4);
    ASSERT_FALSE(broken);
    EXPECT_TRUE(broken.error().toString().startsWith(u"Malformed JSON at byte "));
}
