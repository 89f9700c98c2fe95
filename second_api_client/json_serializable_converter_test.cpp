// The converter's two sides: request bodies and their content type, answer bodies by status,
// charset and shape.
#include "second_api_client/custom_json_decoder.h"
#include "second_api_client/generated_mapping.h"
#include "second_api_client/json_serializable_converter.h"
#include "second_api_client/transfer/transfer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;

namespace converter_test {
#define ONDREL_TRANSFER_FIELDS_Reading(F)                                                          \
    F(QString, name, "name", required)                                                             \
    F(double, value, "value", optional)
ONDREL_TRANSFER_OBJECT(Reading)
ONDREL_TRANSFER_OBJECT_DEFINE(Reading)
} // namespace converter_test

using converter_test::Reading;
using converter_test::ReadingBuilder;

namespace {

api_client::RawResponse answer(int status,
                               std::variant<std::monostate, QString, wire::JsonValue> body)
{
    api_client::RawResponse raw;
    raw.statusCode = status;
    raw.body = std::move(body);
    return raw;
}

} // namespace

TEST(JsonSerializableConverter, BodyTextFollowsTheContentType)
{
    const QByteArray utf8 = QByteArrayLiteral("caf\xC3\xA9");
    struct Case
    {
        const char* contentType;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"application/json", utf8, u"café"_qs},
        // A JSON answer is UTF-8 whatever charset it names.
        {"application/json; charset=iso-8859-1", utf8, u"café"_qs},
        {"Application/JSON;charset=latin1", utf8, u"café"_qs},
        {"application/vnd.api+json; charset=windows-1252", utf8, u"café"_qs},
        {"text/plain; charset=utf-8", utf8, u"café"_qs},
        {"text/plain; charset=\"UTF-16LE\"", QByteArray("c\0a\0f\0\xE9\0", 8), u"café"_qs},
        // No charset, or one this client does not know: ISO-8859-1, byte for byte.
        {"text/plain", utf8, u"cafÃ©"_qs},
        {"", QByteArrayLiteral("caf\xE9"), u"café"_qs},
        {"text/plain; charset=windows-1252", QByteArrayLiteral("caf\xE9"), u"café"_qs},
        {"text/plain; charset=system", utf8, u"cafÃ©"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType);
        EXPECT_EQ(JsonSerializableConverter::bodyText(c.bytes, QString::fromLatin1(c.contentType)),
                  c.text);
    }
}

TEST(JsonSerializableConverter, AnswersAreDecodedOnlyWithASuccessStatusAndABody)
{
    GeneratedMapping mapping;
    mapping.putIfAbsent<Reading>();
    const CustomJsonDecoder decoder(mapping);
    const JsonSerializableConverter converter(&decoder);
    const AnswerType reading = AnswerType::of<Reading>();

    auto noContent = converter.convertResponse(answer(204, u""_qs), reading);
    ASSERT_TRUE(noContent);
    EXPECT_FALSE(wire::isSet(noContent->body));
    EXPECT_FALSE(noContent->error);
    EXPECT_FALSE(wire::isSet(converter.convertResponse(answer(200, {}), reading)->body));

    auto notFound = converter.convertResponse(answer(404, u"{\"message\":\"gone\"}"_qs), reading);
    ASSERT_TRUE(notFound);
    EXPECT_FALSE(wire::isSet(notFound->body));
    EXPECT_EQ(notFound->error, u"{\"message\":\"gone\"}"_qs);
    EXPECT_FALSE(notFound->isSuccessful());

    auto ok = converter.convertResponse(answer(200, u"{\"name\":\"n\",\"value\":3}"_qs), reading);
    ASSERT_TRUE(ok);
    EXPECT_EQ(wire::RecordAccess::wrap<Reading>(std::get<wire::RecordRef>(ok->body)).value(), 3.0);

    auto text = converter.convertResponse(answer(200, u"not json"_qs), AnswerType::of<QString>());
    EXPECT_EQ(std::get<QString>(text->body), u"not json");
    auto quoted =
        converter.convertResponse(answer(200, u"\"json text\""_qs), AnswerType::of<QString>());
    EXPECT_EQ(std::get<QString>(quoted->body), u"json text");

    // A body that does not decode fails the call and carries the answer.
    auto broken = converter.convertResponse(answer(200, u"{\"value\":3}"_qs), reading);
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().kind, api_client::RequestFailure::Kind::unknown);
    ASSERT_TRUE(broken.error().response);
    EXPECT_EQ(broken.error().response->statusCode, 200);
}

TEST(JsonSerializableConverter, OnlyARequestWithABodyGetsJsonAndItsContentType)
{
    const JsonSerializableConverter converter;
    ChopperRequest bodyless;
    bodyless.options.method = "POST";
    auto untouched = converter.convertRequest(bodyless, std::nullopt);
    ASSERT_TRUE(untouched);
    EXPECT_TRUE(untouched->options.contentType.isEmpty());
    EXPECT_FALSE(untouched->options.jsonBody);

    auto reading = Reading::make([](ReadingBuilder& b) { b.name(u"n"_qs).value(5); });
    auto converted = converter.convertRequest(bodyless, TransferBody::of(*reading));
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->options.contentType, u"application/json");
    EXPECT_EQ(converted->options.jsonBody->get().dump(), R"({"name":"n","value":5.0})");

    ChopperRequest ownType = bodyless;
    ownType.options.contentType = u"application/json; charset=utf-8"_qs;
    EXPECT_EQ(converter.convertRequest(ownType, TransferBody::of(*reading))->options.contentType,
              u"application/json; charset=utf-8");

    auto list = converter.convertRequest(bodyless, TransferBody::of(wire::List<Reading>{}));
    EXPECT_EQ(list->options.jsonBody->get().dump(), "[]");

    auto notFinite = Reading::make(
        [](ReadingBuilder& b) { b.name(u"n"_qs).value(std::numeric_limits<double>::quiet_NaN()); });
    auto refused = converter.convertRequest(bodyless, TransferBody::of(*notFinite));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, api_client::RequestFailure::Kind::unknown);
}
