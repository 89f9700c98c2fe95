// The message operations on the wire: request lines, query strings and bodies as the scripted
// loopback server records them, and what each operation makes of the answer.
#include "api/chain/second_client/second_client_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "second_api_client/models/add_attachments.h"
#include "second_api_client/models/add_notes.h"
#include "second_api_client/models/attachment.h"
#include "second_api_client/models/create_forward_message.h"
#include "second_api_client/models/delete_messages_by_id_payload.h"
#include "second_api_client/models/delete_messages_by_id_response.h"
#include "second_api_client/models/message_and_interaction_data.h"
#include "second_api_client/models/message_forward.h"
#include "second_api_client/models/message_heard_status.h"
#include "second_api_client/models/message_id_search_results.h"
#include "second_api_client/models/message_transcript_v2.h"
#include "second_api_client/models/message_v2.h"
#include "second_api_client/models/set_message_name.h"
#include "second_api_client/models/start_channel_message.h"
#include "second_api_client/models/start_labeled_message.h"
#include "second_api_client/models/start_prerecorded_message.h"
#include "second_api_client/models/start_voicememo_message.h"
#include "second_api_client/models/start_welcome_message.h"
#include "second_api_client/models/success.h"
#include "second_api_client/models/translate_messages.h"
#include "second_api_client/models/user_engagement_summary.h"
#include "second_api_client/models/user_message_statistic_model.h"
#include "second_api_client/operations/message_operations.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

// A message as the service answers the start, send, rename and transcript calls.
const QByteArray kMessage =
    R"({"message_id":"m-1","creator_id":"u-1","created_at":"2024-05-01T10:00:00.000Z",)"
    R"("last_updated_at":"2024-05-01T10:00:02.000Z","workspace_ids":["w-1"],)"
    R"("channel_ids":["c-1"],"notes":"","notify":true,)"
    R"("last_heard_update":"2024-05-01T10:00:00.000Z",)"
    R"("reaction_summary":{"reaction_counts":{"heart":1},"top_user_reactions":[]},)"
    R"("is_text_message":false,"status":"initializing","cache_key":"ck-1",)"
    R"("audio_delivery":"streaming","duration_ms":0,"total_heard_ms":0,"notified_users":0,)"
    R"("users_caught_up":"none","stream_key":"sk-1","socket_disconnects_while_streaming":0,)"
    R"("type":"channel","channel_sequence":7,"last_heard_at":"2024-05-01T10:00:00.000Z"})";

const QByteArray kForward =
    R"({"_id":"fw-1","forwarded_by":"u-1","visibility":"channel","channel_id":"c-2",)"
    R"("message_id":"m-9","created_at":1714557600000,"last_updated_at":1714557600000,)"
    R"("forwarded_message":{"is_text_message":false,"duration_ms":3200,"creator_id":"u-2",)"
    R"("created_at":1714550400000,"last_updated_at":1714550400000}})";

template <class T> T built(wire::WireResult<T> value)
{
    EXPECT_TRUE(value) << value.error().toString().toStdString();
    return *value;
}

StartChannelMessage channelStart()
{
    return built(StartChannelMessage::make([](StartChannelMessageBuilder& b) {
        b.transcript(u"On my way"_qs)
            .isTextMessage(true)
            .uniqueClientId(u"cl-1"_qs)
            .kind(StartChannelMessageKind::text)
            .channelId(u"c-1"_qs)
            .workspaceGuid(u"w-1"_qs);
    }));
}

// One row: the call, the answer the server gives, and what the server must have received.
struct Row
{
    const char* what;
    std::function<bool(const MessageOperations&)> call;
    QByteArray answer;
    QByteArray requestLine;
    // The JSON body sent, or empty for none (and then no content type either).
    QByteArray body = {};
};

template <class T> bool succeeded(QCoro::Task<SwaggerResult<T>> task)
{
    SwaggerResult<T> result = testkit::runTask(std::move(task));
    if (!result) {
        ADD_FAILURE() << result.error().toString().toStdString();
        return false;
    }
    EXPECT_TRUE(result->isSuccessful()) << result->statusCode();
    return result->body.has_value();
}

