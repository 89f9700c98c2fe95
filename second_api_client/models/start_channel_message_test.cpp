// The message bodies as the service receives them: the five start bodies, attachments, the
// transcript update and the small bodies, with the keys nothing here sets written as null.
#include "second_api_client/models/add_attachments.h"
#include "second_api_client/models/add_notes.h"
#include "second_api_client/models/delete_messages_by_id_payload.h"
#include "second_api_client/models/message_transcript_v2.h"
#include "second_api_client/models/set_message_name.h"
#include "second_api_client/models/start_channel_message.h"
#include "second_api_client/models/start_labeled_message.h"
#include "second_api_client/models/start_prerecorded_message.h"
#include "second_api_client/models/start_voicememo_message.h"
#include "second_api_client/models/start_welcome_message.h"
#include "second_api_client/models/translate_messages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

template <class T> std::string written(const wire::WireResult<T>& body)
{
    EXPECT_TRUE(body) << body.error().toString().toStdString();
    return body ? body->toJson()->dump() : std::string();
}

UtmData campaign()
{
    return *UtmData::make([](UtmDataBuilder& b) { b.utmSource(u"newsletter"_qs); });
}

const DateTime kRelease = *DateTime::tryParse(u"2024-05-01T10:00:00Z"_qs);

} // namespace

TEST(StartBodies, EachStartIsWrittenWithItsKeysInOrderAndTheUnsetOnesNull)
{
    // An agent's text message into a conversation, every field filled that can be: 13 keys, the
    // campaign tags, the announcement, the voice and the forward still null.
    EXPECT_EQ(written(StartChannelMessage::make([](StartChannelMessageBuilder& b) {
                  b.transcript(u"On my way"_qs)
                      .isTextMessage(true)
                      .uniqueClientId(u"c-1"_qs)
                      .releaseDate(kRelease)
                      .kind(StartChannelMessageKind::text)
                      .channelId(u"ch-1"_qs)
                      .workspaceGuid(u"w-1"_qs)
                      .replyToMessageId(u"m-0"_qs);
              })),
              R"({"transcript":"On my way","is_text_message":true,"unique_client_id":"c-1",)"
              R"("release_date":"2024-05-01T10:00:00.000Z","utm_data":null,"is_streaming":false,)"
              R"("announce_user":null,"voice":null,"kind":"text","channel_id":"ch-1",)"
              R"("workspace_guid":"w-1","reply_to_message_id":"m-0","createForward":null})");

    EXPECT_EQ(written(StartPrerecordedMessage::make([](StartPrerecordedMessageBuilder& b) {
                  b.transcript(u"t"_qs)
                      .isTextMessage(false)
                      .uniqueClientId(u"c-2"_qs)
                      .utmData(campaign())
                      .isStreaming(true)
                      .name(QString());
              })),
              R"({"transcript":"t","is_text_message":false,"unique_client_id":"c-2",)"
              R"("release_date":null,"utm_data":{"utm_source":"newsletter","utm_medium":null,)"
              R"("utm_campaign":null,"utm_term":null,"utm_content":null},"is_streaming":true,)"
              R"("announce_user":null,"voice":null,"kind":null,"name":"","folder_id":null,)"
              R"("workspace_id":null})");

    // Playlists and voice memos always send the announcement off and an empty voice.
    EXPECT_EQ(written(StartLabeledMessage::make([](StartLabeledMessageBuilder& b) {
                  b.isTextMessage(true).uniqueClientId(u"c-3"_qs).isStreaming(false).labelId(
                      u"l-1"_qs);
              })),
              R"({"transcript":null,"is_text_message":true,"unique_client_id":"c-3",)"
              R"("release_date":null,"utm_data":null,"is_streaming":false,"announce_user":false,)"
              R"("voice":"","kind":null,"label_id":"l-1"})");
    EXPECT_EQ(written(StartVoicememoMessage::make([](StartVoicememoMessageBuilder& b) {
                  b.isTextMessage(false).uniqueClientId(u"c-4"_qs).isStreaming(true).workspaceId(
                      u"w-1"_qs);
              })),
              R"({"transcript":null,"is_text_message":false,"unique_client_id":"c-4",)"
              R"("release_date":null,"utm_data":null,"is_streaming":true,"announce_user":false,)"
              R"("voice":"","kind":null,"folder_id":null,"workspace_id":"w-1"})");
    EXPECT_EQ(written(StartWelcomeMessage::make([](StartWelcomeMessageBuilder& b) {
                  b.isTextMessage(false)
                      .uniqueClientId(u"c-5"_qs)
                      .isStreaming(true)
                      .workspaceId(u"w-1"_qs)
                      .isVoicemail(true);
              })),
              R"({"transcript":null,"is_text_message":false,"unique_client_id":"c-5",)"
              R"("release_date":null,"utm_data":null,"is_streaming":true,"announce_user":null,)"
              R"("voice":null,"kind":null,"workspace_id":"w-1","is_voicemail":true})");
}

