// Answer decoding: what `decode` makes of each JSON shape for each kind of answer.
#include "second_api_client/custom_json_decoder.h"
#include "second_api_client/generated_mapping.h"
#include "second_api_client/transfer/transfer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace decoder_test {
#define ONDREL_TRANSFER_FIELDS_Item(F) F(QString, id, "id", required)
ONDREL_TRANSFER_OBJECT(Item)
ONDREL_TRANSFER_OBJECT_DEFINE(Item)
} // namespace decoder_test

using decoder_test::Item;

namespace {

// The outcome in a form a table can state: the ids of decoded items, the JSON of a plain value,
// or the failure's text.
QString outcome(const wire::WireResult<wire::Value>& result)
{
    if (!result) {
        return u"error: "_qs + result.error().toString();
    }
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, wire::RecordRef>) {
                return u"Item "_qs + wire::RecordAccess::wrap<Item>(v).id();
            } else if constexpr (std::is_same_v<T, wire::ListRef>) {
                QStringList ids;
                for (const Item& item : wire::List<Item>(v)) {
                    ids << item.id();
                }
                return u"Items "_qs + ids.join(u',');
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? u"true"_qs : u"false"_qs;
            } else if constexpr (std::is_same_v<T, QString>) {
                return u"text "_qs + v;
            } else if constexpr (std::is_same_v<T, wire::JsonValue>) {
                return u"json "_qs + QString::fromStdString(v.get().dump());
            } else {
                return u"unexpected"_qs;
            }
        },
        *result);
}

QString typeError(const char* expected, const char* got)
{
    return u"error: the answer does not fit %1: got %2"_qs.arg(QLatin1String(expected),
                                                               QLatin1String(got));
}

} // namespace

TEST(CustomJsonDecoder, DecodesEachShapeForEachAnswerKind)
{
    GeneratedMapping mapping;
    mapping.putIfAbsent<Item>();
    const CustomJsonDecoder decoder(mapping);
    const AnswerType item = AnswerType::of<Item>();
    const AnswerType items = AnswerType::of<wire::List<Item>>();
    const AnswerType boolean = AnswerType::of<bool>();
    const AnswerType text = AnswerType::of<QString>();
    const AnswerType untyped = AnswerType::of<wire::JsonValue>();
    const AnswerType map = AnswerType::map();

    struct Case
    {
        const AnswerType& type;
        const char* json;
        QString expected;
    };
    const Case cases[] = {
        {item, R"({"id":"a"})", u"Item a"_qs},
        {item, R"({"id":5})", u"error: Item \"id\": expected a string but got a number"_qs},
        {item, R"([{"id":"a"}])", typeError("Item", "a list")},
        {item, R"("a")", typeError("Item", "a string")},
        {items, R"([{"id":"a"},null,{"id":"b"}])", u"Items a,b"_qs},
        {items, R"([])", u"Items "_qs},
        {items, R"({"id":"a"})", typeError("List<Item>", "Item")},
        {items, R"([{"id":"a"},"b"])", typeError("Item", "a string")},
        {items, R"([[{"id":"a"}]])", typeError("Item", "a list")},
        {boolean, R"(true)", u"true"_qs},
        {boolean, R"({"success":true})",
         u"error: "_qs + CustomJsonDecoder::missingFactoryText(u"bool"_qs)},
        {boolean, R"("true")", typeError("bool", "a string")},
        {boolean, R"([true])", typeError("bool", "a list")},
        {text, R"("hello")", u"text hello"_qs},
        {text, R"({"a":1})", u"error: "_qs + CustomJsonDecoder::missingFactoryText(u"String"_qs)},
        {text, R"(5)", typeError("String", "a number")},
        {untyped, R"([1,null,[2,null],{"a":[null]}])", u"json [1,[2],{\"a\":[null]}]"_qs},
        {untyped, R"({"b":1,"a":null})", u"json {\"b\":1,\"a\":null}"_qs},
        {untyped, R"(3.5)", u"json 3.5"_qs},
        {map, R"({"b":1,"a":{"c":null}})", u"json {\"b\":1,\"a\":{\"c\":null}}"_qs},
        {map, R"([{"a":1}])", typeError("Map<String, dynamic>", "a list")},
        {map, R"("x")", typeError("Map<String, dynamic>", "a string")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.json) + " as " + c.type.itemName().toStdString());
        EXPECT_EQ(outcome(decoder.decode(c.type, Json::parse(c.json))), c.expected);
    }
}

TEST(CustomJsonDecoder, ATypeNoOperationRegisteredCannotBeDecoded)
{
    GeneratedMapping mapping;
    const CustomJsonDecoder decoder(mapping);
    const QString expected =
        u"Could not find factory for type Item. Is 'Item: Item.fromJsonFactory' included in the "
        "CustomJsonDecoder instance creation in bootstrapper?"_qs;
    auto single = decoder.decode(AnswerType::of<Item>(), Json::parse(R"({"id":"a"})"));
    ASSERT_FALSE(single);
    EXPECT_EQ(single.error().toString(), expected);
    auto list = decoder.decode(AnswerType::of<wire::List<Item>>(), Json::parse(R"([{"id":"a"}])"));
    ASSERT_FALSE(list);
    EXPECT_EQ(list.error().toString(), expected);

    // The first registration stays; registering again adds nothing.
    EXPECT_TRUE(mapping.putIfAbsent<Item>());
    EXPECT_FALSE(mapping.putIfAbsent<Item>());
    EXPECT_EQ(mapping.size(), 1u);
    EXPECT_TRUE(decoder.decode(AnswerType::of<Item>(), Json::parse(R"({"id":"a"})")));
}

TEST(CustomJsonDecoder, TextThatIsNotJsonStaysTextWhereTextFits)
{
    GeneratedMapping mapping;
    const CustomJsonDecoder decoder(mapping);
    EXPECT_EQ(outcome(decoder.decodeText(AnswerType::of<QString>(), u"plain words"_qs)),
              u"text plain words"_qs);
    EXPECT_EQ(outcome(decoder.decodeText(AnswerType::of<wire::JsonValue>(), u"plain"_qs)),
              u"json \"plain\""_qs);
    EXPECT_EQ(outcome(decoder.decodeText(AnswerType::of<Item>(), u"plain"_qs)),
              typeError("Item", "text that is not JSON"));
    EXPECT_EQ(outcome(decoder.decodeText(AnswerType::of<bool>(), u"true!"_qs)),
              typeError("bool", "text that is not JSON"));
}
