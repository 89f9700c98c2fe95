// How the message records of the first client fail, and what never fails: a missing or null
// required member names its record and field, a failing nested record or list item fails the
// whole answer with one layer per level, and an enumeration text outside the table reads as the
// fallback. Every record and enumeration of the family is in the registry under its own name.
#include "api_client/src/model/message_forward.h"
#include "api_client/src/model/message_id.h"
#include "api_client/src/model/message_interactions_v6_response.h"
#include "api_client/src/model/message_response.h"
#include "api_client/src/model/message_share_link.h"
#include "api_client/src/model/message_share_link_with_message.h"
#include "api_client/src/model/message_share_link_with_message_v6.h"
#include "api_client/src/model/message_share_link_with_shared_message.h"
#include "api_client/src/model/message_user_count_result.h"
#include "api_client/src/model/messages_by_id_response.h"
#include "api_client/src/model/messages_index_response.h"
#include "api_client/src/model/messages_response_v6.h"
#include "api_client/src/model/reaction.h"
#include "api_client/src/model/transcript_search_request.h"
#include "api_client/src/model/transcript_search_response.h"
#include "api_client/src/model/v5_transcript_time_code_payload.h"
#include "api_client/wire/tests/wire_test_support.h"

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::wire::testing;

namespace {

QString nested(const char* record, const char* field, const QString& inner)
{
    return QStringLiteral("Tried to build class \"%1\" but nested builder for field \"%2\" threw: ")
               .arg(QLatin1String(record), QLatin1String(field)) +
           inner;
}

// The registry's layers, outermost first.
QString via(std::initializer_list<const char*> types, const QString& inner)
{
    QString text;
    for (const char* type : types) {
        text += QStringLiteral("Deserializing to '%1' failed due to: ").arg(QLatin1String(type));
    }
    return text + inner;
}

// The smallest version-2 message that reads, with room for one more member at the end.
#define V2_REQUIRED(extra)                                                                         \
    R"({"message_id":"m-1","creator_id":"u-1","created_at":"2024-03-05T10:15:30.000Z",)"           \
    R"("last_updated_at":"2024-03-05T10:15:30.000Z","notes":"","notify":false,)"                   \
    R"("last_heard_update":"2024-03-05T10:15:30.000Z","is_text_message":true,)"                    \
    R"("status":"active","cache_key":"ck","audio_delivery":"recording","duration_ms":0,)"          \
    R"("total_heard_ms":0,"notified_users":0,"users_caught_up":"none","channel_sequence":3,)"      \
    R"("last_heard_at":"2024-03-05T10:15:30.000Z")" extra "}"

#define V6_REQUIRED(extra)                                                                         \
    R"({"id":"m-2","type":"channel","kind":"audio","created_at":"2024-03-05T10:22:00.000Z",)"      \
    R"("updated_at":"2024-03-05T10:22:00.000Z","workspace_id":"w-1","creator_id":"u-8",)"          \
    R"("status":"active","audio_delivery":"recording","thread_id":"m-2")" extra "}"

#define SHARE_REQUIRED(extra)                                                                      \
    R"({"_id":"s","created_by":"u","created_at":1,"last_updated_at":2,"share_type":"link",)"       \
    R"("access_type":"public","reply_type":"shared")" extra "}"

struct Failure
{
    const char* label;
    QString (*read)(const char*);
    const char* json;
    QString expected;
};

} // namespace