TEST(StartBodies, TheForwardKeyStaysNullAndRequiredFieldsAreRefused)
{
    // Whatever a body read back from JSON holds under "createForward", it is written as null.
    auto echoed = StartChannelMessage::fromJson(Json::parse(
        R"({"is_text_message":true,"unique_client_id":"c","channel_id":"ch","workspace_guid":"w",)"
        R"("createForward":{"message_id":"m"},"kind":"AI-Prompt","is_streaming":true})"));
    ASSERT_TRUE(echoed) << echoed.error().toString().toStdString();
    EXPECT_EQ(echoed->kind(), StartChannelMessageKind::aiPrompt);
    const Json json = *echoed->toJson();
    EXPECT_TRUE(json["createForward"].is_null());
    EXPECT_EQ(json.size(), 13u);

    EXPECT_FALSE(StartChannelMessage::make([](StartChannelMessageBuilder& b) {
        b.isTextMessage(true).uniqueClientId(u"c"_qs).workspaceGuid(u"w"_qs);
    }));
    EXPECT_FALSE(StartLabeledMessage::make([](StartLabeledMessageBuilder& b) {
        b.isTextMessage(true).uniqueClientId(u"c"_qs).isStreaming(false);
    }));
}

TEST(MessageBodies, LinksTranscriptsAndSmallBodiesAreWrittenAsTheServiceExpects)
{
    // A link attachment: nine keys, seven of them null, the type "link" without being set.
    auto link = RequestAttachment::make(
        [](RequestAttachmentBuilder& b) { b.link(u"https://example.com/a"_qs); });
    EXPECT_EQ(written(AddAttachments::make([&](AddAttachmentsBuilder& b) {
                  b.attachments(wire::List<RequestAttachment>{*link, *link});
              })),
              R"({"attachments":[)"
              R"({"type":"link","link":"https://example.com/a","client_id":null,"created_at":null,)"
              R"("filename":null,"mime_type":null,"length_in_bytes":null,"latitude":null,)"
              R"("longitude":null},)"
              R"({"type":"link","link":"https://example.com/a","client_id":null,"created_at":null,)"
              R"("filename":null,"mime_type":null,"length_in_bytes":null,"latitude":null,)"
              R"("longitude":null}]})");

    auto words = WordsWithTimeCode::make(
        [](WordsWithTimeCodeBuilder& b) { b.words(u"new text"_qs).startMs(0).endMs(3200); });
    EXPECT_EQ(written(MessageTranscriptV2::make([&](MessageTranscriptV2Builder& b) {
                  b.messageId(u"m"_qs).audioId(u"au"_qs).words(
                      wire::List<WordsWithTimeCode>{*words});
              })),
              R"({"message_id":"m","audio_id":"au",)"
              R"("words":[{"words":"new text","startMs":0.0,"endMs":3200.0}]})");

    EXPECT_EQ(written(AddNotes::make(
                  [](AddNotesBuilder& b) { b.text(u"remember"_qs).messageId(u"m"_qs); })),
              R"({"text":"remember","message_id":"m"})");
    EXPECT_EQ(written(SetMessageName::make(
                  [](SetMessageNameBuilder& b) { b.messageId(u"m"_qs).name(u"Plan"_qs); })),
              R"({"message_id":"m","name":"Plan"})");
    EXPECT_EQ(written(TranslateMessages::make([](TranslateMessagesBuilder& b) {
                  b.messageIds(wire::List<QString>{u"m"_qs}).language(u"de"_qs);
              })),
              R"({"message_ids":["m"],"language":"de"})");
    EXPECT_EQ(written(DeleteMessagesByIdPayload::make([](DeleteMessagesByIdPayloadBuilder&) {})),
              R"({"message_ids":[]})");
}
