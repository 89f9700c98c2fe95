// The service frame on the wire: what an operation sends (path, query, base URL, body) and what it
// makes of the answer, against the scripted loopback server.
#include "api/chain/second_client/second_client_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "second_api_client/models/attachment.h"
#include "second_api_client/models/list_folders_response.h"
#include "second_api_client/models/success.h"
#include "second_api_client/models/text_model.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

SwaggerOperation get(const QString& path)
{
    return {"GET", path};
}

} // namespace

TEST(Swagger, PathValuesAreEscapedAsOneSegmentAndUnsafeOnesNeverLeave)
{
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
    struct Case
    {
        QString value;
        QByteArray segment;
    };
    const Case cases[] = {
        {u"a/b c"_qs, "a%2Fb%20c"},
        {u"a?b#c%d"_qs, "a%3Fb%23c%25d"},
        {u"über~-._"_qs, "%C3%BCber~-._"},
        {u"discussion:x@y"_qs, "discussion%3Ax%40y"},
        {u"..."_qs, "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        auto answer = h.call<bool>({"GET", u"/folders/{id}/messages"_qs, {{u"id"_qs, c.value}}});
        ASSERT_TRUE(answer) << answer.error().toString().toStdString();
        EXPECT_EQ(h.lastRequest().path, "/api/folders/" + c.segment + "/messages");
    }
    const int sent = h.server->requestCount();
    // An absent value is refused here, before the shared encoder sees anything.
    std::vector<std::pair<const char*, std::optional<QString>>> unsafe = {{"absent", std::nullopt}};
    for (const auto& [name, value] : api_client::testing::unsafePathSegments()) {
        unsafe.emplace_back(name, value);
    }
    for (const auto& [name, value] : unsafe) {
        SCOPED_TRACE(name);
        auto refused = h.call<bool>({"DELETE", u"/folders/{id}"_qs, {{u"id"_qs, value}}});
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().kind, api_client::RequestFailure::Kind::unknown);
    }
    EXPECT_EQ(h.server->requestCount(), sent);
}

TEST(Swagger, QueryKeepsOrderAndTellsAbsentFromEmpty)
{
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
    SwaggerQuery query;
    query.addText(u"absent"_qs, std::nullopt)
        .addText(u"empty"_qs, u""_qs)
        .addList(u"ids"_qs, QStringList{u"x"_qs, u"y"_qs, u"z"_qs})
        .addList(u"none"_qs, QStringList{})
        .addEnum<ListFoldersResponseSortDirection>(
            u"unknown"_qs, ListFoldersResponseSortDirection::swaggerGeneratedUnknown)
        .addEnum<ListFoldersResponseSortDirection>(u"direction"_qs,
                                                   ListFoldersResponseSortDirection::desc)
        .addReal(u"limit"_qs, 100.0)
        .addReal(u"date"_qs, 1714557600000.0)
        .addInteger(u"skip"_qs, 20)
        .addBool(u"include_all_tree"_qs, false)
        .addText(u"q"_qs, u"é +&=/"_qs);
    ASSERT_TRUE(h.call<bool>({"GET", u"/folders"_qs, {}, query}));
    EXPECT_EQ(h.lastRequest().target,
              "/api/folders?empty=&ids=x&ids=y&ids=z&direction=DESC&limit=100.0"
              "&date=1714557600000.0&skip=20&include_all_tree=false&q=%C3%A9%20%2B%26%3D%2F");

    SwaggerQuery nothingSent;
    nothingSent.addText(u"absent"_qs, std::nullopt).addList(u"none"_qs, QStringList{});
    ASSERT_TRUE(h.call<bool>({"GET", u"/folders"_qs, {}, nothingSent}));
    EXPECT_EQ(h.lastRequest().target, "/api/folders");
}

TEST(Swagger, JoinsTheBaseUrlAndTheOperationPath)
{
    for (const QString& base : {u"/api/"_qs, u"/api"_qs, u""_qs}) {
        SCOPED_TRACE(base.toStdString());
        SecondClientHarness h({.basePath = base});
        h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
        ASSERT_TRUE(h.call<bool>(get(u"/labels"_qs)));
        EXPECT_EQ(h.lastRequest().target, base.isEmpty() ? "/labels" : "/api/labels");
    }
    EXPECT_EQ(Swagger::joinUrl(u"https://h.example/api/"_qs, u"/labels"_qs),
              u"https://h.example/api/labels");
    EXPECT_EQ(Swagger::joinUrl(u"https://h.example"_qs, u"/labels"_qs),
              u"https://h.example/labels");

    // A path that is a full URL is used as it is.
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
    ASSERT_TRUE(h.call<bool>(get(h.server->url(u"/elsewhere/x"_qs).toString())));
    EXPECT_EQ(h.lastRequest().target, "/elsewhere/x");
}