TEST(MessageModelFailures, ReadsFailNamingTheRecordAndFieldWithOneLayerPerLevel)
{
    const QString v6Link = via({"MessageV6"}, nullFieldError("MessageV6", "link"));
    const Failure cases[] = {
        {"v2 with its first keys only", &readError<MessageV2>,
         R"({"message_id":"m","creator_id":"u","created_at":"2024-03-05T10:15:30Z"})",
         via({"MessageV2"}, nullFieldError("MessageV2", "lastUpdatedAt"))},
        {"v2 with null notes", &readError<MessageV2>, V2_REQUIRED(R"(,"notes":null)"),
         via({"MessageV2"}, nullFieldError("MessageV2", "notes"))},
        {"v2 without cache key", &readError<MessageV2>,
         R"({"cache_key":null,"message_id":"m-1","creator_id":"u-1",)"
         R"("created_at":"2024-03-05T10:15:30.000Z","last_updated_at":"2024-03-05T10:15:30.000Z",)"
         R"("notes":"","notify":false,"last_heard_update":"2024-03-05T10:15:30.000Z",)"
         R"("is_text_message":true,"status":"active"})",
         via({"MessageV2"}, nullFieldError("MessageV2", "cacheKey"))},
        {"v2 with a null conversation id", &readError<MessageV2>,
         V2_REQUIRED(R"(,"channel_ids":["c-1",null])"),
         via({"MessageV2", "List<String>"}, u"null item in a list whose items may not be null"_qs)},
        {"v2 with text reaction counts", &readError<MessageV2>,
         V2_REQUIRED(R"(,"reaction_summary":{"reaction_counts":"3"})"),
         via({"MessageV2", "ReactionSummary", "Map<String, num>"},
             u"expected an object but got a string"_qs)},
        {"v2 with a null count", &readError<MessageV2>,
         V2_REQUIRED(R"(,"reaction_summary":{"reaction_counts":{"a":null}})"),
         via({"MessageV2", "ReactionSummary", "Map<String, num>"},
             u"null value in a map whose values may not be null"_qs)},
        {"v2 with a reaction lacking its id", &readError<MessageV2>,
         V2_REQUIRED(R"(,"reaction_summary":{"top_user_reactions":[{"user_id":"u"}]})"),
         via({"MessageV2", "ReactionSummary", "List<UserReaction>", "UserReaction"},
             nullFieldError("UserReaction", "reactionId"))},
        {"v2 exclusion without a phone", &readError<MessageV2>,
         V2_REQUIRED(R"(,"users_not_allowed_to_receive_notifications":[{"user_id":"u"}])"),
         via({"MessageV2", "List<UsersNotAllowedReceiveNotifications>",
              "UsersNotAllowedReceiveNotifications"},
             nullFieldError("UsersNotAllowedReceiveNotifications", "phone"))},
        {"v6 with only an id", &readError<MessageV6>, R"({"id":"m"})",
         via({"MessageV6"}, nullFieldError("MessageV6", "type"))},
        {"v6 without a thread", &readError<MessageV6>, V6_REQUIRED(R"(,"thread_id":null)"),
         via({"MessageV6"}, nullFieldError("MessageV6", "threadId"))},
        {"v6 without a link", &readError<MessageV6>, V6_REQUIRED(""), v6Link},
        {"v6 with bare AI response ids", &readError<MessageV6>,
         V6_REQUIRED(R"(,"link":"l","ai_response_ids":["r-1"])"),
         via({"MessageV6", "List<MessageAIResponse>", "MessageAIResponse"},
             u"expected an object but got a string"_qs)},
        {"v6 AI response without its prompt", &readError<MessageV6>,
         V6_REQUIRED(R"(,"link":"l","ai_response_ids":[{"id":"r-1"}])"),
         via({"MessageV6", "List<MessageAIResponse>", "MessageAIResponse"},
             nullFieldError("MessageAIResponse", "promptId"))},
        {"v6 waveform as an array", &readError<MessageV6>,
         V6_REQUIRED(R"(,"link":"l","content":{"waveform_percentage":[0.1,0.2]})"),
         via({"MessageV6", "MessageContentV6", "String"},
             u"expected a string but got an array"_qs)},
        {"v6 page without has_more", &readError<MessagesResponseV6>, R"({"data":[]})",
         via({"MessagesResponseV6"}, nullFieldError("MessagesResponseV6", "hasMore"))},
        {"v6 page with one bad message", &readError<MessagesResponseV6>,
         "{\"has_more\":false,\"data\":[" V6_REQUIRED(R"(,"link":"l")") "," V6_REQUIRED("") "]}",
         via({"MessagesResponseV6", "List<MessageV6>"}, v6Link)},
        {"v6 by ids with one bad message", &readError<wire::List<MessageV6>>,
         "[" V6_REQUIRED("") "]", via({"List<MessageV6>"}, v6Link)},
        {"interactions without a message", &readError<MessageInteractionsV6Response>,
         R"({"interactions":[]})",
         via({"MessageInteractionsV6Response"}, nested("MessageInteractionsV6Response", "message",
                                                       nullFieldError("MessageV6", "id")))},
        // A message that fails its own read is not wrapped as a nested-builder failure.
        {"interactions whose message lacks a link", &readError<MessageInteractionsV6Response>,
         "{\"message\":" V6_REQUIRED("") "}", via({"MessageInteractionsV6Response"}, v6Link)},
        {"preview answer without a preview", &readError<MessageResponse>, R"({"success":true})",
         via({"MessageResponse"},
             nested("MessageResponse", "data", nullFieldError("OpenGraphMessage", "url")))},
        {"preview without the playable flag", &readError<MessageResponse>,
         R"({"success":true,"data":{"url":"u","title":"t","is_playable":null}})",
         via({"MessageResponse", "OpenGraphMessage"},
             nullFieldError("OpenGraphMessage", "isPlayable"))},
        {"share link with a null share type", &readError<MessageShareLink>,
         SHARE_REQUIRED(R"(,"share_type":null)"),
         via({"MessageShareLink"}, nullFieldError("MessageShareLink", "shareType"))},
        {"share link without the access flag", &readError<MessageShareLinkWithMessage>,
         SHARE_REQUIRED(",\"shared_message\":" V2_REQUIRED("")),
         via({"MessageShareLinkWithMessage"},
             nullFieldError("MessageShareLinkWithMessage", "hasChannelAccess"))},
        // The missing message wins over the missing creator, although the creator comes first.
        {"share link without its message", &readError<MessageShareLinkWithMessageV6>,
         R"({"_id":"s","created_at":1,"last_updated_at":2,"has_channel_access":true})",
         via({"MessageShareLinkWithMessageV6"},
             nested("MessageShareLinkWithMessageV6", "sharedMessage",
                    nullFieldError("MessageV6", "id")))},
        {"new share link without its copy", &readError<MessageShareLinkWithSharedMessage>,
         SHARE_REQUIRED(""),
         via({"MessageShareLinkWithSharedMessage"},
             nested("MessageShareLinkWithSharedMessage", "sharedMessage",
                    nullFieldError("SharedMessage", "isTextMessage")))},
        {"share link with an access entry lacking its type", &readError<MessageShareLink>,
         SHARE_REQUIRED(R"(,"specified_access":[{"ids":["u"]}])"),
         via({"MessageShareLink", "List<SpecifiedAccess>", "SpecifiedAccess"},
             nullFieldError("SpecifiedAccess", "type"))},
        {"forward without its copy", &readError<MessageForward>,
         R"({"_id":"f","forwarded_by":"u","visibility":"public",)"
         R"("created_at":1,"last_updated_at":2})",
         via({"MessageForward"}, nested("MessageForward", "forwardedMessage",
                                        nullFieldError("ForwardedMessage", "isTextMessage")))},
        {"forward without its author", &readError<MessageForward>,
         R"({"_id":"f","visibility":"public","created_at":1,"last_updated_at":2,)"
         R"("forwarded_message":{"is_text_message":true,"duration_ms":0,"creator_id":"u",)"
         R"("created_at":1,"last_updated_at":1}})",
         via({"MessageForward"}, nullFieldError("MessageForward", "forwardedBy"))},
        {"index page without its conversation", &readError<MessagesIndexResponse>,
         R"({"total_results":1})",
         via({"MessagesIndexResponse"}, nullFieldError("MessagesIndexResponse", "channelId"))},
        {"index entry with text times", &readError<MessagesIndexResponse>,
         R"({"channel_id":"c","total_results":1,"results":[{"message_id":"m","status":"active",)"
         R"("created_at":"2024-03-05","last_updated_at":1}]})",
         via({"MessagesIndexResponse", "List<MessageIndex>", "MessageIndex", "num"},
             u"expected a number but got a string"_qs)},
        {"id without its change time", &readError<MessageId>, R"({"id":"m"})",
         via({"MessageId"}, nullFieldError("MessageId", "lastUpdatedAt"))},
        {"user count without a total", &readError<MessageUserCountResult>, R"({"user_id":"u"})",
         via({"MessageUserCountResult"},
             nullFieldError("MessageUserCountResult", "totalMessages"))},
        {"search limit as a real", &readError<TranscriptSearchRequest>,
         R"({"query":"q","workspace_id":"w","limit":5.5})",
         via({"TranscriptSearchRequest", "int"}, u"expected an integer but got a real number"_qs)},
        {"search answer without the cap flag", &readError<TranscriptSearchResponse>,
         R"({"results":[]})",
         via({"TranscriptSearchResponse"},
             nullFieldError("TranscriptSearchResponse", "scopeCapped"))},
        {"v5 time code without an end", &readError<V5TranscriptTimeCodePayload>,
         R"({"words":"w","startMs":0,"end_ms":3})",
         via({"V5TranscriptTimeCodePayload"},
             nullFieldError("V5TranscriptTimeCodePayload", "endMs"))},
        {"time code without an end", &readError<MessageTimeCode>, R"({"t":"w","s":0})",
         via({"MessageTimeCode"}, nullFieldError("MessageTimeCode", "e"))},
        {"reaction without its spoken text", &readError<Reaction>,
         R"({"id":"r","name":"n","image_url":"i","code":"c"})",
         via({"Reaction"}, nullFieldError("Reaction", "reactionTts"))},
        {"emoji without a count", &readError<TopUserEmojiV6>, R"({"reaction":"x"})",
         via({"TopUserEmojiV6"}, nullFieldError("TopUserEmojiV6", "count"))},
        {"by-id list with a v2 message lacking its id", &readError<MessagesByIdResponse>,
         R"({"channel_id":"c","messages":[{"creator_id":"u"}]})",
         via({"MessagesByIdResponse", "List<MessageV2>", "MessageV2"},
             nullFieldError("MessageV2", "messageId"))},
    };
    for (const Failure& c : cases) {
        EXPECT_EQ(c.read(c.json).toStdString(), c.expected.toStdString()) << c.label;
    }
}

