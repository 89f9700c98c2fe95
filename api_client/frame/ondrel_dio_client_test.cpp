// The operation pattern of the first client against a recording transport: what is sent, what is
// refused before sending, and how answers are decoded.
#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/frame/path_encoding.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "api_client/src/model/direction.h"
#include "api_client/src/model/label.h"
#include "api_client/src/model/move_conversation_payload.h"
#include "api_client/wire/value_semantics.h"
#include "domain/core/json_document.h"
#include "platform/testkit/test_support.h"

#include <QSet>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::api_client;

namespace {

// Stands in for the HTTP client instance: records each request and answers with a canned one.
class RecordingTransport final : public HttpTransport
{
public:
    QCoro::Task<std::expected<RawResponse, RequestFailure>> send(RequestOptions options) override
    {
        sent.push_back(options);
        RawResponse raw = answer;
        raw.requestOptions = std::move(options);
        co_return raw;
    }
    std::vector<RequestOptions> sent;
    RawResponse answer{.statusCode = 200};
};

class FrameTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
    OndrelDioClient client{transport};
    const ApiFrame& frame = client.frame();

    template <class T>
    ApiResult<T> run(const OperationShape& shape, const QueryParameters* query = nullptr)
    {
        auto options = frame.prepare(shape, query);
        if (!options) {
            return std::unexpected(options.error());
        }
        auto raw = testkit::runTask(frame.send(*options));
        if (!raw) {
            return std::unexpected(raw.error());
        }
        return frame.decode<T>(std::move(*raw));
    }
};

} // namespace

TEST_F(FrameTest, PathValuesAreOneSegmentEachAndUnsafeOnesAreRefusedBeforeSending)
{
    struct Case
    {
        QString value;
        QString segment;
    };
    const Case cases[] = {
        {u"a/b c"_qs, u"a%2Fb%20c"_qs},        {u"a?b#c"_qs, u"a%3Fb%23c"_qs},
        {u"über~-._"_qs, u"%C3%BCber~-._"_qs}, {pathArgument(true), u"true"_qs},
        {pathArgument(qint64{42}), u"42"_qs},  {u"m-\U0001F600"_qs, u"m-%F0%9F%98%80"_qs},
    };
    for (const Case& c : cases) {
        auto answer =
            run<QString>({"GET", u"/v3/message-sharelinks/{id}/x/{id}"_qs, {{u"id"_qs, c.value}}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(transport->sent.back().path,
                  u"/v3/message-sharelinks/"_qs + c.segment + u"/x/"_qs + c.segment);
    }
    const size_t sentBefore = transport->sent.size();
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        auto answer =
            run<QString>({"GET", u"/channel/{channel_id}"_qs, {{u"channel_id"_qs, unsafe}}});
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().kind, RequestFailure::Kind::unknown);
        ASSERT_TRUE(answer.error().cause);
        EXPECT_TRUE(answer.error().cause->toString().startsWith(u"Invalid argument (path): "_qs))
            << answer.error().cause->toString().toStdString();
    }
    EXPECT_EQ(transport->sent.size(), sentBefore);
}

TEST_F(FrameTest, QueryKeepsTheOperationsOrderAndRefusesLocalTimesBeforeSending)
{
    QueryParameters query(frame.serializers());
    query.add(u"since"_qs, u"2024"_qs)
        .addOptional(u"channel_id"_qs, std::optional<QString>())
        .add(u"limit"_qs, 100)
        .addEncoded(u"direction"_qs, Direction::older)
        .addEncoded(u"date"_qs, DateTime::fromMicrosecondsSinceEpoch(1'714'552'200'000'000, true))
        .addCollection(u"user_ids"_qs, wire::List<QString>{u"a b"_qs, u"c"_qs})
        .addCollection(u"none"_qs, wire::List<QString>{})
        .add(u"flag"_qs, true);
    ASSERT_TRUE(run<QString>({"GET", u"/v4/channel-updates"_qs, {}, false}, &query));
    EXPECT_EQ(transport->sent.back().queryString(),
              u"since=2024&limit=100&direction=older&date=2024-05-01T08%3A30%3A00.000Z&"
              "user_ids=a%20b&user_ids=c&flag=true"_qs);
    EXPECT_EQ(transport->sent.back().extra.value(u"secure"_qs).toList().size(), 0);

    QueryParameters local(frame.serializers());
    local.addEncoded(u"date"_qs, DateTime::fromMicrosecondsSinceEpoch(0, false));
    const size_t sentBefore = transport->sent.size();
    auto refused = run<QString>({"GET", u"/responses"_qs, {}}, &local);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().cause->toString(),
              u"Invalid argument (dateTime): Must be in utc for serialization."_qs);
    EXPECT_EQ(transport->sent.size(), sentBefore);

    EXPECT_EQ(
        encodeCollectionQueryParameter(frame.serializers(), QStringLiteral("x"),
                                       wire::typeOf<QString>)
            .error()
            .toString(),
        u"Invalid argument (value): Invalid value passed to encodeCollectionQueryParameter"_qs);
}

TEST_F(FrameTest, BodiesAreWrittenThroughTheRegistryAndSecuredOperationsCarryTheirSchemes)
{
    auto body = MoveConversationPayload::make(
        [](MoveConversationPayloadBuilder& b) { b.workspaceId("w1"); });
    auto options =
        frame.prepareJson({"POST", u"/v5/conversations/{id}/move"_qs, {{u"id"_qs, u"c1"_qs}}},
                          nullptr, body->wireRef(), wire::typeOf<MoveConversationPayload>);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->contentType, u"application/json"_qs);
    EXPECT_EQ(options->jsonBody->get().dump(), R"({"workspace_id":"w1"})");
    EXPECT_EQ(options->jsonBody->document().text(), QByteArray(R"({"workspace_id":"w1"})"));
    EXPECT_TRUE(options->jsonBody->document().heldAsText()) << "written as text, not a tree";
    const QVariantList schemes = options->extra.value(u"secure"_qs).toList();
    ASSERT_EQ(schemes.size(), 2);
    EXPECT_EQ(schemes[0].toMap().value(u"keyName"_qs), u"hvtoken"_qs);
    EXPECT_EQ(schemes[1].toMap().value(u"type"_qs), u"oauth2"_qs);
    // The frame attaches no credential itself.
    EXPECT_FALSE(options->header("hvtoken").has_value());
    EXPECT_FALSE(options->header("Authorization").has_value());

    // A body the registry refuses fails before anything is sent.
    auto local = frame.prepareJson({"PUT", u"/x"_qs, {}}, nullptr,
                                   wire::Value(DateTime::fromMicrosecondsSinceEpoch(0, false)),
                                   wire::typeOf<DateTime>);
    ASSERT_FALSE(local);
    EXPECT_EQ(local.error().kind, RequestFailure::Kind::unknown);
}

