#include "domain/attachments/attachment.h"
#include "domain/attachments/attachment_link_settings.h"
#include "domain/attachments/gifs_providers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json::Json;

Json parsed(const char* text)
{
    Result<Json> value = json::parse(QByteArray(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Json());
}

std::optional<QString> opt(const char* text)
{
    return text ? std::optional(QString::fromUtf8(text)) : std::nullopt;
}

const char* kStoredAttachment =
    R"({"link":"https://files.example.com/a/clip.mp4","guid":"att-1","filename":"clip.mp4",)"
    R"("mimeType":"video/mp4","longitude":null,"latitude":null,"type":"file","bytes":null,)"
    R"("status":"complete","server_status":"Uploaded","filePath":"/tmp/clip.mp4",)"
    R"("messageGuid":"m-1","channelGuid":"c-1","creatorId":"u-1",)"
    R"("createdAt":"2024-03-04T05:06:07.089Z","percent_complete":100.0,"client_id":"cl-1",)"
    R"("length_in_bytes":1048576})";

TEST(AttachmentTest, StoredFormRoundTripsKeyForKey)
{
    const Result<Attachment> read = Attachment::fromJson(parsed(kStoredAttachment));
    ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
    EXPECT_EQ(read->serverStatus, ServerAttachmentStatus::uploaded);
    EXPECT_EQ(read->createdAt->millisecondsSinceEpoch(), 1709528767089);
    EXPECT_EQ(json::dump(read->toJson()), kStoredAttachment);
    EXPECT_EQ(Attachment::fromJson(read->toJson()), *read);

    const Attachment location{.guid = QStringLiteral("loc"),
                              .longitude = 13.4,
                              .latitude = 52.5,
                              .type = AttachmentType::location,
                              .bytes = QList<qint64>{1, 2, 255},
                              .serverStatus = ServerAttachmentStatus::complete};
    const Json written = location.toJson();
    EXPECT_EQ(written["server_status"], "complete");
    EXPECT_EQ(Attachment::fromJson(written), location);
}

TEST(AttachmentTest, ReadingRules)
{
    struct Row
    {
        const char* json;
        bool ok;
    };
    const Row rows[] = {
        {R"({"guid":"a","type":"link"})", true},
        {R"({"type":"link"})", false},
        {R"({"guid":null,"type":"link"})", false},
        {R"({"guid":"a"})", false},
        {R"({"guid":"a","type":"video"})", false},
        {R"({"guid":"a","type":"ask-id"})", false},
        {R"({"guid":"a","type":"link","filename":7})", false},
        {R"({"guid":"a","type":"link","latitude":"52.5"})", false},
        {R"({"guid":"a","type":"link","bytes":"AAEC"})", false},
        {R"({"guid":"a","type":"link","bytes":[1,"2"]})", false},
        {R"({"guid":"a","type":"link","createdAt":"yesterday"})", false},
        {R"({"guid":"a","type":"link","status":5,"server_status":true})", true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Attachment::fromJson(parsed(row.json)).has_value(), row.ok) << row.json;
    }

    struct Statuses
    {
        const char* json;
        AttachmentStatus status;
        ServerAttachmentStatus serverStatus;
    };
    using S = AttachmentStatus;
    using SS = ServerAttachmentStatus;
    const Statuses statuses[] = {
        {R"({})", S::queued, SS::uploaded},
        {R"({"status":null,"server_status":null})", S::queued, SS::uploaded},
        {R"({"status":"Failed","server_status":"Failed"})", S::complete, SS::failed},
        {R"({"status":"Uploaded","server_status":"Uploaded"})", S::complete, SS::uploaded},
        {R"({"status":"Initializing","server_status":"Initializing"})", S::uploading,
         SS::initializing},
        {R"({"status":"uploading","server_status":"uploading"})", S::uploading, SS::uploading},
        {R"({"status":"complete","server_status":"complete"})", S::complete, SS::complete},
        {R"({"status":"done","server_status":"Complete"})", S::queued, SS::uploaded},
        {R"({"status":5,"server_status":true})", S::queued, SS::uploaded},
    };
    for (const Statuses& row : statuses) {
        Json value = parsed(row.json);
        value["guid"] = "a";
        value["type"] = "file";
        const Result<Attachment> read = Attachment::fromJson(value);
        ASSERT_TRUE(read.has_value()) << row.json;
        EXPECT_EQ(read->status, row.status) << row.json;
        EXPECT_EQ(read->serverStatus, row.serverStatus) << row.json;
    }

    const Result<Attachment> numbers = Attachment::fromJson(
        parsed(R"({"guid":"a","type":"file","bytes":[1,2.9],"length_in_bytes":10.7})"));
    ASSERT_TRUE(numbers.has_value());
    EXPECT_EQ(numbers->bytes, (QList<qint64>{1, 2}));
    EXPECT_EQ(numbers->lengthInBytes, 10);
}

TEST(AttachmentTypeTest, StoreFormsAndAskLinks)
{
    const std::pair<const char*, AttachmentType> kinds[] = {
        {"link", AttachmentType::link},
        {"file", AttachmentType::file},
        {"location", AttachmentType::location},
        {"ai-response-id", AttachmentType::aiResponseId},
        {"ai-prompt-id", AttachmentType::aiPromptId},
        {"action-item-id", AttachmentType::actionItem},
        {"ask-id", AttachmentType::askId},
        {"askId", AttachmentType::askId},
        // The value names the store writes come back unchanged instead of turning into links.
        {"aiResponseId", AttachmentType::aiResponseId},
        {"aiPromptId", AttachmentType::aiPromptId},
        {"actionItem", AttachmentType::actionItem},
        {"", AttachmentType::link},
        {"File", AttachmentType::link},
    };
    for (const auto& [text, kind] : kinds) {
        EXPECT_EQ(attachmentTypeFromString(QString::fromUtf8(text)), kind) << text;
    }
    for (const auto& row : kAttachmentTypeJsonTexts) {
        EXPECT_EQ(attachmentTypeFromString(QString::fromUtf8(row.text)), row.value) << row.text;
    }

    const std::pair<const char*, const char*> asks[] = {
        {"65A1B2C3D4E5F60718293A4B", "65A1B2C3D4E5F60718293A4B"},
        {"65a1b2c3d4e5f60718293a4", nullptr},
        {"65a1b2c3d4e5f60718293a4bc", nullptr},
        {"https://app.ondrel.com/a/ask_question?ask_id=65a1b2c3d4e5f60718293a4b&x=1",
         "65a1b2c3d4e5f60718293a4b"},
        {"https://app.ondrel.com/a/ask_question?ask_id=not-an-id", nullptr},
        {"https://app.ondrel.com/a/other?ask_id=65a1b2c3d4e5f60718293a4b", nullptr},
        {"", nullptr},
    };
    for (const auto& [link, id] : asks) {
        EXPECT_EQ(askIdFromLink(QString::fromUtf8(link)), opt(id)) << link;
    }
    EXPECT_FALSE(askIdFromLink(std::nullopt).has_value());
    EXPECT_EQ(attachmentTypeFromUnknownWireType(QStringLiteral("65a1b2c3d4e5f60718293a4b")),
              AttachmentType::askId);
    EXPECT_FALSE(
        attachmentTypeFromUnknownWireType(QStringLiteral("https://x.example")).has_value());
}

TEST(AttachmentViewTypeTest, MimeResolutionTrustsSpecificDeclaredTypes)
{
    using V = AttachmentViewType;
    struct Row
    {
        const char* mimeType;
        const char* fileName;
        const char* link;
        AttachmentType type;
        const char* resolvedMime;
        V view;
    };
    const Row rows[] = {
        {"application/octet-stream", "clip.mp4", nullptr, AttachmentType::file, "video/mp4",
         V::video},
        {"image/png", "clip.mp4", nullptr, AttachmentType::file, "image/png", V::image},
        {"text/plain", "notes.md", nullptr, AttachmentType::file, "text/markdown", V::markdown},
        {"text/plain", "notes.txt", nullptr, AttachmentType::file, "text/plain", V::text},
        {"application/zip", "clip.mp4", nullptr, AttachmentType::file, "video/mp4", V::video},
        {"application/x-thing", "archive.zip", nullptr, AttachmentType::file, "application/x-thing",
         V::otherFile},
        {"image/gif", "x.png", nullptr, AttachmentType::file, "image/gif", V::gif},
        {nullptr, "report.pdf", nullptr, AttachmentType::file, "application/pdf", V::pdf},
        {nullptr, "song.mp3", nullptr, AttachmentType::file, "audio/mpeg", V::audio},
        {nullptr, "noext", "https://files.example.com/a/b/page.html", AttachmentType::file,
         "text/html", V::html},
        {nullptr, nullptr, nullptr, AttachmentType::file, nullptr, V::otherFile},
        {"application/octet-stream", "noext", nullptr, AttachmentType::file,
         "application/octet-stream", V::otherFile},
        {"image/png", nullptr, "https://example.com", AttachmentType::askId, "image/png", V::ask},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mimeType ? row.mimeType : "-") + " " +
                     (row.fileName ? row.fileName : "-"));
        const Attachment a{.link = opt(row.link),
                           .guid = QStringLiteral("g"),
                           .filename = opt(row.fileName),
                           .mimeType = opt(row.mimeType),
                           .type = row.type};
        const AttachmentViewSource source{
            .displayName = a.filename, .link = a.link, .mimeType = a.mimeType, .type = a.type};
        EXPECT_EQ(resolveAttachmentMimeTypeForViewType(source), opt(row.resolvedMime));
        EXPECT_EQ(a.viewType(), row.view);
    }
}