TEST(MessageModelFailures, BuildersFailLikeReadsAndANestedFailureWinsOverAPlainOne)
{
    auto link = MessageShareLinkWithMessage::make([](MessageShareLinkWithMessageBuilder&) {});
    ASSERT_FALSE(link);
    EXPECT_EQ(link.error().kind(), wire::WireError::Kind::nestedField);
    EXPECT_EQ(link.error().toString(), nested("MessageShareLinkWithMessage", "sharedMessage",
                                              nullFieldError("MessageV2", "messageId")));

    // A message builder has a summary and empty lists from the start: only plain fields fail.
    auto message = MessageV2::make([](MessageV2Builder& b) { b.messageId(u"m"_qs); });
    ASSERT_FALSE(message);
    EXPECT_EQ(message.error().toString(), nullFieldError("MessageV2", "creatorId"));

    auto cleared = wire::fromJson<MessageV2>(json(V2_REQUIRED("")))
                       ->toBuilder()
                       .socketDisconnectsWhileStreaming(std::nullopt)
                       .build();
    ASSERT_FALSE(cleared);
    EXPECT_EQ(cleared.error().toString(),
              nullFieldError("MessageV2", "socketDisconnectsWhileStreaming"));

    // The application sees the same text through its own failure value.
    EXPECT_EQ(cleared.error().toOndrelError().cause->toString(), cleared.error().toString());
}

