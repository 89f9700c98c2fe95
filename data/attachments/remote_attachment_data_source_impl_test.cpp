// The remote attachment source against the stand-in service over real loopback HTTP (signed
// download and upload addresses, link previews, their failures), and the remote mappers' tables.
#include "api_client/wire/serializers.h"
#include "data/attachments/attachments_stand_in_fixture.h"
#include "data/attachments/remote_attachment_data_source_impl.h"
#include "data/attachments/remote_attachments_mapper.h"
#include "domain/core/translation_provider.h"

using namespace ondrel;
using Json = nlohmann::ordered_json;

namespace {

// One entry of the signed upload answer.
Json entry(const char* url)
{
    return {{"url", url}, {"filename", "a"}, {"mimetype", "image/png"}};
}

class TableTranslation final : public TranslationProvider
{
public:
    std::optional<QString> translate(const QString& key) const override
    {
        return key == QLatin1String("invalid_url") ? std::optional(QStringLiteral("Invalid url"))
                                                   : std::nullopt;
    }
};

class RemoteAttachmentsOnTheStandIn : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        standIn = std::make_unique<ondrel::testing::AttachmentsStandIn>(*service);
        remote = std::make_unique<RemoteAttachmentDataSourceImpl>(
            standIn->facade.api, RemoteAttachmentDataSourceImpl::Deps{
                                     .translations = std::make_shared<TableTranslation>()});
    }

    template <typename T> T run(QCoro::Task<T> task) { return testkit::runTask(std::move(task)); }

    static inline std::unique_ptr<testkit::StandInService> service;
    std::unique_ptr<ondrel::testing::AttachmentsStandIn> standIn;
    std::unique_ptr<RemoteAttachmentDataSourceImpl> remote;
};

TEST_F(RemoteAttachmentsOnTheStandIn, DownloadAddressesAndTheirFailures)
{
    standIn->knowAttachment(QStringLiteral("srv-1"));
    auto url = run(remote->fetchPreSignedUrlToDownload(QStringLiteral("srv-1")));
    ASSERT_TRUE(url.has_value()) << url.error().toString().toStdString();
    EXPECT_TRUE(url->endsWith(QStringLiteral("/files/download/srv-1?X-Amz-Signature=stand-in-"
                                             "signature&X-Amz-Expires=3600")))
        << url->toStdString();

    struct Row
    {
        const char* name;
        Json script; // null: the route's own answer
        OndrelErrorType type;
        int code;
        const char* message;
    };
    const std::vector<Row> rows{
        {"204 and nothing", {{"status", 204}}, OndrelErrorType::apiError, 204, "Api error."},
        {"200 and nothing",
         {{"status", 200}, {"body", ""}},
         OndrelErrorType::apiError,
         200,
         "Api error."},
        {"403",
         {{"status", 403}, {"body", "no"}},
         OndrelErrorType::forbidden,
         403,
         "Access to this resource is forbidden."},
        {"unknown attachment", nullptr, OndrelErrorType::notFound, 404,
         "The requested resource was not found."},
        {"500", {{"status", 500}, {"body", "down"}}, OndrelErrorType::apiError, 500, "Api error."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.script.is_null()) {
            standIn->script("GET", QStringLiteral("/attachments/signedurl/srv-1"), row.script);
        }
        const QString id =
            row.script.is_null() ? QStringLiteral("nobody") : QStringLiteral("srv-1");
        auto failed = run(remote->fetchPreSignedUrlToDownload(id));
        ASSERT_FALSE(failed.has_value());
        EXPECT_EQ(failed.error().type, row.type);
        EXPECT_EQ(failed.error().code, row.code);
        EXPECT_EQ(failed.error().message, QString::fromUtf8(row.message));
    }
}

