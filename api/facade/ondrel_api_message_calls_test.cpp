// The facade's message, reaction and attachment calls on the scripted loopback server: what each
// puts on the wire, the hand-written audio and emoji requests, and the calls that refuse before
// sending. The second client is sent through the first client's chain here; what matters is what
// reaches the wire.
#include "api/facade/ondrel_api.h"
#include "api/http/timeout_exception.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/testing/http_stack_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "api_client/src/model/add_attachments.h"
#include "api_client/src/model/attachment.h"
#include "api_client/src/model/get_message_response_v6.h"
#include "api_client/src/model/message_response.h"
#include "api_client/src/model/message_v2.h"
#include "api_client/src/model/message_v6.h"
#include "api_client/src/model/messages_by_sequence_v6_response.h"
#include "api_client/src/model/messages_response_v6.h"
#include "api_client/src/model/request_attachment.h"
#include "api_client/src/model/start_channel_message.h"
#include "second_api_client/models/add_attachments.h"
#include "second_api_client/models/add_notes.h"
#include "second_api_client/models/attachment.h"
#include "second_api_client/models/delete_messages_by_id_response.h"
#include "second_api_client/models/message_and_interaction_data.h"
#include "second_api_client/models/message_heard_status.h"
#include "second_api_client/models/message_id_search_results.h"
#include "second_api_client/models/message_v2.h"
#include "second_api_client/models/set_message_name.h"
#include "second_api_client/models/start_channel_message.h"
#include "second_api_client/models/start_voicememo_message.h"
#include "second_api_client/models/success.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace std::chrono_literals;
using ondrel::testing::HttpStackHarness;
using testkit::ScriptedResponse;

namespace {

namespace sac = second_api_client;
namespace fac = api_client;
using Direction = sac::MessageQueryParametersDirection;

const QByteArray kMessage =
    R"({"message_id":"m-1","creator_id":"u-1","created_at":"2024-05-01T10:00:00.000Z",)"
    R"("last_updated_at":"2024-05-01T10:00:02.000Z","workspace_ids":["w-1"],)"
    R"("channel_ids":["c-1"],"notes":"","notify":true,)"
    R"("last_heard_update":"2024-05-01T10:00:00.000Z","reaction_summary":{},)"
    R"("is_text_message":false,"status":"active","cache_key":"ck-1",)"
    R"("audio_delivery":"recording","duration_ms":1500,"total_heard_ms":0,"notified_users":0,)"
    R"("users_caught_up":"none","socket_disconnects_while_streaming":0,"type":"channel",)"
    R"("channel_sequence":7,"last_heard_at":"2024-05-01T10:00:00.000Z"})";

template <class T> T built(wire::WireResult<T> value)
{
    EXPECT_TRUE(value) << value.error().toString().toStdString();
    return *value;
}

// 10:30 at +02:00: held, and sent, as 08:30 UTC.
const DateTime kMay1 = *DateTime::tryParse(u"2024-05-01T10:30:00+02:00"_qs);

class MessageCalls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.store->hvToken = u"hv-1"_qs;
        h.server.setDefaultResponse(ScriptedResponse::json(200, "true"));
    }

    const testkit::RecordedRequest& last() const { return h.server.requests().last(); }

    // Runs a call whose end depends on virtual time while its transfer is on the wire.
    template <class T> struct Pending
    {
        std::optional<T> result;
    };
    template <class T> std::shared_ptr<Pending<T>> start(QCoro::Task<T> task)
    {
        auto pending = std::make_shared<Pending<T>>();
        [](QCoro::Task<T> inner, std::shared_ptr<Pending<T>> out) -> QCoro::Task<void> {
            out->result.emplace(co_await std::move(inner));
        }(std::move(task), pending);
        return pending;
    }
    void advance(std::chrono::milliseconds by)
    {
        h.clock.virtualClock.advance(by);
        testkit::drainEvents();
    }

    VirtualClock breakerClock;
    HttpStackHarness h;
    ondrel::testing::FacadeOverClient facade{*h.client, h.server.baseUrl().toString(),
                                             std::make_shared<ondrel::testing::RecordingLogger>()};
    OndrelApi& api = facade.api;
};