namespace {

template <class E> QString readAs(const char* text)
{
    return wire::nameOf(wire::fromWireText<E>(QString::fromUtf8(text)));
}

struct EnumRead
{
    const char* text;
    QString (*read)(const char*);
    const char* valueName;
};

} // namespace

TEST(MessageModelFailures, EnumerationTextsOutsideTheTableReadAsTheFallback)
{
    const EnumRead cases[] = {
        {"account-deleted", &readAs<MessageStatus>, "accountDeleted"},
        {"accountDeleted", &readAs<MessageStatus>, "accountDeleted"}, // a value name also reads
        {"account_deleted", &readAs<MessageStatus>, "unknownDefaultOpenApi"},
        {"ACTIVE", &readAs<MessageStatus>, "unknownDefaultOpenApi"},
        {"", &readAs<MessageStatus>, "unknownDefaultOpenApi"},
        {"unknown_default_open_api", &readAs<MessageStatus>, "unknownDefaultOpenApi"},
        {"action-item", &readAs<MessageKind>, "actionItem"},
        {"action_item", &readAs<MessageKind>, "unknownDefaultOpenApi"},
        {"ACTION-ITEM", &readAs<MessageKind>, "unknownDefaultOpenApi"},
        {"channelReminder", &readAs<MessageKind>, "channelReminder"},
        {"email_ingestion", &readAs<MessageSource>, "emailIngestion"},
        {"calendar_sync", &readAs<MessageSource>, "unknownDefaultOpenApi"},
        {"welcome", &readAs<MessageType>, "welcome"},
        {"some", &readAs<MessageCaughtUpStatus>, "some"},
        {"most", &readAs<CaughtUpStatus>, "unknownDefaultOpenApi"},
        {"streaming", &readAs<AudioDelivery>, "streaming"},
        {"private_only", &readAs<MessageShareLinkReplyTypeEnum>, "privateOnly"},
        {"privateOnly", &readAs<MessageShareLinkWithMessageV6ReplyTypeEnum>, "privateOnly"},
        {"public", &readAs<MessageShareLinkWithMessageAccessTypeEnum>, "public"},
        {"public_", &readAs<MessageShareLinkWithMessageAccessTypeEnum>, "unknownDefaultOpenApi"},
        {"forward", &readAs<MessageShareLinkWithSharedMessageShareTypeEnum>, "forward"},
        {"conversation", &readAs<MessageForwardVisibilityEnum>, "unknownDefaultOpenApi"},
        {"Uploaded", &readAs<AttachmentStatus>, "uploaded"},
        {"uploaded", &readAs<AttachmentStatus>, "uploaded"}, // the value name of "Uploaded"
        {"UPLOADED", &readAs<AttachmentStatus>, "unknownDefaultOpenApi"},
        {"ai-response-id", &readAs<AttachmentType>, "aiResponseId"},
        {"workspace_group", &readAs<SpecifiedAccessTypeEnum>, "workspaceGroup"},
        {"bullet_list", &readAs<TextModelType>, "bulletList"},
    };
    for (const EnumRead& c : cases) {
        EXPECT_EQ(c.read(c.text).toStdString(), c.valueName) << c.text;
    }

    EXPECT_EQ(wire::wireTextOf(MessageStatus::accountDeleted), u"account-deleted"_qs);
    EXPECT_EQ(wire::wireTextOf(MessageShareLinkAccessTypeEnum::public_), u"public"_qs);
    EXPECT_EQ(wire::wireTextOf(MessageKind::unknownDefaultOpenApi), u"unknown_default_open_api"_qs);

    // A status that is not text at all still leaves the message readable.
    auto message = wire::fromJson<MessageV2>(json(V2_REQUIRED(R"(,"status":3)")));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->status(), MessageStatus::unknownDefaultOpenApi);
    EXPECT_EQ(wire::toJson(*message)->at("status"), "unknown_default_open_api");
}