TEST(AttachmentViewTypeTest, LinksGifsAndAgentPages)
{
    using V = AttachmentViewType;
    const std::pair<const char*, V> rows[] = {
        {"https://media.example.com/party.GIF", V::gifLink},
        {"https://giphy.com/gifs/funny-cat-abc123", V::gifLink},
        {"https://media2.giphy.com/media/abc123/200.webp", V::gifLink},
        {"https://tenor.com/view/dance-123", V::gifLink},
        {"https://notgiphy.com/gifs/x", V::url},
        {"https://ondrel.com/a/agents/ag-1/settings", V::agentSettings},
        {"https://app.ondrel.com/a/agents/ag-1/settings/", V::agentSettings},
        {"https://app.ondrel.com/a/agents/ag-1/settings?tab=2#top", V::agentSettings},
        {"https://ondrel.com/a/agents/ag-1/Settings", V::ondrel},
        {"https://www.ondrel.com/a/agents/ag-1/settings/more", V::ondrel},
        {"https://app.ondrel.com/a/agents/ag-1/Settings", V::url},
        // Containing the domain's text does not make a link the app's own.
        {"https://ondrel.com.evil.example/a/agents/ag-1/settings", V::url},
        {"https://notondrel.com/c/123", V::url},
        {"ondrel.com/c/123", V::url},
        {"https://app.ondrel.com/a/agents/ag-1/integrations/My%20App", V::agentSetupGuide},
        {"https://example.com/page", V::url},
        {"https://ondrel.com/c/123", V::ondrel},
        {"https://www.ondrel.com/c/123", V::ondrel},
        {"https://ondrel.link/xyz", V::ondrel},
        {"https://docs.ondrel.com/guide", V::url},
    };
    for (const auto& [link, view] : rows) {
        EXPECT_EQ(viewTypeOfLink(QString::fromUtf8(link)), view) << link;
    }
    EXPECT_EQ(extractAgentSettingsId(QStringLiteral("https://ondrel.com/a/agents/ag-1/settings")),
              QStringLiteral("ag-1"));
    EXPECT_EQ(extractAgentSetupGuide(
                  QStringLiteral("https://ondrel.com/a/agents/ag-1/integrations/My%20App%C3%A9")),
              (AgentSetupGuideLink{.agentId = QStringLiteral("ag-1"),
                                   .integrationName = QStringLiteral("My App\u00e9")}));
    EXPECT_EQ(
        extractAgentSetupGuide(QStringLiteral("https://ondrel.com/a/agents/a/integrations/x%zz"))
            ->integrationName,
        "x%zz");
    EXPECT_EQ(
        extractAgentSetupGuide(QStringLiteral("https://ondrel.com/a/agents/a/integrations/%FF"))
            ->integrationName,
        "%FF")
        << "not UTF-8";

    // The domains are settings: another environment recognises its own pages.
    AttachmentLinkSettings::install({.webDomain = QStringLiteral("staging.example.net")});
    EXPECT_EQ(viewTypeOfLink(QStringLiteral("https://staging.example.net/a/agents/x/settings")),
              V::agentSettings);
    EXPECT_EQ(viewTypeOfLink(QStringLiteral("https://ondrel.com/a/agents/x/settings")), V::url);
    AttachmentLinkSettings::install({});
}