// One call and the request it must put on the wire; the answer is the client's business.
struct Row
{
    const char* what;
    std::function<void()> call;
    QByteArray requestLine;
    QByteArray body = {};
};

} // namespace

TEST_F(MessageCalls, EachCallPutsItsRequestOnTheWire)
{
    const sac::SetMessageName rename = built(sac::SetMessageName::make(
        [](sac::SetMessageNameBuilder& b) { b.messageId(u"m-1"_qs).name(u"Launch"_qs); }));
    const sac::AddNotes notes = built(sac::AddNotes::make(
        [](sac::AddNotesBuilder& b) { b.text(u"Call back"_qs).messageId(u"m-1"_qs); }));
    const sac::AddAttachments links =
        built(sac::AddAttachments::make([](sac::AddAttachmentsBuilder& b) {
            b.attachments().add(built(sac::RequestAttachment::make(
                [](sac::RequestAttachmentBuilder& a) { a.link(u"https://example.com/a"_qs); })));
        }));
    const fac::RequestAttachment firstLink =
        built(fac::RequestAttachment::make([](fac::RequestAttachmentBuilder& b) {
            b.type(fac::AttachmentType::link).link(u"https://example.com/b"_qs);
        }));
    const fac::AddAttachments firstLinks = built(fac::AddAttachments::make(
        [&](fac::AddAttachmentsBuilder& b) { b.attachments().add(firstLink); }));
    const sac::StartVoicememoMessage memo =
        built(sac::StartVoicememoMessage::make([](sac::StartVoicememoMessageBuilder& b) {
            b.isTextMessage(true)
                .uniqueClientId(u"cl-2"_qs)
                .isStreaming(false)
                .workspaceId(u"w-1"_qs);
        }));
    const DateTime localNoon = *DateTime::local(2024, 5, 1, 12);

    const Row rows[] = {
        // Reading and search.
        {"one message, no language", [&] { h.drive(api.getMessage(u"m/1"_qs)); },
         "GET /v6/messages/m%2F1?presigned_url=false&fresh=true HTTP/1.1"},
        {"one message in a language", [&] { h.drive(api.getMessage(u"m-1"_qs, u"de"_qs)); },
         "GET /v6/messages/m-1?language=de&presigned_url=false&fresh=true HTTP/1.1"},
        {"a page, newer", [&] { h.drive(api.getMessages(u"c-1"_qs, kMay1, Direction::newer)); },
         "GET /v6/messages?date=2024-05-01T08%3A30%3A00.000Z&direction=newer&limit=200"
         "&conversation_id=c-1&presigned_url=false HTTP/1.1"},
        // Anything but newer asks for older.
        {"a page, older", [&] { h.drive(api.getMessages(u"c-1"_qs, kMay1, Direction::older)); },
         "GET /v6/messages?date=2024-05-01T08%3A30%3A00.000Z&direction=older&limit=200"
         "&conversation_id=c-1&presigned_url=false HTTP/1.1"},
        {"a page, unknown direction",
         [&] { h.drive(api.getMessages(u"c-1"_qs, kMay1, Direction::swaggerGeneratedUnknown)); },
         "GET /v6/messages?date=2024-05-01T08%3A30%3A00.000Z&direction=older&limit=200"
         "&conversation_id=c-1&presigned_url=false HTTP/1.1"},
        {"updates without date or cursor",
         [&] {
             h.drive(api.getMessageUpdates(std::nullopt, std::nullopt, std::nullopt,
                                           Direction::newer, 50));
         },
         "GET /v6/messages/updates?direction=newer&limit=50&presigned_url=false"
         "&include_unchanged_content=true HTTP/1.1"},
        {"updates with everything",
         [&] {
             h.drive(api.getMessageUpdates(u"c-1"_qs, u"cur-2"_qs, kMay1, Direction::older, 50));
         },
         "GET /v6/messages/updates?date=2024-05-01T08%3A30%3A00.000Z&cursor=cur-2"
         "&direction=older&limit=50&conversation_id=c-1&presigned_url=false"
         "&include_unchanged_content=true HTTP/1.1"},
        {"a gap", [&] { h.drive(api.fetchGap(u"c-1"_qs, 12, 20)); },
         "GET /v6/messages/by-sequence?conversation_id=c-1&sequence_from=12&sequence_to=20"
         "&notified=false&presigned_url=false HTTP/1.1"},
        {"by ids",
         [&] {
             h.drive(api.getMessagesByIds({u"m-1"_qs, u"m-2"_qs}));
         },
         "POST /v6/messages/by-ids HTTP/1.1",
         R"({"message_ids":["m-1","m-2"],"presigned_url":false,"fresh":false})"},
        {"by ids in a conversation",
         [&] { h.drive(api.getConversationMessagesByIds(u"c-1"_qs, {u"m-1"_qs})); },
         "POST /v6/messages/by-ids HTTP/1.1",
         R"({"conversation_id":"c-1","message_ids":["m-1"],"presigned_url":false,"fresh":false})"},
        // Never by tagged users, never past the first page; empty lists are not sent.
        {"search, both",
         [&] {
             h.drive(api.searchMessages({u"c-1"_qs, u"c-2"_qs}, u"2024-05-01"_qs, {u"u-1"_qs},
                                        false, {}, 25, false, Direction::older, {u"w-1"_qs}));
         },
         "GET /search/message-ids?creator_ids=u-1&conversation_ids=c-1&conversation_ids=c-2"
         "&workspace_ids=w-1&created_or_updated_at=2024-05-01&has_notes=both"
         "&notified_status=both&limit=25&sort_direction=older HTTP/1.1"},
        {"search, only those",
         [&] {
             h.drive(api.searchMessages({}, std::nullopt, {}, true, {u"l-1"_qs}, 25, true,
                                        Direction::newer, {}));
         },
         "GET /search/message-ids?label_ids=l-1&has_notes=yes&notified_status=notified"
         "&limit=25&sort_direction=newer HTTP/1.1"},
        // The date goes as the caller holds it: local, without a zone, not moved to UTC.
        {"heard states",
         [&] { h.drive(api.getHeardStatus(u"c-1"_qs, Direction::older, localNoon, std::nullopt)); },
         "GET /heard-status?channel_id=c-1&date=2024-05-01T12%3A00%3A00.000&direction=older"
         "&limit=200 HTTP/1.1"},
        {"heard states from a sequence",
         [&] { h.drive(api.getHeardStatus(u"c-1"_qs, Direction::newer, kMay1, 41)); },
         "GET /heard-status?channel_id=c-1&date=2024-05-01T08%3A30%3A00.000Z&direction=newer"
         "&sequence=41&limit=200 HTTP/1.1"},
        {"interactions", [&] { h.drive(api.getMessageInteractions(u"m-1"_qs)); },
         "GET /v3/message/m-1/interactions HTTP/1.1"},
        {"welcome message", [&] { h.drive(api.getWelcomeMessage(u"w-1"_qs)); },
         "GET /v3/message/welcome/w-1 HTTP/1.1"},
        {"link preview", [&] { h.drive(api.getMessageOpenGraphInfo(u"m-1"_qs)); },
         "GET /opengraph/message/m-1?a=a HTTP/1.1"},
        // Heard positions: the share is always 0.0.
        {"heard report", [&] { h.drive(api.postHeardUpdate(u"w-1"_qs, u"m-1"_qs, 12345, false)); },
         "PUT /message/heard/w-1/m-1/12345/0.0?playback_completed=false HTTP/1.1"},
        // Changes.
        {"rename", [&] { h.drive(api.updateMessageName(rename)); },
         "PUT /v3/messages/name HTTP/1.1", R"({"message_id":"m-1","name":"Launch"})"},
        {"new text",
         [&] { h.drive(api.updateMessageText(u"m-1"_qs, u"au-1"_qs, u"hello team"_qs, 4200.5)); },
         "PUT /v3/messages/transcript HTTP/1.1",
         R"({"message_id":"m-1","audio_id":"au-1",)"
         R"("words":[{"words":"hello team","startMs":0.0,"endMs":4200.5}]})"},
        {"notes", [&] { h.drive(api.updateMessageNotes(notes)); }, "PUT /messages/notes HTTP/1.1",
         R"({"text":"Call back","message_id":"m-1"})"},
        {"delete one", [&] { h.drive(api.deleteMessage(u"m-1"_qs)); },
         "DELETE /messages/m-1 HTTP/1.1"},
        {"delete several",
         [&] {
             h.drive(api.deleteMessages({u"m-1"_qs, u"m-2"_qs}));
         },
         "DELETE /v3/messages/by-id HTTP/1.1", R"({"message_ids":["m-1","m-2"]})"},
        {"forward own", [&] { h.drive(api.forwardOwnMessage(u"m-1"_qs, u"c-1"_qs)); },
         "POST /v3/messages/m-1/send/c-1 HTTP/1.1"},
        // The same request with the arguments the other way round.
        {"send prerecorded", [&] { h.drive(api.sendPrerecordedMessage(u"c-1"_qs, u"m-1"_qs)); },
         "POST /v3/messages/m-1/send/c-1 HTTP/1.1"},
        {"reply prerecorded",
         [&] { h.drive(api.replyWithPrerecordedMessage(u"c-1"_qs, u"m-1"_qs, u"m-0"_qs)); },
         "POST /v3/messages/m-1/send/c-1/m-0 HTTP/1.1"},
        {"tag users", [&] { h.drive(api.setTaggedUsersOnMessage(u"m-1"_qs, {u"u-2"_qs})); },
         "PUT /messages/m-1/tagged-users HTTP/1.1", R"({"user_ids":["u-2"]})"},
        // Reactions.
        {"react", [&] { h.drive(api.setReaction(u"r-1"_qs, u"m-1"_qs)); },
         "POST /reactions/r-1/m-1 HTTP/1.1"},
        {"take back", [&] { h.drive(api.removeReaction(u"r-1"_qs, u"m-1"_qs)); },
         "DELETE /reactions/r-1/m-1 HTTP/1.1"},
        // Attachments.
        {"attach", [&] { h.drive(api.addMessageAttachment(links, u"m-1"_qs)); },
         "POST /messages/m-1/attachments HTTP/1.1",
         R"({"attachments":[{"type":"link","link":"https://example.com/a","client_id":null,)"
         R"("created_at":null,"filename":null,"mime_type":null,"length_in_bytes":null,)"
         R"("latitude":null,"longitude":null}]})"},
        {"attach through the first client",
         [&] { h.drive(api.addMessageAttachmentV2(firstLinks, u"m-1"_qs)); },
         "POST /messages/m-1/attachments HTTP/1.1",
         R"({"attachments":[{"type":"link","link":"https://example.com/b"}]})"},
        {"change an attachment",
         [&] { h.drive(api.updateAttachmentV2(u"a-1"_qs, u"m-1"_qs, firstLink)); },
         "PUT /messages/m-1/attachment/a-1 HTTP/1.1",
         R"({"type":"link","link":"https://example.com/b"})"},
        {"detach", [&] { h.drive(api.removeMessageAttachment(u"a-1"_qs, u"m-1"_qs)); },
         "DELETE /messages/m-1/attachment/a-1 HTTP/1.1"},
        // A voice memo start has no gate of its own.
        {"voice memo start", [&] { h.drive(api.startVoiceMemoMessage(memo)); },
         "POST /v3/messages/voicememo/start HTTP/1.1",
         R"({"transcript":null,"is_text_message":true,"unique_client_id":"cl-2",)"
         R"("release_date":null,"utm_data":null,"is_streaming":false,"announce_user":false,)"
         R"("voice":"","kind":null,"folder_id":null,"workspace_id":"w-1"})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int before = h.server.requestCount();
        row.call();
        ASSERT_EQ(h.server.requestCount(), before + 1);
        EXPECT_EQ(last().requestLine, row.requestLine);
        EXPECT_EQ(last().body, row.body);
        EXPECT_EQ(last().header("hvtoken"), "hv-1");
    }
}

TEST_F(MessageCalls, AnswersAreHandedOnAsTheClientGaveThem)
{
    h.server.enqueue(ScriptedResponse::json(200, kMessage));
    auto text = h.drive(api.updateMessageText(u"m-1"_qs, u"au-1"_qs, u"hi"_qs, 1500));
    ASSERT_TRUE(text) << text.error().toString().toStdString();
    ASSERT_TRUE(text->body);
    EXPECT_EQ(text->body->durationMs(), 1500.0);

    // A refusal of the second client is an answer, not a failure; the facade makes nothing of it.
    h.server.enqueue(ScriptedResponse::json(409, R"({"message":"already deleted"})"));
    auto refused = h.drive(api.deleteMessages({u"m-1"_qs}));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 409);
    EXPECT_FALSE(refused->body);

    h.server.enqueue(ScriptedResponse::json(200, "false"));
    auto heard = h.drive(api.postHeardUpdate(u"w-1"_qs, u"m-1"_qs, 0, true));
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->body, false);

    // A first-client refusal is the first client's failure, carrying the answer.
    h.server.enqueue(ScriptedResponse::json(404, R"({"message":"gone"})"));
    auto gone = h.drive(api.setTaggedUsersOnMessage(u"m-1"_qs, {}));
    ASSERT_FALSE(gone);
    ASSERT_TRUE(gone.error().response);
    EXPECT_EQ(gone.error().response->statusCode, 404);
    EXPECT_EQ(last().body, R"({"user_ids":[]})");
}

TEST_F(MessageCalls, TheAudioRedirectIsAnAnswerAndItsTargetIsNotFetched)
{
    const QByteArray signedUrl = h.server.url(u"/signed/a.mp3?sig=secret"_qs).toEncoded();
    h.server.enqueue(ScriptedResponse::text(302, "").withHeader("location", signedUrl));
    const HttpResult redirect = h.drive(api.getMessageAudio(u"au/1"_qs, u"m 1"_qs));
    ASSERT_TRUE(redirect.has_value()) << redirect.error().describe().toStdString();
    EXPECT_EQ(redirect->statusCode, 302);
    EXPECT_EQ(redirect->headers.value(u"location"_qs), QString::fromLatin1(signedUrl));
    ASSERT_EQ(h.server.requestCount(), 1) << "the signed file is the caller's to fetch";
    // Message first, then audio; each id one segment.
    EXPECT_EQ(last().requestLine, "GET /audio/m%201/au%2F1/mp3 HTTP/1.1");
    EXPECT_EQ(last().header("hvtoken"), "hv-1");

    // Any status below 400 is an answer.
    h.server.enqueue(ScriptedResponse::text(200, "ID3"));
    const HttpResult direct = h.drive(api.getMessageAudio(u"au-1"_qs, u"m-1"_qs));
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(direct->body.bytes(), "ID3");

    h.server.enqueue(ScriptedResponse::json(404, R"({"message":"no audio"})"));
    const HttpResult missing = h.drive(api.getMessageAudio(u"au-1"_qs, u"m-1"_qs));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().kind, HttpFailureKind::badResponse);
    EXPECT_EQ(missing.error().statusCode(), 404);

    // An id that would name another path is refused before anything is sent.
    const int sent = h.server.requestCount();
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(h.drive(api.getMessageAudio(unsafe, u"m-1"_qs)).has_value());
        EXPECT_FALSE(h.drive(api.getMessageAudio(u"au-1"_qs, unsafe)).has_value());
    }
    EXPECT_EQ(h.server.requestCount(), sent);
}