// Answers off the wire hold their bytes and are read straight from them; answers made as trees
// are walked. Both give the same records and the same failures.
TEST_F(FrameTest, AnswersDecodeIntoTheirTypeOrFailCarryingTheAnswer)
{
    transport->answer.body = std::monostate{};
    auto empty = run<Label>({"GET", u"/label"_qs, {}});
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->data.has_value());

    for (const bool asText : {true, false}) {
        SCOPED_TRACE(asText ? "held as text" : "held as a tree");
        const auto answer = [asText](const char* text) {
            return asText ? wire::JsonValue(JsonDocument::fromText(text, 64))
                          : wire::JsonValue(nlohmann::ordered_json::parse(text));
        };
        transport->answer.body = answer(
            R"({"_id":"l","name":"n","behavior":"persistent","type":"personal","creator_guid":"u"})");
        EXPECT_EQ(std::get<wire::JsonValue>(transport->answer.body).document().heldAsText(),
                  asText);
        auto label = run<Label>({"GET", u"/label"_qs, {}});
        ASSERT_TRUE(label);
        EXPECT_EQ(label->data->id(), u"l"_qs);
        EXPECT_EQ(label->raw.statusCode, 200);

        // A JSON object where text is expected, and a record missing a required member.
        auto notText = run<QString>({"GET", u"/label"_qs, {}});
        ASSERT_FALSE(notText);
        EXPECT_EQ(notText.error().kind, RequestFailure::Kind::unknown);
        ASSERT_TRUE(notText.error().response.has_value());

        transport->answer.body = answer(R"({"_id":"l"})");
        auto broken = run<Label>({"GET", u"/label"_qs, {}});
        ASSERT_FALSE(broken);
        EXPECT_TRUE(broken.error().response.has_value());
        EXPECT_EQ(broken.error().cause->toString(),
                  u"Deserializing to 'Label' failed due to: Tried to construct class \"Label\" "
                  "with null for non-nullable field \"nameValue\"."_qs);
    }
}

TEST(Registry, HoldsEveryDeclaredModelOnceUnderItsNameBesideTheStandardSerializers)
{
    const auto& registry = wire::Serializers::instance();
    for (const char* name : {"Label", "CreateLabel", "LabelStatistic", "SubFolder",
                             "RecentChannelsFilter", "InboxNotificationMarkAsReadDto"}) {
        ASSERT_NE(registry.recordNamed(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_EQ(registry.recordNamed(QString::fromLatin1(name))->className(),
                  QString::fromLatin1(name));
    }
    EXPECT_NE(registry.enumNamed(u"LabelType"), nullptr);
    EXPECT_NE(registry.enumNamed(u"LabelBehavior"), nullptr);
    EXPECT_TRUE(registry.hasSerializerNamed(u"DateTime"));
    EXPECT_TRUE(registry.hasSerializerNamed(u"Date"));
    EXPECT_FALSE(registry.hasSerializerNamed(u"Nope"));

    // Checks every field table registered, so a slip in a future table shows up here: wire keys
    // and field names unique within a record, wire names unique in the registry, and every
    // record that builds from an empty builder reads back what it writes.
    QSet<QString> names;
    for (const wire::RecordSchema* schema : registry.records()) {
        EXPECT_FALSE(names.contains(schema->className())) << schema->className().toStdString();
        names.insert(schema->className());
        QSet<QString> keys, fields;
        for (const wire::FieldRow& field : schema->fields()) {
            const QString key =
                QString::fromUtf8(field.wireKey.data(), qsizetype(field.wireKey.size()));
            EXPECT_FALSE(keys.contains(key))
                << schema->className().toStdString() << " " << field.name;
            EXPECT_FALSE(fields.contains(QString::fromUtf8(field.name)));
            keys.insert(key);
            fields.insert(QString::fromUtf8(field.name));
        }
        std::unique_ptr<wire::BuilderCore> builder(schema->newBuilder());
        auto built = builder->buildRecord();
        if (!built) {
            EXPECT_NE(built.error().kind(), wire::WireError::Kind::state);
            continue;
        }
        auto json = registry.serializeRecord(*built);
        ASSERT_TRUE(json) << schema->className().toStdString();
        auto back = registry.deserializeRecord(*json, *schema);
        ASSERT_TRUE(back) << back.error().toString().toStdString();
        EXPECT_TRUE(wire::recordEquals(**back, **built)) << schema->className().toStdString();
    }
    for (const wire::EnumSchema* schema : registry.enums()) {
        EXPECT_FALSE(names.contains(schema->name()));
        names.insert(schema->name());
        EXPECT_EQ(schema->valueName(schema->fallback()), u"unknownDefaultOpenApi"_qs);
    }
}