TEST_F(RemoteAttachmentsOnTheStandIn, UploadAddressesTakeTheFirstEntryOnly)
{
    auto url = run(remote->fetchPreSignedUrlToUpload(
        QStringLiteral("att-1.pdf"), QStringLiteral("application/pdf"), QStringLiteral("key-1")));
    ASSERT_TRUE(url.has_value()) << url.error().toString().toStdString();
    EXPECT_TRUE(url->contains(QStringLiteral("/files/upload/att-1.pdf?X-Amz-Signature=")));
    const Json sent = standIn->requests().back();
    EXPECT_EQ(sent["path"], "/v5/attachments/upload/signedurl");
    EXPECT_EQ(sent["body"], R"({"files":[{"filename":"att-1.pdf","mimetype":"application/pdf",)"
                            R"("idempotency_key":"key-1"}]})");

    const QString path = QStringLiteral("/v5/attachments/upload/signedurl");
    standIn->script("POST", path,
                    {{"status", 200},
                     {"body", Json::array({entry("https://up.test/first?sig=1"),
                                           entry("https://up.test/second?sig=2")})}});
    EXPECT_EQ(run(remote->fetchPreSignedUrlToUpload(
                  QStringLiteral("a"), QStringLiteral("image/png"), QStringLiteral("k"))),
              QStringLiteral("https://up.test/first?sig=1"));

    struct Row
    {
        const char* name;
        Json script;
        int code;
    };
    const std::vector<Row> rows{
        {"an empty list", {{"status", 200}, {"body", Json::array()}}, 200},
        {"a first entry without an address",
         {{"status", 201}, {"body", Json::array({entry(""), entry("https://up.test/b")})}},
         201},
        {"403", {{"status", 403}, {"body", {{"message", "no"}}}}, 403},
        {"a dropped connection", {{"drop", true}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A lost POST may be sent again: every attempt is dropped.
        standIn->script("POST", path, row.script, row.script.contains("drop") ? 5 : 1);
        auto failed = run(remote->fetchPreSignedUrlToUpload(
            QStringLiteral("a"), QStringLiteral("image/png"), QStringLiteral("k")));
        ASSERT_FALSE(failed.has_value()) << failed->toStdString();
        EXPECT_EQ(failed.error().type, OndrelErrorType::apiError);
        EXPECT_EQ(failed.error().code, row.code);
        EXPECT_EQ(failed.error().message, QStringLiteral("Api error."));
    }
}

TEST_F(RemoteAttachmentsOnTheStandIn, PreviewsAreAskedForOnlyForForeignWebAddresses)
{
    const QString path = QStringLiteral("/v3/opengraph/info");
    auto notAUrl = run(remote->fetchOpenGraphInfo(QStringLiteral("hello there")));
    ASSERT_FALSE(notAUrl.has_value());
    EXPECT_EQ(notAUrl.error().type, OndrelErrorType::known);
    EXPECT_EQ(notAUrl.error().message, QStringLiteral("Invalid url"));
    for (const char* own : {"https://ondrel.com/m/abc", "https://www.ondrel.link/x"}) {
        auto refused = run(remote->fetchOpenGraphInfo(QString::fromUtf8(own)));
        ASSERT_FALSE(refused.has_value()) << own;
        EXPECT_EQ(refused.error().type, OndrelErrorType::known);
        EXPECT_EQ(refused.error().message, QStringLiteral("internal_ondrel_link"));
    }
    EXPECT_EQ(standIn->requestCount(path), 0);

    // The wiring's own-link test decides when it is given.
    RemoteAttachmentDataSourceImpl strict(standIn->facade.api,
                                          {.isProductLink = [](const QString& link) {
                                              return link.startsWith(QLatin1String("ondrel://"));
                                          }});
    EXPECT_FALSE(run(strict.fetchOpenGraphInfo(QStringLiteral("ondrel://c/1"))).has_value());
    EXPECT_EQ(standIn->requestCount(path), 0);

    standIn->knowPreview(QStringLiteral("https://example.com/post"),
                         {{"og:title", "A post"},
                          {"og:site_name", "Example"},
                          {"og:image", {{"url", "https://img.example.com/p.png"}}},
                          {"favicon", "https://example.com/favicon.ico"},
                          {"requestUrl", "https://www.example.com/post"}});
    auto info = run(remote->fetchOpenGraphInfo(QStringLiteral("https://example.com/post")));
    ASSERT_TRUE(info.has_value()) << info.error().toString().toStdString();
    EXPECT_EQ(*info,
              (AttachmentLinkInfo{.title = QStringLiteral("A post"),
                                  .description = QStringLiteral("example.com"),
                                  .siteName = QStringLiteral("Example"),
                                  .image = QStringLiteral("https://img.example.com/p.png"),
                                  .favIcon = QStringLiteral("https://example.com/favicon.ico"),
                                  .link = QStringLiteral("https://example.com/post")}));
    EXPECT_EQ(standIn->requests().back()["body"], R"({"url":"https://example.com/post"})");

    // A page the service knows nothing of is named after its host.
    auto bare = run(remote->fetchOpenGraphInfo(QStringLiteral("https://www.shop.example.com/x")));
    ASSERT_TRUE(bare.has_value()) << bare.error().toString().toStdString();
    EXPECT_EQ(bare->title, QStringLiteral("Shop"));
    EXPECT_EQ(bare->description, QStringLiteral("shop.example.com"));

    struct Row
    {
        const char* name;
        Json script;
        int code;
    };
    const std::vector<Row> rows{
        {"500", {{"status", 500}, {"body", {{"message", "down"}}}}, 500},
        {"data that is no object", {{"status", 200}, {"body", {{"data", "x"}}}}, 200},
        {"a title that is no text",
         {{"status", 200}, {"body", {{"data", {{"og:title", 3}}}}}},
         200},
        {"a dropped connection", {{"drop", true}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        standIn->script("POST", path, row.script, row.script.contains("drop") ? 5 : 1);
        auto failed = run(remote->fetchOpenGraphInfo(QStringLiteral("https://example.com/post")));
        ASSERT_FALSE(failed.has_value());
        EXPECT_EQ(failed.error().type, OndrelErrorType::apiError);
        EXPECT_EQ(failed.error().code, row.code);
    }
}

TEST(RemoteAttachmentsMapperTest, PreviewAnswersAreReadKeyByKey)
{
    struct Row
    {
        const char* name;
        Json data;
        // title, description, site name, image; none: the answer cannot be read
        std::optional<std::array<const char*, 4>> expected;
    };
    const std::vector<Row> rows{
        {"image as an object",
         {{"og:title", "T"}, {"og:image", {{"url", "https://i/1"}}}},
         std::array{"T", "", "", "https://i/1"}},
        {"image as an object without url",
         {{"og:title", "T"}, {"og:image", Json::object()}},
         std::array{"T", "", "", ""}},
        {"image as a list",
         {{"og:title", "T"}, {"og:image", {{{"url", "https://i/2"}}, {{"url", "x"}}}}},
         std::array{"T", "", "", "https://i/2"}},
        {"image as an empty list",
         {{"og:title", "T"}, {"og:image", Json::array()}},
         std::array{"T", "", "", ""}},
        {"image as text",
         {{"og:title", "T"}, {"og:image", "https://i/3"}},
         std::array{"T", "", "", "https://i/3"}},
        {"image as a number", {{"og:title", "T"}, {"og:image", 4}}, std::array{"T", "", "", ""}},
        {"site name from the app names",
         {{"og:title", "T"}, {"alAndroidAppName", "Droid"}},
         std::array{"T", "", "Droid", ""}},
        {"site name before the app names",
         {{"og:title", "T"}, {"og:site_name", "Site"}, {"alIosAppName", "Ios"}},
         std::array{"T", "", "Site", ""}},
        {"www host without a title",
         {{"requestUrl", "https://www.shop.example.com/a"}},
         std::array{"Shop", "shop.example.com", "", ""}},
        {"www.a.b.c", {{"requestUrl", "https://www.a.b.c"}}, std::array{"A", "a.b.c", "", ""}},
        {"three labels",
         {{"requestUrl", "https://news.site.org/x"}},
         std::array{"News", "news.site.org", "", ""}},
        {"a host without a dot",
         {{"requestUrl", "http://intranet/x"}},
         std::array{"intranet", "intranet", "", ""}},
        {"a title kept over the host",
         {{"og:title", "Mine"}, {"requestUrl", "https://www.x.y"}},
         std::array{"Mine", "x.y", "", ""}},
        {"a list item that is no object",
         {{"og:image", Json::array({"https://i/5"})}},
         std::nullopt},
        {"a favicon that is no text", {{"favicon", true}}, std::nullopt},
    };
    const QString url = QStringLiteral("https://asked.example/page");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto info = RemoteAttachmentsMapper::fromOpenGraphResponseV2(url, Json{{"data", row.data}});
        ASSERT_EQ(info.has_value(), row.expected.has_value());
        if (!info) {
            continue;
        }
        const auto& e = *row.expected;
        EXPECT_EQ(info->title, QString::fromUtf8(e[0]));
        EXPECT_EQ(info->description, QString::fromUtf8(e[1]));
        EXPECT_EQ(info->siteName, QString::fromUtf8(e[2]));
        EXPECT_EQ(info->image, QString::fromUtf8(e[3]));
        EXPECT_EQ(info->link, url);
        EXPECT_FALSE(info->shortcutIcon.has_value());
    }
    for (const Json& body : {Json("text"), Json{{"data", Json::array()}}, Json::object()}) {
        EXPECT_FALSE(RemoteAttachmentsMapper::fromOpenGraphResponseV2(url, body).has_value())
            << body.dump();
    }
}

TEST(RemoteAttachmentsMapperTest, DomainAttachmentsBecomeTheRequestsTheServiceExpects)
{
    const DateTime created = *DateTime::utc(2024, 5, 1, 10);
    const Attachment file{.link = QStringLiteral("https://files.test/a.pdf"),
                          .guid = QStringLiteral("g1"),
                          .filename = QStringLiteral("a.pdf"),
                          .mimeType = QStringLiteral("application/pdf"),
                          .longitude = 2.0,
                          .latitude = 1.0,
                          .type = AttachmentType::file,
                          .serverStatus = ServerAttachmentStatus::complete,
                          .createdAt = created,
                          .percentComplete = 100.0,
                          .clientId = QStringLiteral("c1"),
                          .lengthInBytes = 2048};
    const auto withChanges = [&](auto change) {
        Attachment copy = file;
        change(copy);
        return copy;
    };
    struct Row
    {
        const char* name;
        Attachment attachment;
        const char* json;
    };
    const std::vector<Row> rows{
        {"a finished file", file,
         R"({"type":"file","link":"https://files.test/a.pdf","client_id":"c1",)"
         R"("created_at":"2024-05-01T10:00:00.000Z","filename":"a.pdf",)"
         R"("mime_type":"application/pdf","length_in_bytes":2048,"status":"Uploaded",)"
         R"("percent_complete":100.0})"},
        {"a failed file", withChanges([](Attachment& a) {
             a.serverStatus = ServerAttachmentStatus::failed;
             a.percentComplete.reset();
             a.createdAt.reset();
         }),
         R"({"type":"file","link":"https://files.test/a.pdf","client_id":"c1","filename":"a.pdf",)"
         R"("mime_type":"application/pdf","length_in_bytes":2048,"status":"Failed"})"},
        {"a link without a link",
         Attachment{
             .type = AttachmentType::link, .createdAt = created, .clientId = QStringLiteral("l1")},
         R"({"type":"link","link":"","client_id":"l1","created_at":"2024-05-01T10:00:00.000Z"})"},
        {"an ask goes as a link",
         Attachment{.link = QStringLiteral("ask:1"),
                    .type = AttachmentType::askId,
                    .serverStatus = ServerAttachmentStatus::initializing},
         R"({"type":"link","link":"ask:1","status":"Initializing"})"},
        {"an action item",
         Attachment{.link = QStringLiteral("a1"),
                    .type = AttachmentType::actionItem,
                    .serverStatus = ServerAttachmentStatus::uploading},
         R"({"type":"action-item-id","link":"a1","status":"Uploading"})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto request = RemoteAttachmentsMapper::toV2RequestAttachment(row.attachment);
        ASSERT_TRUE(request.has_value());
        auto text = wire::Serializers::instance().toJsonText(*request);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(QString::fromUtf8(*text), QString::fromUtf8(row.json));
    }
    const auto links = RemoteAttachmentsMapper::toSwaggerAddLinksAttachmentsList(
        {QStringLiteral("https://a.test"), QStringLiteral("https://b.test")});
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[1].link(), QStringLiteral("https://b.test"));
    EXPECT_EQ(links[1].type(), second_api_client::RequestAttachmentType::link);
}

TEST(RemoteAttachmentsMapperTest, ServiceAttachmentsBecomeDomainAttachments)
{
    struct Row
    {
        const char* name;
        const char* json;
        std::optional<AttachmentType> type;
        AttachmentStatus status;
        ServerAttachmentStatus serverStatus;
    };
    const std::vector<Row> rows{
        {"failed",
         R"({"_id":"g","creator_id":"u","created_at":"2024-05-01T10:00:00.000Z","type":"file","link":"l","status":"Failed"})",
         AttachmentType::file, AttachmentStatus::complete, ServerAttachmentStatus::failed},
        {"no status",
         R"({"_id":"g","creator_id":"u","created_at":"2024-05-01T10:00:00.000Z","type":"link","link":"l"})",
         AttachmentType::link, AttachmentStatus::complete, ServerAttachmentStatus::uploaded},
        {"initializing",
         R"({"_id":"g","creator_id":"u","created_at":"2024-05-01T10:00:00.000Z","type":"file","link":"l","status":"Initializing"})",
         AttachmentType::file, AttachmentStatus::uploading, ServerAttachmentStatus::initializing},
        {"an unknown kind",
         R"({"_id":"g","creator_id":"u","created_at":"2024-05-01T10:00:00.000Z","type":"hologram","link":"https://x.test"})",
         std::nullopt, AttachmentStatus::complete, ServerAttachmentStatus::uploaded},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto wire = wire::Serializers::instance().fromJsonText<api_client::Attachment>(
            QByteArray(row.json));
        ASSERT_TRUE(wire.has_value());
        auto attachment = RemoteAttachmentsMapper::fromSwaggerAttachmentV2(*wire);
        ASSERT_EQ(attachment.has_value(), row.type.has_value());
        if (!attachment) {
            continue;
        }
        EXPECT_EQ(attachment->type, *row.type);
        EXPECT_EQ(attachment->status, row.status);
        EXPECT_EQ(attachment->serverStatus, row.serverStatus);
        EXPECT_EQ(attachment->guid, QStringLiteral("g"));
        EXPECT_FALSE(attachment->messageGuid.has_value());
    }
}

} // namespace