TEST_F(MessageCalls, TheAudioRedirectIsGivenUpAfterThreeSeconds)
{
    // Answers long after the virtual deadline (real time, never reached by the test).
    h.server.enqueue(ScriptedResponse::text(302, "").withDelay(60s));
    auto call = start(api.getMessageAudio(u"au-1"_qs, u"m-1"_qs));
    ASSERT_TRUE(h.server.waitForRequests(1));
    advance(OndrelApiMessageCalls::kMessageAudioTimeout - 1ms);
    EXPECT_FALSE(call->result.has_value());
    advance(1ms);
    ASSERT_TRUE(testkit::waitUntil([&] { return call->result.has_value(); }));
    ASSERT_FALSE(call->result->has_value());
    const auto* timeout = dynamic_cast<const TimeoutException*>(call->result->error().error.get());
    ASSERT_NE(timeout, nullptr) << call->result->error().describe().toStdString();
    EXPECT_EQ(timeout->limit(), 3s);
}

TEST_F(MessageCalls, EmojiReactionsCarryTheEmojiInABodyOnBothVerbs)
{
    h.server.setDefaultResponse(ScriptedResponse::json(200, R"({"ok":true})"));
    const HttpResult set = h.drive(api.setEmojiReaction(u"👍"_qs, u"m/1"_qs));
    ASSERT_TRUE(set.has_value()) << set.error().describe().toStdString();
    EXPECT_EQ(last().requestLine, "POST /reactions/message/m%2F1 HTTP/1.1");
    EXPECT_EQ(last().header("content-type"), "application/json");
    EXPECT_EQ(last().body, QString::fromUtf8(R"({"reaction":"👍"})").toUtf8());
    EXPECT_EQ(set->body.bytes(), R"({"ok":true})") << "the body is handed over undecoded";

    const HttpResult removed = h.drive(api.removeEmojiReaction(u"❤️"_qs, u"m-1"_qs));
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(last().requestLine, "DELETE /reactions/message/m-1 HTTP/1.1");
    EXPECT_EQ(last().body, QString::fromUtf8(R"({"reaction":"❤️"})").toUtf8());

    const int sent = h.server.requestCount();
    EXPECT_FALSE(h.drive(api.setEmojiReaction(u"👍"_qs, u"."_qs)).has_value());
    EXPECT_EQ(h.server.requestCount(), sent);
}