TEST(Swagger, OnlyRequestsWithABodyCarryJsonAndItsContentType)
{
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
    auto success = Success::make([](SuccessBuilder& b) { b.success(true); });

    ASSERT_TRUE(h.call<bool>({"POST", u"/pushtoken"_qs, {}, {}, TransferBody::of(*success)}));
    EXPECT_EQ(h.lastRequest().method, "POST");
    EXPECT_EQ(h.lastRequest().header("content-type"), "application/json");
    EXPECT_EQ(h.lastRequest().body, R"({"success":true})");

    ASSERT_TRUE(h.call<bool>({"POST", u"/messages/m1/send/c1"_qs}));
    EXPECT_FALSE(h.lastRequest().hasHeader("content-type"));
    EXPECT_TRUE(h.lastRequest().body.isEmpty());

    ASSERT_TRUE(h.call<bool>({"DELETE",
                              u"/workspaces/user"_qs,
                              {},
                              {},
                              TransferBody::of(wire::List<Success>{*success, *success})}));
    EXPECT_EQ(h.lastRequest().method, "DELETE");
    EXPECT_EQ(h.lastRequest().header("content-type"), "application/json");
    EXPECT_EQ(h.lastRequest().body, R"([{"success":true},{"success":true}])");
}

// The codec's rules end to end: the server answers with the service's JSON, the client reads it
// into a transfer object and sends it back as a body; the server sees the written form.
TEST(Swagger, TransferObjectsReadFromAnswersAndWrittenAsBodies)
{
    SecondClientHarness h;
    struct Case
    {
        const char* name;
        QByteArray answer;
        // What the server receives when the object is sent back; empty when the read fails.
        QByteArray echoed;
        std::function<std::optional<TransferBody>(SecondClientHarness&)> read;
    };
    auto readAs = []<class T>(std::type_identity<T>) {
        return [](SecondClientHarness& harness) -> std::optional<TransferBody> {
            auto answer = harness.call<T>(get(u"/read"_qs));
            if (!answer) {
                return std::nullopt;
            }
            return TransferBody::of(*answer->body);
        };
    };
    const Case cases[] = {
        {"dates with an offset, an enumeration in capitals, unknown keys, nulls written",
         R"({"_id":"a1","creator_id":"u1","created_at":"2024-05-01T12:00:00+02:00",)"
         R"("type":"FILE","link":"l","active_end":"2024-05-01T10:00:00.000001","x":1})",
         R"({"_id":"a1","client_id":null,"creator_id":"u1","created_at":"2024-05-01T10:00:00.000Z",)"
         R"("type":"file","link":"l","active_begin":null,"active_end":"2024-05-01T10:00:00.000001",)"
         R"("filename":null,"mime_type":null,"length_in_bytes":null,"location":null})",
         readAs(std::type_identity<Attachment>{})},
        {"integers written as reals, a nested object",
         R"({"_id":"a1","creator_id":"u1","created_at":"2024-05-01T10:00:00Z","type":"link",)"
         R"("link":"l","length_in_bytes":5,"location":{"latitude":52,"longitude":4.25}})",
         R"({"_id":"a1","client_id":null,"creator_id":"u1","created_at":"2024-05-01T10:00:00.000Z",)"
         R"("type":"link","link":"l","active_begin":null,"active_end":null,"filename":null,)"
         R"("mime_type":null,"length_in_bytes":5.0,"location":{"latitude":52.0,"longitude":4.25}})",
         readAs(std::type_identity<Attachment>{})},
        {"defaults for missing keys, unknown enumeration written as null",
         R"({"type":"archive","sort_direction":"desc"})",
         R"({"type":null,"include_all_tree":false,"workspace_id":null,"sort_direction":"DESC",)"
         R"("sort_by":"name","results":[]})",
         readAs(std::type_identity<ListFoldersResponse>{})},
        {"lists of objects and missing lists",
         R"({"language_id":"en","value":"v","type":"Summary","timecodes":[{"t":"a","s":0,"e":2}]})",
         R"({"type":"summary","audio_id":null,"language_id":"en","value":"v",)"
         R"("timecodes":[{"t":"a","s":0.0,"e":2.0}]})",
         readAs(std::type_identity<TextModel>{})},
        {"a required key missing fails the whole answer",
         R"({"_id":"a1","creator_id":"u1","created_at":"2024-05-01T10:00:00Z"})", "",
         readAs(std::type_identity<Attachment>{})},
        {"a number sent as text fails",
         R"({"language_id":"en","value":"v","timecodes":[{"t":"a","s":"0","e":2}]})", "",
         readAs(std::type_identity<TextModel>{})},
        {"a date that does not parse fails",
         R"({"_id":"a1","creator_id":"u1","created_at":"May 1st","type":"link","link":"l"})", "",
         readAs(std::type_identity<Attachment>{})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.server->enqueue("GET", "/api/read", ScriptedResponse::json(200, c.answer));
        h.server->enqueue("POST", "/api/echo", ScriptedResponse::json(200, "true"));
        const std::optional<TransferBody> body = c.read(h);
        if (c.echoed.isEmpty()) {
            EXPECT_FALSE(body);
            continue;
        }
        ASSERT_TRUE(body);
        ASSERT_TRUE(h.call<bool>({"POST", u"/echo"_qs, {}, {}, body}));
        EXPECT_EQ(h.lastRequest().body, c.echoed);
    }
}

TEST(Swagger, AnswersByStatusShapeAndCharset)
{
    SecondClientHarness h;
    const QByteArray folder =
        R"({"id":"f","name":"n","creator_id":"u","total_nested_folders_count":0,)"
        R"("total_nested_messages_count":0,"workspace_id":"w","created_at":"2024-05-01T10:00:00Z",)"
        R"("last_updated_at":"2024-05-01T10:00:00Z"})";

    h.server->enqueue(ScriptedResponse::json(204, ""));
    auto noContent = h.call<Folder>(get(u"/folders/f"_qs));
    ASSERT_TRUE(noContent);
    EXPECT_EQ(noContent->statusCode(), 204);
    EXPECT_FALSE(noContent->body);
    EXPECT_FALSE(noContent->error);

    h.server->enqueue(ScriptedResponse::json(404, R"({"message":"no such folder"})"));
    auto notFound = h.call<Folder>(get(u"/folders/f"_qs));
    ASSERT_TRUE(notFound);
    EXPECT_FALSE(notFound->isSuccessful());
    EXPECT_FALSE(notFound->body);
    EXPECT_EQ(notFound->error, uR"({"message":"no such folder"})"_qs);

    h.server->enqueue(ScriptedResponse::json(200, "[" + folder + ",null," + folder + "]"));
    auto list = h.call<wire::List<Folder>>(get(u"/folders/count-by-workspace"_qs));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->body->size(), 2);

    h.server->enqueue(ScriptedResponse::json(200, R"({"success":true})"));
    auto objectForBool = h.call<bool>(get(u"/workspace/joinrequest/1"_qs));
    ASSERT_FALSE(objectForBool);
    EXPECT_EQ(objectForBool.error().cause->toString(),
              CustomJsonDecoder::missingFactoryText(u"bool"_qs));

    h.server->enqueue(ScriptedResponse::json(200, folder));
    auto objectForList = h.call<wire::List<Folder>>(get(u"/folders/count-by-workspace"_qs));
    ASSERT_FALSE(objectForList);

    // JSON is UTF-8 whatever charset it names; other text goes by its charset, ISO-8859-1 without.
    h.server->enqueue(
        {200, {{"Content-Type", "application/json; charset=iso-8859-1"}}, "\"caf\xC3\xA9\""});
    EXPECT_EQ(*h.call<QString>(get(u"/text"_qs))->body, u"café");
    h.server->enqueue(ScriptedResponse::text(200, "caf\xC3\xA9 au lait"));
    EXPECT_EQ(*h.call<QString>(get(u"/text"_qs))->body, u"café au lait");
    h.server->enqueue({200, {{"Content-Type", "text/plain"}}, "caf\xE9"});
    EXPECT_EQ(*h.call<QString>(get(u"/text"_qs))->body, u"café");

    h.server->enqueue(ScriptedResponse::json(200, R"([1,null,{"a":null}])"));
    EXPECT_EQ(h.call<wire::JsonValue>(get(u"/untyped"_qs))->body->get().dump(),
              R"([1,{"a":null}])");
}

