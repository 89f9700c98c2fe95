#include "domain/messages/message_share_link.h"
#include "domain/messages/shared_message.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json::Json;

Json parsed(const QByteArray& text)
{
    Result<Json> value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text.toStdString();
    return value.value_or(Json());
}

const QByteArray kStoredShare =
    R"({"attachments":[{"link":"https://example.com","guid":"att-1","filename":null,)"
    R"("mimeType":null,"longitude":null,"latitude":null,"type":"link","bytes":null,)"
    R"("status":"complete","server_status":"complete","filePath":null,"messageGuid":"m-1",)"
    R"("channelGuid":"c-1","creatorId":"u-1","createdAt":null,"percent_complete":null,)"
    R"("client_id":null,"length_in_bytes":null}],)"
    R"("name":"Weekly","isTextMessage":false,"audio":{"id":"a1","url":"https://cdn.example.com/a1.ogg",)"
    R"("streamingUrl":null,"durationMs":4200,"waveformPercentages":[0.25,0.5],"format":null},)"
    R"("transcript":null,"rawTimeCodes":[{"words":"  hello","startMs":0,"endMs":400,"confidence":0.93},)"
    R"({"words":"world ","startMs":400,"endMs":900}],"aiSummary":null,"language":"english",)"
    R"("availableLanguages":["english","french"],"isOriginalLanguage":true,"durationMs":4200,)"
    R"("creatorId":"u-1",)"
    R"("originalMessageInfo":"{\"messageId\":\"m-1\",\"channelId\":null,\"workspaceId\":\"w-1\"}",)"
    R"("createdAt":1700000000000,"lastUpdatedAt":"2024-01-02T03:04:05.678Z"})";

TEST(SharedMessageTest, StoredFormRoundTripsKeyForKey)
{
    const Result<SharedMessage> read = SharedMessage::fromJson(parsed(kStoredShare));
    ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
    EXPECT_EQ(read->originalMessageInfo->workspaceId, "w-1");
    EXPECT_FALSE(read->originalMessageInfo->channelId.has_value());
    EXPECT_EQ(read->defaultTranscription(), QStringLiteral("Hello world"));
    // The time codes are written back as they came, members the client does not know included.
    EXPECT_EQ(json::dump(read->toJson()), kStoredShare);
    EXPECT_EQ(SharedMessage::fromJson(read->toJson()), *read);
    EXPECT_TRUE(read->toJson()["originalMessageInfo"].is_string());
}

TEST(SharedMessageTest, ReadingRules)
{
    const char* minimal =
        R"({"creatorId":"u","createdAt":17.9,"lastUpdatedAt":"2024-01-02T03:04:05Z"})";
    const Result<SharedMessage> read = SharedMessage::fromJson(parsed(minimal));
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->isOriginalLanguage);
    EXPECT_FALSE(read->isTextMessage);
    EXPECT_EQ(read->durationMs, 0);
    EXPECT_EQ(read->createdAt, 17);
    EXPECT_TRUE(read->attachments.isEmpty() && read->rawTimeCodes.isEmpty());

    const char* bad[] = {
        R"({"createdAt":1,"lastUpdatedAt":"2024-01-02T03:04:05Z"})",
        R"({"creatorId":"u","lastUpdatedAt":"2024-01-02T03:04:05Z"})",
        R"({"creatorId":"u","createdAt":1})",
        R"({"creatorId":"u","createdAt":"1","lastUpdatedAt":"2024-01-02T03:04:05Z"})",
        R"({"creatorId":"u","createdAt":1,"lastUpdatedAt":"2024-01-02T03:04:05Z",)"
        R"("originalMessageInfo":{"messageId":"m","workspaceId":"w"}})",
        R"({"creatorId":"u","createdAt":1,"lastUpdatedAt":"2024-01-02T03:04:05Z",)"
        R"("originalMessageInfo":"{\"messageId\":\"m\"}"})",
        R"({"creatorId":"u","createdAt":1,"lastUpdatedAt":"2024-01-02T03:04:05Z","rawTimeCodes":["hi"]})",
        R"({"creatorId":"u","createdAt":1,"lastUpdatedAt":"2024-01-02T03:04:05Z","attachments":[{"guid":"g"}]})",
        R"({"creatorId":"u","createdAt":1,"lastUpdatedAt":"2024-01-02T03:04:05Z","isOriginalLanguage":"no"})",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(SharedMessage::fromJson(parsed(text)).has_value()) << text;
    }
}