template <class T> std::string jsonOf(const T& body)
{
    return body.toJson()->dump();
}

} // namespace

TEST(MessageOperations, EachOperationSendsItsVerbPathQueryAndBody)
{
    SecondClientHarness h;
    const MessageOperations ops(h.swagger);

    const StartVoicememoMessage memo =
        built(StartVoicememoMessage::make([](StartVoicememoMessageBuilder& b) {
            b.isTextMessage(false)
                .uniqueClientId(u"cl-2"_qs)
                .isStreaming(true)
                .workspaceId(u"w-1"_qs);
        }));
    const StartLabeledMessage labeled =
        built(StartLabeledMessage::make([](StartLabeledMessageBuilder& b) {
            b.isTextMessage(false).uniqueClientId(u"cl-3"_qs).isStreaming(false).labelId(u"l-1"_qs);
        }));
    const StartPrerecordedMessage prerecorded =
        built(StartPrerecordedMessage::make([](StartPrerecordedMessageBuilder& b) {
            b.isTextMessage(false).uniqueClientId(u"cl-4"_qs).isStreaming(false).name(QString());
        }));
    const StartWelcomeMessage welcome =
        built(StartWelcomeMessage::make([](StartWelcomeMessageBuilder& b) {
            b.isTextMessage(false)
                .uniqueClientId(u"cl-5"_qs)
                .isStreaming(true)
                .workspaceId(u"w-1"_qs)
                .isVoicemail(false);
        }));
    const SetMessageName rename = built(SetMessageName::make(
        [](SetMessageNameBuilder& b) { b.messageId(u"m-1"_qs).name(u"Launch"_qs); }));
    const MessageTranscriptV2 transcript =
        built(MessageTranscriptV2::make([](MessageTranscriptV2Builder& b) {
            b.messageId(u"m-1"_qs).audioId(u"au-1"_qs);
            b.words().add(built(WordsWithTimeCode::make([](WordsWithTimeCodeBuilder& w) {
                w.words(u"hello team"_qs).startMs(0.0).endMs(1500.0);
            })));
        }));
    const TranslateMessages translate =
        built(TranslateMessages::make([](TranslateMessagesBuilder& b) {
            b.messageIds().add(u"m-1"_qs);
            b.language(u"de"_qs);
        }));
    const DeleteMessagesByIdPayload deletion = built(DeleteMessagesByIdPayload::make(
        [](DeleteMessagesByIdPayloadBuilder& b) { b.messageIds().add(u"m-1"_qs).add(u"m-2"_qs); }));
    const AddAttachments attachments = built(AddAttachments::make([](AddAttachmentsBuilder& b) {
        b.attachments().add(built(RequestAttachment::make(
            [](RequestAttachmentBuilder& a) { a.link(u"https://example.com/doc"_qs); })));
    }));
    const AddNotes notes = built(
        AddNotes::make([](AddNotesBuilder& b) { b.text(u"Call back"_qs).messageId(u"m-1"_qs); }));
    const CreateForwardMessage forward =
        built(CreateForwardMessage::make([](CreateForwardMessageBuilder& b) {
            b.forwardedMessageId(u"m-1"_qs).messageId(u"m-9"_qs).visibility(
                CreateForwardMessageVisibility::channel);
        }));

    const QByteArray attachment =
        R"([{"_id":"a-1","creator_id":"u-1","created_at":"2024-05-01T10:00:00Z",)"
        R"("type":"link","link":"https://example.com/doc"}])";
    const Row rows[] = {
        {"start in a conversation",
         [&](auto& o) { return succeeded(o.v3MessagesStartPost(channelStart())); }, kMessage,
         "POST /api/v3/messages/start HTTP/1.1",
         R"({"transcript":"On my way","is_text_message":true,"unique_client_id":"cl-1",)"
         R"("release_date":null,"utm_data":null,"is_streaming":false,"announce_user":null,)"
         R"("voice":null,"kind":"text","channel_id":"c-1","workspace_guid":"w-1",)"
         R"("reply_to_message_id":null,"createForward":null})"},
        {"start a voice memo",
         [&](auto& o) { return succeeded(o.v3MessagesVoicememoStartPost(memo)); }, kMessage,
         "POST /api/v3/messages/voicememo/start HTTP/1.1", QByteArray::fromStdString(jsonOf(memo))},
        {"start in a playlist",
         [&](auto& o) { return succeeded(o.v3MessagesLabeledStartPost(labeled)); }, kMessage,
         "POST /api/v3/messages/labeled/start HTTP/1.1",
         QByteArray::fromStdString(jsonOf(labeled))},
        {"start a prerecorded message",
         [&](auto& o) { return succeeded(o.v3MessagesPrerecordedStartPost(prerecorded)); },
         kMessage, "POST /api/v3/messages/prerecorded/start HTTP/1.1",
         QByteArray::fromStdString(jsonOf(prerecorded))},
        {"start a welcome message",
         [&](auto& o) { return succeeded(o.v3MessagesWelcomeStartPost(welcome)); }, kMessage,
         "POST /api/v3/messages/welcome/start HTTP/1.1",
         QByteArray::fromStdString(jsonOf(welcome))},
        {"send into a conversation",
         [](auto& o) {
             return succeeded(o.v3MessagesMessageGuidSendChannelGuidPost(u"m/1"_qs, u"c 1"_qs));
         },
         kMessage, "POST /api/v3/messages/m%2F1/send/c%201 HTTP/1.1"},
        {"send as a reply",
         [](auto& o) {
             return succeeded(o.v3MessagesMessageGuidSendChannelGuidReplyToMessageIdPost(
                 u"m-1"_qs, u"c-1"_qs, u"m?0"_qs));
         },
         kMessage, "POST /api/v3/messages/m-1/send/c-1/m%3F0 HTTP/1.1"},
        {"rename", [&](auto& o) { return succeeded(o.v3MessagesNamePut(rename)); }, kMessage,
         "PUT /api/v3/messages/name HTTP/1.1", R"({"message_id":"m-1","name":"Launch"})"},
        {"replace the transcript",
         [&](auto& o) { return succeeded(o.v3MessagesTranscriptPut(transcript)); }, kMessage,
         "PUT /api/v3/messages/transcript HTTP/1.1",
         R"({"message_id":"m-1","audio_id":"au-1",)"
         R"("words":[{"words":"hello team","startMs":0.0,"endMs":1500.0}]})"},
        {"translate", [&](auto& o) { return succeeded(o.v3MessagesTranslatePost(translate)); },
         R"({"queued":1})", "POST /api/v3/messages/translate HTTP/1.1",
         R"({"message_ids":["m-1"],"language":"de"})"},
        // The text kind is not the caller's: always the bullet list.
        {"generate a text",
         [](auto& o) {
             return succeeded(o.v3MessagesMessageIdGenerateTextModelTypePost(u"m-1"_qs));
         },
         kMessage, "POST /api/v3/messages/m-1/generate/bullet_list HTTP/1.1"},
        {"welcome message",
         [](auto& o) { return succeeded(o.v3MessageWelcomeWorkspaceguidGet(u"w 1"_qs)); }, kMessage,
         "GET /api/v3/message/welcome/w%201 HTTP/1.1"},
        {"voice memos, nothing given",
         [](auto& o) { return succeeded(o.v4MessagesVoicememoGet()); }, "[]",
         "GET /api/v4/messages/voicememo HTTP/1.1"},
        {"voice memos, everything given",
         [](auto& o) {
             return succeeded(o.v4MessagesVoicememoGet(u"2024-05-01T10:00:00.000Z"_qs,
                                                       V4MessagesVoicememoGetDirection::newer,
                                                       u"w-1"_qs, u"f 1"_qs));
         },
         "[]",
         "GET /api/v4/messages/voicememo?date=2024-05-01T10%3A00%3A00.000Z&direction=newer"
         "&workspace_id=w-1&folder_id=f%201 HTTP/1.1"},
        {"delete by id", [&](auto& o) { return succeeded(o.v3MessagesByIdDelete(deletion)); },
         R"({"success":["m-1"],"failed":[{"message_id":"m-2","reason":"not yours"}]})",
         "DELETE /api/v3/messages/by-id HTTP/1.1", R"({"message_ids":["m-1","m-2"]})"},
        {"delete one", [](auto& o) { return succeeded(o.messagesMessageguidDelete(u"m-1"_qs)); },
         "true", "DELETE /api/messages/m-1 HTTP/1.1"},
        {"interactions",
         [](auto& o) { return succeeded(o.v3MessageMessageIdInteractionsGet(u"m-1"_qs)); },
         "{\"message\":" + kMessage + R"(,"interactions":[]})",
         "GET /api/v3/message/m-1/interactions HTTP/1.1"},
        // No sequence: the key is left out, and the limit is always 200.
        {"heard states",
         [](auto& o) {
             return succeeded(o.heardStatusGet(u"c-1"_qs, u"2024-05-01T12:00:00.000"_qs,
                                               HeardStatusGetDirection::older, std::nullopt));
         },
         "[]",
         "GET /api/heard-status?channel_id=c-1&date=2024-05-01T12%3A00%3A00.000"
         "&direction=older&limit=200 HTTP/1.1"},
        {"heard states from a sequence",
         [](auto& o) {
             return succeeded(o.heardStatusGet(u"c-1"_qs, u"2024-05-01T12:00:00.000Z"_qs,
                                               HeardStatusGetDirection::newer, 41));
         },
         "[]",
         "GET /api/heard-status?channel_id=c-1&date=2024-05-01T12%3A00%3A00.000Z"
         "&direction=newer&sequence=41&limit=200 HTTP/1.1"},
        // Empty lists, the tagged users and the cursor are never sent.
        {"search",
         [](auto& o) {
             return succeeded(o.searchMessageIdsGet(
                 QStringList(), QStringList{u"u-1"_qs}, QStringList{u"c-1"_qs, u"c-2"_qs},
                 QStringList(), std::nullopt, SearchMessageIdsGetHasNotes::yes,
                 SearchMessageIdsGetNotifiedStatus::both, 50,
                 SearchMessageIdsGetSortDirection::older));
         },
         R"({"ids":[],"has_more":false})",
         "GET /api/search/message-ids?creator_ids=u-1&conversation_ids=c-1&conversation_ids=c-2"
         "&has_notes=yes&notified_status=both&limit=50&sort_direction=older HTTP/1.1"},
        {"add attachments",
         [&](auto& o) {
             return succeeded(o.messagesMessageguidAttachmentsPost(u"m-1"_qs, attachments));
         },
         attachment, "POST /api/messages/m-1/attachments HTTP/1.1",
         R"({"attachments":[{"type":"link","link":"https://example.com/doc","client_id":null,)"
         R"("created_at":null,"filename":null,"mime_type":null,"length_in_bytes":null,)"
         R"("latitude":null,"longitude":null}]})"},
        {"remove an attachment",
         [](auto& o) {
             return succeeded(
                 o.messagesMessageguidAttachmentAttachmentguidDelete(u"m-1"_qs, u"a/1"_qs));
         },
         "true", "DELETE /api/messages/m-1/attachment/a%2F1 HTTP/1.1"},
        {"notes", [&](auto& o) { return succeeded(o.messagesNotesPut(notes)); }, "true",
         "PUT /api/messages/notes HTTP/1.1", R"({"text":"Call back","message_id":"m-1"})"},
        {"react",
         [](auto& o) {
             return succeeded(o.reactionsReactionIdMessageIdPost(u"r-1"_qs, u"m-1"_qs));
         },
         R"({"success":true})", "POST /api/reactions/r-1/m-1 HTTP/1.1"},
        {"take a reaction back",
         [](auto& o) {
             return succeeded(o.reactionsReactionIdMessageIdDelete(u"r-1"_qs, u"m-1"_qs));
         },
         R"({"success":true})", "DELETE /api/reactions/r-1/m-1 HTTP/1.1"},
        // The dates go as the caller wrote them, the space included.
        {"engagement",
         [](auto& o) {
             return succeeded(o.messageMetadataEngagementSummaryChannelIdGet(
                 u"c-1"_qs, u"2024-05-01 00:00:00.000Z"_qs, u"2024-05-08 00:00:00.000Z"_qs));
         },
         "[]",
         "GET /api/message-metadata/engagement-summary/c-1?start=2024-05-01%2000%3A00%3A00.000Z"
         "&end=2024-05-08%2000%3A00%3A00.000Z HTTP/1.1"},
        {"statistics",
         [](auto& o) { return succeeded(o.v3MessagesStatisticsUserUserIdGet(u"u-1"_qs)); },
         R"([{"_id":"u-1","dmMessagesPerWeek":[1,2],"nonDmMessagesPerWeek":[0]}])",
         "GET /api/v3/messages/statistics/user/u-1 HTTP/1.1"},
        // The workspace comes first; the position is whole, the share a real.
        {"heard report",
         [](auto& o) {
             return succeeded(o.messageHeardWorkspaceGuidMessageGuidMsPctPut(u"w-1"_qs, u"m-1"_qs,
                                                                             12345, 0.0, false));
         },
         "true", "PUT /api/message/heard/w-1/m-1/12345/0.0?playback_completed=false HTTP/1.1"},
        {"forward", [&](auto& o) { return succeeded(o.messageForwardsPost(forward)); }, kForward,
         "POST /api/message-forwards HTTP/1.1",
         R"({"forwarded_message_id":"m-1","message_id":"m-9","visibility":"channel",)"
         R"("end_access_at":null})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        h.server->enqueue(ScriptedResponse::json(200, row.answer));
        EXPECT_TRUE(row.call(ops)) << "the answer is handed over decoded";
        EXPECT_EQ(h.lastRequest().requestLine, row.requestLine);
        EXPECT_EQ(h.lastRequest().body, row.body);
        EXPECT_EQ(h.lastRequest().header("content-type"),
                  row.body.isEmpty() ? QByteArray() : QByteArray("application/json"));
    }
    EXPECT_EQ(h.server->requestCount(), static_cast<int>(std::size(rows)));
}

TEST(MessageOperations, AnswersAreReadIntoTheirObjectsAndABrokenOneFailsTheCall)
{
    SecondClientHarness h;
    const MessageOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::json(201, kMessage));
    auto started = testkit::runTask(ops.v3MessagesStartPost(channelStart()));
    ASSERT_TRUE(started) << started.error().toString().toStdString();
    ASSERT_TRUE(started->body);
    EXPECT_EQ(started->body->messageId(), u"m-1");
    EXPECT_EQ(started->body->streamKey(), u"sk-1"_qs);
    EXPECT_EQ(started->body->status(), MessageV2Status::initializing);
    EXPECT_EQ(started->body->channelSequence(), 7.0);
    EXPECT_TRUE(h.mapping.contains(MessageV2::schema()));

    // One heard state without its time fails the whole list.
    h.server->enqueue(ScriptedResponse::json(
        200, R"([{"message_id":"m-1","caught_up":"ALL","channel_sequence":3,)"
             R"("last_heard_at":"2024-05-01T10:00:00Z","notified":true,"heard_ms":1200},null])"));
    auto heard = testkit::runTask(
        ops.heardStatusGet(u"c-1"_qs, std::nullopt, HeardStatusGetDirection::newer, std::nullopt));
    ASSERT_TRUE(heard) << heard.error().toString().toStdString();
    ASSERT_EQ(heard->body->size(), 1) << "null elements are left out";
    EXPECT_EQ(heard->body->at(0).caughtUp(), MessageHeardStatusCaughtUp::all);
    h.server->enqueue(ScriptedResponse::json(
        200, R"([{"message_id":"m-1","caught_up":"all","channel_sequence":3,)"
             R"("last_heard_at":"2024-05-01T10:00:00Z","notified":true,"heard_ms":1200},)"
             R"({"message_id":"m-2","caught_up":"all","channel_sequence":4,)"
             R"("notified":true,"heard_ms":0}])"));
    EXPECT_FALSE(testkit::runTask(
        ops.heardStatusGet(u"c-1"_qs, std::nullopt, HeardStatusGetDirection::newer, 4)));

    h.server->enqueue(ScriptedResponse::json(
        200, R"({"ids":[{"id":"m-1","last_updated_at":"2024-05-01T10:00:00Z"}],"has_more":true})"));
    auto found = testkit::runTask(ops.searchMessageIdsGet({}, {}, {}, {}, {}, {}, {}, 10, {}));
    ASSERT_TRUE(found) << found.error().toString().toStdString();
    EXPECT_TRUE(found->body->hasMore());
    EXPECT_FALSE(found->body->nextCursor());
    EXPECT_EQ(h.lastRequest().target, "/api/search/message-ids?limit=10");
    h.server->enqueue(ScriptedResponse::json(200, R"({"ids":[]})"));
    EXPECT_FALSE(testkit::runTask(ops.searchMessageIdsGet({}, {}, {}, {}, {}, {}, {}, 10, {})));

    // The forward's times stay numbers.
    h.server->enqueue(ScriptedResponse::json(200, kForward));
    const CreateForwardMessage forward =
        built(CreateForwardMessage::make([](CreateForwardMessageBuilder& b) {
            b.forwardedMessageId(u"m-1"_qs).messageId(u"m-9"_qs);
        }));
    auto forwarded = testkit::runTask(ops.messageForwardsPost(forward));
    ASSERT_TRUE(forwarded) << forwarded.error().toString().toStdString();
    EXPECT_EQ(forwarded->body->createdAt(), 1714557600000.0);
    EXPECT_EQ(forwarded->body->forwardedMessage().durationMs(), 3200.0);
}

