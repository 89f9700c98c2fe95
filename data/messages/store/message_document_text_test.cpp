// The stored message document read straight from its text gives what the tree reading gives,
// or declines.
#include "data/messages/mappers/sembast_message_mapper.h"
#include "data/messages/store/message_document_text.h"
#include "data/messages/store/message_row_mapper.h"
#include "data/messages/store/message_store_fixture.h"
#include "domain/core/json_utils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::message_store_testing;

namespace {

const QStringList kLabels{QStringLiteral("l-a"), QStringLiteral("voicememo")};
const QString kClientId = QStringLiteral("client-1");

// The tree reading of a row: its document with the row's parts put in.
Result<Message> treeRead(const std::string& document)
{
    auto payload = json::parse(QByteArray::fromStdString(document));
    if (!payload) {
        return failure(payload.error());
    }
    if (payload->is_object()) {
        (*payload)["attachments"] = json::Json();
        json::put(*payload, "labelIds", kLabels);
        json::put(*payload, "clientId", kClientId);
    }
    return SembastMessageMapper::mapFromJson(*payload);
}

std::optional<Message> textRead(const std::string& document)
{
    return MessageDocumentText::read(document, {.labelIds = kLabels, .clientId = kClientId});
}

// The whole message as the store would write it, and what the document does not hold.
void expectSameMessage(const Message& a, const Message& b)
{
    auto documentA = SembastMessageMapper::toSembast(a);
    auto documentB = SembastMessageMapper::toSembast(b);
    ASSERT_TRUE(documentA && documentB);
    EXPECT_EQ(json::dump(*documentA).toStdString(), json::dump(*documentB).toStdString());
    EXPECT_EQ(a.audio, b.audio);
    EXPECT_EQ(a.hasUserState, b.hasUserState);
    EXPECT_EQ(a.usersNotAllowedReceiveNotifications, b.usersNotAllowedReceiveNotifications);
}

std::string documentOf(const Message& message)
{
    return MessageRowMapper::toDataRow(message)->payloadJson.toStdString();
}

// `document` with `key` set to the JSON text `value` (or removed when `value` is empty).
std::string withKey(const std::string& document, const char* key, const std::string& value)
{
    json::Json tree = *json::parse(QByteArray::fromStdString(document));
    if (value.empty()) {
        tree.erase(key);
    } else {
        tree[key] = *json::parse(QByteArray::fromStdString(value));
    }
    return json::dump(tree).toStdString();
}

TEST(MessageDocumentText, ReadsEveryDocumentTheStoreWritesAsTheTreeDoes)
{
    Message plain = messageOf(QStringLiteral("m1"));
    plain.conversationId.reset();
    plain.transcript.reset();
    Message deleted = messageOf(QStringLiteral("d1"));
    deleted.status = MessageStatus::deleted;
    deleted.deletedAt = utcMs(1'700'000'500'000);
    deleted.lastHeardAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'001); // local time
    Message timed = richMessage(QStringLiteral("r2"));
    timed.timeCodes = {
        TranscriptionTimeCodes{.words = QStringLiteral("hi"), .startMs = 0, .endMs = 100},
        TranscriptionTimeCodes{.words = std::nullopt, .startMs = 100, .endMs = 250}};
    timed.transcript = QStringLiteral("\"quoted\" \\ tab\t ünï 😀");
    timed.type.reset();
    timed.isOriginalLanguage = false;
    timed.wordCloud = QStringLiteral("words");
    timed.wordCloudIsTopic = true;
    timed.caughtUpStatus = CaughtUpStatus::all;

    for (const Message& message : {plain, deleted, richMessage(QStringLiteral("r1")), timed}) {
        SCOPED_TRACE(message.messageId.toStdString());
        const std::string document = documentOf(message);
        const std::optional<Message> read = textRead(document);
        ASSERT_TRUE(read.has_value()) << "declined " << document;
        const Result<Message> tree = treeRead(document);
        ASSERT_TRUE(tree.has_value()) << tree.error().message.toStdString();
        expectSameMessage(*read, *tree);
        EXPECT_EQ(read->labelIds, kLabels);
        EXPECT_EQ(read->clientId, kClientId);
    }
}

TEST(MessageDocumentText, OtherDocumentsAreReadAsTheTreeDoesOrDeclined)
{
    const std::string base = documentOf(richMessage(QStringLiteral("r1")));
    struct Case
    {
        const char* name;
        std::string document;
        // Whether the text reading takes it (else it leaves it to the tree).
        bool read;
    };
    const std::vector<Case> cases{
        {"status missing: deleted", withKey(base, "status", ""), true},
        {"status null: deleted", withKey(base, "status", "null"), true},
        {"unknown status", withKey(base, "status", R"("archived")"), false},
        {"time as a real", withKey(base, "messageTs", "1700000000000.0"), false},
        {"time as a text", withKey(base, "messageTs", R"("1")"), false},
        {"unsigned time", withKey(base, "durationMs", "18446744073709551615"), false},
        {"notify missing", withKey(base, "notify", ""), false},
        {"notify null", withKey(base, "notify", "null"), false},
        {"bad date-time", withKey(base, "lastHeardAt", R"("yesterday")"), false},
        {"heard time null", withKey(base, "lastHeardAt", "null"), true},
        {"sequence null", withKey(base, "channelSequence", "null"), true},
        {"caught-up as a number", withKey(base, "caughtUpStatus", "3"), true},
        {"caught-up as an object", withKey(base, "caughtUpStatus", R"({"a":[1]})"), true},
        {"caught-up unknown", withKey(base, "caughtUpStatus", R"("most")"), true},
        {"type unknown", withKey(base, "messageType", R"("fax")"), false},
        {"type null: from labels", withKey(base, "messageType", "null"), true},
        {"type a number", withKey(base, "messageType", "1"), false},
        {"campaign data not JSON", withKey(base, "utmData", R"("{")"), false},
        {"reactions as an object",
         withKey(base, "reactionSummary",
                 R"({"top_user_reactions":[{"reactionId":"r9","userId":"u9"}]})"),
         true},
        {"reactions as a text", withKey(base, "reactionSummary", R"("x")"), false},
        {"audio as a text", withKey(base, "audio", R"("x")"), false},
        {"audio with a list waveform",
         withKey(base, "audio",
                 R"({"id":"a","url":"u","durationMs":1,"waveformPercentages":[0.5,1]})"),
         true},
        {"time codes not a list", withKey(base, "timeCodes", "{}"), false},
        {"languages with a number", withKey(base, "availableLanguages", R"(["en",1])"), false},
        {"languages as an object", withKey(base, "availableLanguages", "{}"), false},
        {"legacy content", withKey(base, "textModels", R"([{"type":"transcript"}])"), false},
        {"legacy content null", withKey(base, "textModels", "null"), true},
        {"unknown nested key", withKey(base, "later", R"({"a":[{"b":null}],"c":2.5})"), true},
        {"document keys overridden by the row",
         withKey(withKey(base, "labelIds", R"(["x"])"), "attachments", "[1]"), true},
        {"deeply nested", withKey(base, "later", std::string(20, '[') + std::string(20, ']')),
         false},
        {"duplicate key", base.substr(0, base.size() - 1) + R"(,"notes":"again"})", false},
        {"escaped texts", withKey(base, "notes", R"("\u00fc\ud83d\ude00\n\/")"), true},
        {"malformed", base.substr(0, base.size() - 1), false},
        {"trailing text", base + " x", false},
        {"a list", "[" + base + "]", false},
        {"empty object", "{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Message> read = textRead(c.document);
        EXPECT_EQ(read.has_value(), c.read);
        if (read) {
            const Result<Message> tree = treeRead(c.document);
            ASSERT_TRUE(tree.has_value()) << tree.error().message.toStdString();
            expectSameMessage(*read, *tree);
        }
    }
}

TEST(MessageDocumentText, RowsWithAttachmentsReadTheSameThroughTheRowMapper)
{
    const Message rich = richMessage(QStringLiteral("r1"));
    const MessageRow row = *MessageRowMapper::toDataRow(rich);
    const auto labels = MessageRowMapper::labelRows(rich);
    const Result<Message> read = MessageRowMapper::fromRow(row, labels);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->attachments, rich.attachments);
    EXPECT_EQ(read->labelIds, rich.labelIds);
    EXPECT_EQ(read->clientId, rich.clientId);
    expectSameMessage(*read, rich);

    // Unreadable attachments still fail the row, naming it.
    const MessageRow broken = row.copyWith(row.payloadJson);
    MessageRow badAttachments = broken;
    badAttachments.attachmentsJson = QStringLiteral("{}");
    const Result<Message> failed = MessageRowMapper::fromRow(badAttachments, labels);
    ASSERT_FALSE(failed.has_value());
    EXPECT_TRUE(failed.error().message.contains(QStringLiteral("r1")));
}

} // namespace