TEST(SharedMessageTest, DefaultTranscription)
{
    SharedMessage m{.creatorId = QStringLiteral("u")};
    m.transcript = QStringLiteral("");
    EXPECT_FALSE(m.defaultTranscription().has_value());
    m.transcript = QStringLiteral("   ");
    EXPECT_EQ(m.defaultTranscription(), QStringLiteral("   "));

    m.transcript.reset();
    m.rawTimeCodes = {RawTimeCode{.words = std::nullopt},
                      RawTimeCode{.words = QStringLiteral("hello")},
                      RawTimeCode{.words = QStringLiteral("world")}};
    EXPECT_EQ(m.defaultTranscription(), QStringLiteral("hello world"));
    m.rawTimeCodes = {RawTimeCode::of({.words = QStringLiteral("one"), .startMs = 0, .endMs = 1}),
                      RawTimeCode{.words = QStringLiteral("")},
                      RawTimeCode{.words = QStringLiteral("two")}};
    EXPECT_EQ(m.timecodeText(), "One  two") << "an empty entry in the middle leaves two spaces";
    EXPECT_EQ(m.rawTimeCodes.first().json, R"({"words":"one","startMs":0,"endMs":1})");
}

TEST(ShareLinkTest, EnumTextsAndReplies)
{
    const std::pair<const char*, ShareLinkReplyType> replies[] = {
        {"shared", ShareLinkReplyType::shared},
        {"private_only", ShareLinkReplyType::privateOnly},
        {"privateOnly", ShareLinkReplyType::privateOnly},
        {"PrivateOnly", ShareLinkReplyType::unknown},
        {"", ShareLinkReplyType::unknown},
    };
    for (const auto& [text, type] : replies) {
        EXPECT_EQ(shareLinkReplyTypeFromText(QString::fromUtf8(text)), type) << text;
    }
    EXPECT_EQ(enumToText(kShareLinkReplyTypeTexts, ShareLinkReplyType::privateOnly), "privateOnly");
    EXPECT_EQ(shareLinkAccessTypeFromText(u"public"), ShareLinkAccessType::public_);
    EXPECT_EQ(shareLinkAccessTypeFromText(u"everyone"), ShareLinkAccessType::unknown);
    EXPECT_EQ(shareLinkSpecifiedAccessTypeFromText(u"workspaceGroup"),
              ShareLinkSpecifiedAccessType::workspaceGroup);
    EXPECT_EQ(shareLinkShareTypeFromText(u"forward"), ShareLinkShareType::forward);
    EXPECT_EQ(messageForwardVisibilityFromText(u"public"), MessageForwardVisibility::public_);
    EXPECT_EQ(messageForwardVisibilityFromText(u"secret"), MessageForwardVisibility::unknown);

    const MessageShareLink link{.id = QStringLiteral("s1"),
                                .replyType = shareLinkReplyTypeFromText(u"private_only"),
                                .replyConversationId = QStringLiteral("c9")};
    EXPECT_FALSE(link.allowsSharedReplies());
    EXPECT_TRUE(link.copyWith(std::nullopt) == link);
    EXPECT_FALSE(link.copyWith(Wrapped<QString>{}).replyConversationId.has_value());
    const MessageShareLink moved = link.copyWith(Wrapped<QString>{QStringLiteral("c10")});
    EXPECT_EQ(moved.replyConversationId, QStringLiteral("c10"));
    EXPECT_EQ(moved.id, link.id);
}

} // namespace
} // namespace ondrel