TEST(AttachmentViewTypeTest, DirectGifUrlsAndProviders)
{
    const std::pair<const char*, const char*> rows[] = {
        {"https://example.com/a/party.GIF", "https://example.com/a/party.GIF"},
        {"https://giphy.com/gifs/funny-cat-abc123",
         "https://media.giphy.com/media/abc123/giphy.gif"},
        {"https://media2.giphy.com/media/xyz789/200w.webp",
         "https://media.giphy.com/media/xyz789/giphy.gif"},
        {"https://giphy.com/", nullptr},
        {"https://tenor.com/view/dance-123", nullptr},
    };
    for (const auto& [link, direct] : rows) {
        EXPECT_EQ(directGifUrl(QString::fromUtf8(link)), opt(direct)) << link;
    }
    EXPECT_EQ(
        getGifProviders({QStringLiteral("https://giphy.com/gifs/x"),
                         QStringLiteral("https://media.giphy.com/x"),
                         QStringLiteral("https://tenor.com/view/y"), QStringLiteral("not a url")}),
        (QStringList{QStringLiteral("https://giphy.com/gifs/x"),
                     QStringLiteral("https://tenor.com/view/y")}));
}

TEST(AttachmentTest, ConversationCategories)
{
    using C = ConversationAttachmentCategory;
    struct Row
    {
        AttachmentType type;
        const char* mimeType;
        const char* fileName;
        const char* link;
        std::optional<C> category;
    };
    const Row rows[] = {
        {AttachmentType::file, "application/pdf", "a.pdf", nullptr, C::docs},
        {AttachmentType::file, "application/octet-stream", "letter.doc", nullptr, C::docs},
        {AttachmentType::file,
         "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "x", nullptr,
         C::docs},
        {AttachmentType::file, "audio/mpeg", "song.mp3", nullptr, C::media},
        {AttachmentType::file, "image/png", "a.png", nullptr, C::media},
        {AttachmentType::file, "application/zip", "a.zip", nullptr, C::files},
        {AttachmentType::link, nullptr, nullptr, "https://giphy.com/gifs/x-1", std::nullopt},
        {AttachmentType::link, nullptr, nullptr, "https://example.com", C::links},
        {AttachmentType::askId, nullptr, nullptr, "65a1b2c3d4e5f60718293a4b", std::nullopt},
    };
    for (const Row& row : rows) {
        const Attachment a{.link = opt(row.link),
                           .guid = QStringLiteral("g"),
                           .filename = opt(row.fileName),
                           .mimeType = opt(row.mimeType),
                           .type = row.type};
        EXPECT_EQ(a.conversationCategory(), row.category)
            << (row.fileName ? row.fileName : row.link);
    }
}

} // namespace
} // namespace ondrel