TEST_F(MessageCalls, TheConversationStartIsGatedAndTheOtherStartsAreNot)
{
    const sac::StartChannelMessage body =
        built(sac::StartChannelMessage::make([](sac::StartChannelMessageBuilder& b) {
            b.isTextMessage(true)
                .uniqueClientId(u"cl-1"_qs)
                .channelId(u"c-1"_qs)
                .workspaceGuid(u"w-1"_qs);
        }));
    auto before = h.drive(api.startMessage(body));
    ASSERT_FALSE(before.has_value());
    EXPECT_EQ(before.error()->toString(), u"NetworkCircuitBreaker has not been initialized. Call "
                                          "NetworkCircuitBreaker.initialize first."_qs);
    const fac::StartChannelMessage firstBody =
        built(fac::StartChannelMessage::make([](fac::StartChannelMessageBuilder& b) {
            b.channelId("c-1")
                .workspaceGuid("w-1")
                .isTextMessage(true)
                .uniqueClientId("cl-1")
                .isStreaming(false);
        }));
    EXPECT_FALSE(h.drive(api.startChannelMessageV2(firstBody)).has_value());
    EXPECT_EQ(h.server.requestCount(), 0);

    NetworkCircuitBreaker breaker{breakerClock, {}, {}};
    ondrel::testing::FacadeOverClient withBreaker{*h.client, h.server.baseUrl().toString(), nullptr,
                                                  &breaker};
    h.server.enqueue(ScriptedResponse::json(201, kMessage));
    auto started = h.drive(withBreaker.api.startMessage(body));
    ASSERT_TRUE(started.has_value());
    ASSERT_TRUE(started->has_value()) << started->error().toString().toStdString();
    EXPECT_EQ((*started)->body->messageId(), u"m-1");
    EXPECT_EQ(last().requestLine, "POST /v3/messages/start HTTP/1.1");
}

TEST_F(MessageCalls, WithoutASecondClientItsCallsFailBeforeSending)
{
    OndrelApi firstOnly{*h.client,
                        {.logger = std::make_shared<ondrel::testing::RecordingLogger>()}};
    auto deleted = h.drive(firstOnly.deleteMessage(u"m-1"_qs));
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.error().kind, fac::RequestFailure::Kind::unknown);
    EXPECT_FALSE(h.drive(firstOnly.postHeardUpdate(u"w"_qs, u"m"_qs, 1, true)));
    EXPECT_FALSE(
        h.drive(firstOnly.searchMessages({}, {}, {}, false, {}, 1, false, Direction::older, {})));
    EXPECT_EQ(h.server.requestCount(), 0);

    // The first client's calls still go.
    h.drive(firstOnly.getMessage(u"m-1"_qs));
    EXPECT_EQ(h.server.requestCount(), 1);
}