TEST(MessageOperations, BooleanAnswersComeAsTheServiceGaveThemAndRegisterNoReader)
{
    SecondClientHarness h;
    const MessageOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::json(200, "true"));
    auto deleted = testkit::runTask(ops.messagesMessageguidDelete(u"m-1"_qs));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->body, true);

    h.server->enqueue(ScriptedResponse::json(200, "false"));
    auto refused = testkit::runTask(
        ops.messageHeardWorkspaceGuidMessageGuidMsPctPut(u"w"_qs, u"m"_qs, 1, 0.0, true));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->isSuccessful());
    EXPECT_EQ(refused->body, false) << "a 2xx \"no\" is not turned into a yes";
    EXPECT_EQ(h.lastRequest().target, "/api/message/heard/w/m/1/0.0?playback_completed=true");

    // No content: a success without a body.
    h.server->enqueue(ScriptedResponse::text(204, ""));
    auto empty = testkit::runTask(ops.messagesMessageguidDelete(u"m-1"_qs));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->statusCode(), 204);
    EXPECT_FALSE(empty->body);

    // A refusal is an answer with its status and error text, not a failure.
    h.server->enqueue(ScriptedResponse::json(404, R"({"message":"no such message"})"));
    auto missing = testkit::runTask(ops.messagesNotesPut(
        built(AddNotes::make([](AddNotesBuilder& b) { b.text(u"x"_qs).messageId(u"m-404"_qs); }))));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->statusCode(), 404);
    EXPECT_FALSE(missing->body);
    EXPECT_EQ(missing->error, u"{\"message\":\"no such message\"}");

    EXPECT_EQ(h.mapping.size(), 0u) << "boolean answers need no reading routine";
}

TEST(MessageOperations, APathValueThatWouldNameAnotherPathNeverLeaves)
{
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
    const MessageOperations ops(h.swagger);
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(testkit::runTask(ops.messagesMessageguidDelete(unsafe)));
        EXPECT_FALSE(testkit::runTask(ops.reactionsReactionIdMessageIdPost(u"r-1"_qs, unsafe)));
        EXPECT_FALSE(testkit::runTask(
            ops.messageHeardWorkspaceGuidMessageGuidMsPctPut(unsafe, u"m-1"_qs, 0, 0.0, false)));
        EXPECT_FALSE(testkit::runTask(ops.v3MessagesMessageGuidSendChannelGuidReplyToMessageIdPost(
            u"m"_qs, u"c"_qs, unsafe)));
    }
    EXPECT_EQ(h.server->requestCount(), 0);
}
