// The label, playlist and AI operations on the wire: paths with the label first, bodies, the
// deletes that send nothing, and list answers.
#include "api/chain/second_client/second_client_fixture.h"
#include "second_api_client/models/ai_prompt.h"
#include "second_api_client/models/ai_response.h"
#include "second_api_client/models/create_ai_prompt.h"
#include "second_api_client/models/create_ai_response.h"
#include "second_api_client/models/create_label.h"
#include "second_api_client/models/label.h"
#include "second_api_client/models/playlist.h"
#include "second_api_client/models/success.h"
#include "second_api_client/operations/ai_operations.h"
#include "second_api_client/operations/label_operations.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

const QByteArray kLabel =
    R"({"_id":"L 1","name":"Later","behavior":"persistent","type":"personal",)"
    R"("creator_guid":"u1","id":"label-1"})";

const QByteArray kResponse =
    R"({"id":"r1","creator_id":"u1","prompt_id":"p1","created_at":"2024-05-01T10:00:00Z",)"
    R"("last_updated_at":"2024-05-01T10:00:00Z","responses":[{"language":"en","text":"ok"}]})";

} // namespace

TEST(LabelOperations, LabelsAndPlaylists)
{
    SecondClientHarness h;
    const LabelOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::json(200, "[]"));
    auto none = testkit::runTask(ops.labelsGet());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->body->isEmpty());
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/labels HTTP/1.1");

    const auto body = *CreateLabel::make([](CreateLabelBuilder& b) {
        b.name(u"Later"_qs)
            .behavior(CreateLabelBehavior::persistent)
            .type(CreateLabelType::personal);
    });
    h.server->enqueue(ScriptedResponse::json(200, kLabel));
    ASSERT_TRUE(testkit::runTask(ops.labelsPost(body)));
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/labels HTTP/1.1");
    h.server->enqueue(ScriptedResponse::json(200, kLabel));
    auto updated = testkit::runTask(ops.labelsGuidPut(u"L 1"_qs, body));
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->body->secondaryId(), u"label-1"_qs);
    EXPECT_EQ(h.lastRequest().requestLine, "PUT /api/labels/L%201 HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, R"({"name":"Later","behavior":"persistent","type":"personal",)"
                                    R"("space_guid":null,"automatic_playlist":null,)"
                                    R"("sort_order":null})");

    h.server->setDefaultResponse(ScriptedResponse::json(200, R"({"success":true})"));
    ASSERT_TRUE(testkit::runTask(ops.labelsGuidDelete(u"L1"_qs)));
    EXPECT_EQ(h.lastRequest().requestLine, "DELETE /api/labels/L1 HTTP/1.1");
    auto applied = testkit::runTask(
        ops.labelsLabelguidMessageWorkspaceGuidMessageguidPost(u"L1"_qs, u"w1"_qs, u"m/1"_qs));
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->body->success(), true);
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/labels/L1/message/w1/m%2F1 HTTP/1.1");
    EXPECT_FALSE(h.lastRequest().hasHeader("content-type")) << "no body, no content type";
    ASSERT_TRUE(testkit::runTask(
        ops.labelsLabelguidMessageWorkspaceGuidMessageguidDelete(u"L1"_qs, u"w1"_qs, u"m/1"_qs)));
    EXPECT_EQ(h.lastRequest().requestLine, "DELETE /api/labels/L1/message/w1/m%2F1 HTTP/1.1");

    h.server->enqueue(ScriptedResponse::json(200, "[]"));
    auto playlists = testkit::runTask(ops.playlistsGet());
    ASSERT_TRUE(playlists);
    EXPECT_TRUE(playlists->body->isEmpty());
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/playlists HTTP/1.1");
    // A playlist without its filter fails the whole list.
    h.server->enqueue(ScriptedResponse::json(200, R"([{"_id":"p","name":"n","user_guid":"u"}])"));
    EXPECT_FALSE(testkit::runTask(ops.playlistsGet()));
}

TEST(AIOperations, PromptsAndResponses)
{
    SecondClientHarness h;
    const AIOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::json(200, "[]"));
    ASSERT_TRUE(testkit::runTask(ops.promptsGet()));
    EXPECT_EQ(h.lastRequest().target, "/api/prompts");
    h.server->enqueue(ScriptedResponse::json(200, "[]"));
    ASSERT_TRUE(testkit::runTask(ops.promptsGet(PromptsGetOwnerType::workspace, u"w1"_qs)));
    EXPECT_EQ(h.lastRequest().target, "/api/prompts?owner_type=workspace&workspace_id=w1");

    h.server->enqueue(ScriptedResponse::json(
        201, R"({"id":"p1","created_at":"2024-05-01T10:00:00Z","last_updated_at":)"
             R"("2024-05-01T10:00:00Z","creator_id":"u1","prompt":"List","name":"Decisions"})"));
    const auto prompt = *CreateAIPrompt::make([](CreateAIPromptBuilder& b) {
        b.prompt(u"List"_qs).name(u"Decisions"_qs);
        b.responseFormat(CreateAIPromptResponseFormat::text)
            .ownerType(CreateAIPromptOwnerType::user);
    });
    auto created = testkit::runTask(ops.promptsPost(prompt));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->body->name(), u"Decisions"_qs);
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/prompts HTTP/1.1");

    h.server->enqueue(ScriptedResponse{204});
    auto deleted = testkit::runTask(ops.promptsIdDelete(u"p1"_qs));
    ASSERT_TRUE(deleted);
    EXPECT_FALSE(deleted->body);
    EXPECT_EQ(h.lastRequest().requestLine, "DELETE /api/prompts/p1 HTTP/1.1");
    EXPECT_TRUE(h.lastRequest().body.isEmpty());

    h.server->enqueue(ScriptedResponse::json(200, kResponse));
    const auto run = *CreateAIResponse::make([](CreateAIResponseBuilder& b) {
        b.promptId(u"p1"_qs).channelId(u"c1"_qs).language(u"en"_qs);
        b.messageIds().add(u"m1"_qs);
    });
    auto ran = testkit::runTask(ops.responsesPost(run));
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran->body->responses().at(0).text(), u"ok"_qs);
    EXPECT_EQ(h.lastRequest().body, R"({"prompt_id":"p1","message_ids":["m1"],"channel_id":"c1",)"
                                    R"("workspace_id":null,"language":"en"})");

    // A read after the creation finds the decoder already registered and leaves it in place.
    const std::size_t registered = h.mapping.size();
    h.server->enqueue(ScriptedResponse::json(200, kResponse));
    ASSERT_TRUE(testkit::runTask(ops.responsesIdGet(u"r1"_qs)));
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/responses/r1 HTTP/1.1");
    EXPECT_EQ(h.mapping.size(), registered);
    EXPECT_TRUE(h.mapping.contains(AIResponse::schema()));
}