TEST(MessageModelFailures, EveryMessageRecordAndEnumerationIsRegisteredUnderItsName)
{
    const auto& registry = wire::Serializers::instance();
    const char* records[] = {"AddEmojiReaction",
                             "Attachment",
                             "AttachmentV6",
                             "AudioModelV2",
                             "ForwardedMessage",
                             "LatLon",
                             "MessageAIResponse",
                             "MessageContentV6",
                             "MessageForward",
                             "MessageHeardStatus",
                             "MessageId",
                             "MessageIdSearchResults",
                             "MessageIdsFilters",
                             "MessageIndex",
                             "MessageInteraction",
                             "MessageInteractionsV6Response",
                             "MessagePreserved",
                             "MessageResponse",
                             "MessageShareLink",
                             "MessageShareLinkWithMessage",
                             "MessageShareLinkWithMessageV6",
                             "MessageShareLinkWithSharedMessage",
                             "MessageTimeCode",
                             "MessageTranscript",
                             "MessageUserCountResult",
                             "MessageUserCountsFilters",
                             "MessageV2",
                             "MessageV6",
                             "MessagesByIdResponse",
                             "MessagesBySequenceV6Response",
                             "MessagesIndexResponse",
                             "MessagesResponseV6",
                             "OpenGraphMessage",
                             "OriginalMessageInfo",
                             "Reaction",
                             "ReactionSummary",
                             "ReactionSummaryV6",
                             "SharedMessage",
                             "SpecifiedAccess",
                             "TextModel",
                             "TimedText",
                             "TopUserEmoji",
                             "TopUserEmojiV6",
                             "TranscriptSearchRequest",
                             "TranscriptSearchResponse",
                             "TranscriptSearchResult",
                             "UpdateMessageTranscriptV6Payload",
                             "UserNotAllowedReceiveNotification",
                             "UserReaction",
                             "UserReactionV5",
                             "UsersNotAllowedReceiveNotifications",
                             "UsersNotAllowedReceiveNotificationsV2",
                             "UtmData",
                             "UtmDataV5",
                             "V5TranscriptTimeCodePayload",
                             "V5UtmDataPayload",
                             "WordsWithTimeCode"};
    for (const char* name : records) {
        const wire::RecordSchema* schema = registry.recordNamed(QString::fromLatin1(name));
        ASSERT_NE(schema, nullptr) << name;
        EXPECT_EQ(schema->className(), QLatin1String(name));
    }
    const char* enums[] = {
        "AttachmentStatus", "AttachmentType",          "AudioDelivery",
        "CaughtUpStatus",   "MessageCaughtUpStatus",   "MessageForwardVisibilityEnum",
        "MessageKind",      "MessageSource",           "MessageStatus",
        "MessageType",      "SpecifiedAccessTypeEnum", "TextModelType"};
    QStringList enumNames;
    for (const char* name : enums) {
        enumNames << QLatin1String(name);
    }
    for (const char* link :
         {"MessageShareLink", "MessageShareLinkWithMessage", "MessageShareLinkWithMessageV6",
          "MessageShareLinkWithSharedMessage"}) {
        for (const char* kind : {"ShareTypeEnum", "AccessTypeEnum", "ReplyTypeEnum"}) {
            enumNames << QLatin1String(link) + QLatin1String(kind);
        }
    }
    for (const QString& name : enumNames) {
        const wire::EnumSchema* schema = registry.enumNamed(name);
        ASSERT_NE(schema, nullptr) << name.toStdString();
        EXPECT_EQ(schema->valueName(schema->fallback()), u"unknownDefaultOpenApi"_qs);
        EXPECT_EQ(schema->wireText(schema->fallback()), u"unknown_default_open_api"_qs);
    }
}