TEST(Swagger, TheFirstCallRegistersItsAnswerTypeForEveryLaterOne)
{
    SecondClientHarness h;
    const ChopperRequest bare = *h.swagger->buildRequest(get(u"/x"_qs), AnswerType::of<Success>());
    h.server->setDefaultResponse(ScriptedResponse::json(200, R"({"success":false})"));

    // A call that does not go through an operation finds no reading routine.
    auto unregistered = testkit::runTask(h.client->send(bare));
    ASSERT_FALSE(unregistered);
    EXPECT_EQ(unregistered.error().cause->toString(),
              CustomJsonDecoder::missingFactoryText(u"Success"_qs));
    EXPECT_EQ(h.mapping.size(), 0u);

    auto first = h.call<Success>(get(u"/labels/l/message/w/m"_qs));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body->success(), false);
    EXPECT_EQ(h.mapping.size(), 1u);
    ASSERT_TRUE(h.call<Success>(get(u"/pushtoken"_qs)));
    EXPECT_EQ(h.mapping.size(), 1u);
    EXPECT_TRUE(testkit::runTask(h.client->send(bare)));

    // A list answer registers its item type.
    h.server->enqueue(ScriptedResponse::json(200, R"([{"success":true}])"));
    ASSERT_TRUE(h.call<wire::List<Success>>(get(u"/labels"_qs)));
    EXPECT_EQ(h.mapping.size(), 1u);
}
