#include "data/attachments/attachments_test_fixture.h"

#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::testing;
using ondrel::sqlite::testing::run;
using Style = LocalAttachmentsMapper::PathStyle;
using Json = nlohmann::ordered_json;

namespace {

AttachmentData everything()
{
    return AttachmentData{
        .attachmentId = QStringLiteral("a1.png"),
        .displayName = QStringLiteral("Holiday.png"),
        .serverId = QStringLiteral("s1"),
        .belongs = AttachmentBelongs::conversation,
        .messageId = QStringLiteral("m1"),
        .conversationId = QStringLiteral("c1"),
        .type = AttachmentType::file,
        .link = QStringLiteral("https://files.example/a1.png"),
        .creatorId = QStringLiteral("u1"),
        .createdAt = 1'700'000'000'123,
        .linkInfo = AttachmentLinkInfo{.title = QStringLiteral("T"),
                                       .description = QStringLiteral("D"),
                                       .siteName = QStringLiteral("S"),
                                       .image = QStringLiteral("https://i/x.png"),
                                       .shortcutIcon = QStringLiteral("https://i/s.ico"),
                                       .favIcon = QStringLiteral("https://i/f.ico"),
                                       .link = QStringLiteral("https://files.example")},
        .fileInfo =
            AttachmentFileInfo{.filePath = QStringLiteral("/data/ond_original_files/a1.png"),
                               .mimeType = QStringLiteral("image/png"),
                               .fileSize = 2048,
                               .wasCompressed = true,
                               .width = 640.0,
                               .height = 480.0},
        .previewInfo = AttachmentPreviewInfo{.previewPath = QStringLiteral(
                                                 "/data/ond_attachment_previews/a1.jpg"),
                                             .mimeType = QStringLiteral("image/jpeg"),
                                             .byteSize = 300,
                                             .width = 320.0,
                                             .height = 240.0,
                                             .status = AttachmentPreviewStatus::ready,
                                             .version = 2,
                                             .source = AttachmentPreviewSource::image,
                                             .sourceSignature = QStringLiteral("sig")},
        .signedInfo = AttachmentSignedUrlInfo{.signedUrl = QStringLiteral("https://s3/x?sig=1"),
                                              .signedUrlExpiresAt = 1'700'003'600'000},
        .failedInfo =
            AttachmentFailedInfo{
                .uploadFailedReason = AttachmentUploadFailedReason::failedOnS3Upload,
                .downloadFailedReason = AttachmentDownloadFailedReason::failedOnConnection,
                .retryCount = 3,
                .trackAnalytics = false,
                .failureDescription = QStringLiteral("boom"),
                .failureStage = QStringLiteral("put"),
                .osErrorCode = 28,
                .errorType = QStringLiteral("io")},
        .uploadState = AttachmentUploadStateV2::uploading,
        .downloadState = AttachmentDownloadStateV2::created,
        .progressInfo = AttachmentProgressInfo{.progress = 0.5,
                                               .expectedFileSize = 2048,
                                               .networkSpeed = 1.5,
                                               .timeRemaining = std::chrono::milliseconds(1500),
                                               .startedAt = 1'700'000'000'000},
        .serverStatus = ServerAttachmentStatus::uploading,
        .percentComplete = 50.0,
        .idempotencyKey = QStringLiteral("k1")};
}

// A stored row made by hand, to read what older writers left.
AttachmentRecord storedRow(const QString& type, std::optional<QString> link = std::nullopt)
{
    return AttachmentRecord{.id = QStringLiteral("r1"),
                            .belongs = QStringLiteral("message"),
                            .type = type,
                            .link = std::move(link),
                            .createdAt = 5};
}

class AttachmentRecordMapperTest : public AttachmentsDbTest
{
};

TEST_F(AttachmentRecordMapperTest, anAttachmentWithEveryPartSurvivesTheRowRoundTrip)
{
    LocalAttachmentsMapper::setInternalFolderPath(QStringLiteral("/data/ond_original_files"));
    auto db = openDb();
    const AttachmentData original = everything();
    write(db, original);
    auto stored = record(db, original.attachmentId);
    ASSERT_TRUE(stored);
    auto back = AttachmentRecordMapper::fromRow(*stored);
    ASSERT_TRUE(back.has_value()) << back.error().message.toStdString();
    EXPECT_EQ(*back, original);

    // Stored relative to the app's folders, reals with a fraction, enums by member name.
    EXPECT_TRUE(stored->fileInfoJson->contains(QStringLiteral("\"filePath\":\"a1.png\"")));
    EXPECT_TRUE(stored->fileInfoJson->contains(QStringLiteral("\"width\":640.0")))
        << stored->fileInfoJson->toStdString();
    EXPECT_TRUE(stored->previewInfoJson->contains(QStringLiteral("\"previewPath\":\"a1.jpg\"")));
    EXPECT_EQ(stored->uploadState, QStringLiteral("uploading"));
    EXPECT_EQ(stored->serverStatus, QStringLiteral("uploading"));
    EXPECT_EQ(stored->belongs, QStringLiteral("conversation"));
    EXPECT_EQ(stored->mediaWidth, 640.0);
    EXPECT_EQ(stored->mediaHeight, 480.0);
    EXPECT_FALSE(stored->uploadUnsendable);
    EXPECT_EQ(stored->createdAt, original.createdAt);

    // The storage map keeps the documented key order.
    const Json map = LocalAttachmentsMapper::toStorageMap(original);
    std::vector<std::string> keys;
    for (const auto& item : map.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "serverId",      "fileName",       "displayName",  "belongs",
                        "messageId",     "conversationId", "type",         "link",
                        "creatorId",     "createdAt",      "linkInfo",     "fileInfo",
                        "previewInfo",   "signedInfo",     "failedInfo",   "uploadState",
                        "downloadState", "progressInfo",   "serverStatus", "percentComplete",
                        "idempotencyKey"}));
}

TEST_F(AttachmentRecordMapperTest, derivedColumnsFollowTheInfosAndTheUnsendableRule)
{
    AttachmentData a = fileAttachment(QStringLiteral("a1"));
    a.fileInfo->height.reset();
    a.previewInfo = AttachmentPreviewInfo{.width = 320.0, .height = 240.0};
    a.uploadState = AttachmentUploadStateV2::moved;
    a.failedInfo = AttachmentFailedInfo{
        .uploadFailedReason = AttachmentUploadFailedReason::failedOnMoveToInternalFolder,
        .failureStage = QStringLiteral("sourcePathEmpty")};
    AttachmentRecord row = AttachmentRecordMapper::toRecord(a);
    EXPECT_EQ(row.mediaWidth, 640.0);
    EXPECT_EQ(row.mediaHeight, 240.0);
    EXPECT_TRUE(row.uploadUnsendable);

    a.uploadState = AttachmentUploadStateV2::completed;
    EXPECT_FALSE(AttachmentRecordMapper::toRecord(a).uploadUnsendable);
    EXPECT_EQ(AttachmentRecordMapper::toCompanion(a).values().size(), 24u);
}

TEST_F(AttachmentRecordMapperTest, storedKindsAndDefaultsReadAsDocumented)
{
    struct Case
    {
        QString type;
        std::optional<QString> link;
        AttachmentType expected;
    };
    const QString askId = QStringLiteral("0123456789abcdef01234567");
    for (const Case& c : {
             Case{QStringLiteral("aiResponseId"), std::nullopt, AttachmentType::aiResponseId},
             Case{QStringLiteral("ai-response-id"), std::nullopt, AttachmentType::aiResponseId},
             Case{QStringLiteral("action-item-id"), std::nullopt, AttachmentType::actionItem},
             Case{QStringLiteral("askId"), std::nullopt, AttachmentType::askId},
             Case{QStringLiteral("something-new"), std::nullopt, AttachmentType::link},
             Case{QStringLiteral("link"), askId, AttachmentType::askId},
             Case{QStringLiteral("link"), QStringLiteral("https://x.example"),
                  AttachmentType::link},
         }) {
        auto read = AttachmentRecordMapper::fromRow(storedRow(c.type, c.link));
        ASSERT_TRUE(read.has_value()) << c.type.toStdString();
        EXPECT_EQ(read->type, c.expected) << c.type.toStdString();
    }

    AttachmentRecord row = storedRow(QStringLiteral("file"));
    row.belongs = QStringLiteral("nobody");
    row.uploadState = QStringLiteral("flying");
    row.previewInfoJson = QStringLiteral(R"({"previewPath":null,"width":320,"source":"drawing"})");
    row.progressInfoJson = QStringLiteral(R"({"progress":1})");
    row.failedInfoJson = QStringLiteral(R"({"uploadFailedReason":"failedOnS3Upload"})");
    row.fileInfoJson = QStringLiteral(""); // empty text reads as no file info
    row.percentComplete = 40.0;
    auto read = AttachmentRecordMapper::fromRow(row);
    ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
    EXPECT_EQ(read->belongs, AttachmentBelongs::message);
    EXPECT_FALSE(read->uploadState);
    EXPECT_FALSE(read->fileInfo);
    EXPECT_EQ(read->previewInfo->version, 2);
    EXPECT_EQ(read->previewInfo->status, AttachmentPreviewStatus::none);
    EXPECT_EQ(read->previewInfo->source, AttachmentPreviewSource::fallback);
    EXPECT_EQ(read->previewInfo->width, 320.0);
    EXPECT_EQ(read->progressInfo->progress, 1.0); // a whole number where a real is expected
    EXPECT_EQ(read->progressInfo->timeRemaining, std::chrono::seconds(-1));
    EXPECT_EQ(read->progressInfo->expectedFileSize, -1);
    EXPECT_EQ(read->failedInfo->retryCount, 0);
    EXPECT_TRUE(read->failedInfo->trackAnalytics);
}

TEST_F(AttachmentRecordMapperTest, malformedStoredValuesAreMappingErrors)
{
    struct Case
    {
        const char* what;
        std::function<void(AttachmentRecord&)> damage;
    };
    for (const Case& c : {
             Case{"info that is not an object",
                  [](AttachmentRecord& r) { r.fileInfoJson = QStringLiteral("[1]"); }},
             Case{"text that is not JSON",
                  [](AttachmentRecord& r) { r.signedInfoJson = QStringLiteral("{oops"); }},
             Case{"a text where a number belongs",
                  [](AttachmentRecord& r) {
                      r.fileInfoJson = QStringLiteral(R"({"width":"wide"})");
                  }},
             Case{"a link info without its link",
                  [](AttachmentRecord& r) { r.linkInfoJson = QStringLiteral(R"({"title":"x"})"); }},
         }) {
        AttachmentRecord row = storedRow(QStringLiteral("file"));
        c.damage(row);
        EXPECT_FALSE(AttachmentRecordMapper::fromRow(row).has_value()) << c.what;
    }
    Json map = LocalAttachmentsMapper::toStorageMap(fileAttachment(QStringLiteral("a1")));
    map.erase("createdAt");
    EXPECT_FALSE(LocalAttachmentsMapper::fromStorageMap(map).has_value());
}

TEST_F(AttachmentRecordMapperTest, pathsAreStoredRelativeAndReRootedOnlyInsideTheirFolder)
{
    const QString folder = QStringLiteral("ond_original_files");
    struct Case
    {
        const char* what;
        Style style;
        std::optional<QString> path;
        std::optional<QString> stored;
    };
    for (const Case& c : {
             Case{"a file in the folder", Style::posix,
                  QStringLiteral("/home/u/.local/share/ond_original_files/a.png"),
                  QStringLiteral("a.png")},
             Case{"a Windows path", Style::windows,
                  QStringLiteral("C:\\Users\\u\\AppData\\ond_original_files\\a.png"),
                  QStringLiteral("a.png")},
             Case{"backslashes on Linux are no separators", Style::posix,
                  QStringLiteral("C:\\x\\ond_original_files\\a.png"),
                  QStringLiteral("C:\\x\\ond_original_files\\a.png")},
             Case{"a path elsewhere", Style::posix, QStringLiteral("/tmp/a.png"),
                  QStringLiteral("/tmp/a.png")},
             Case{"nothing after the folder", Style::posix,
                  QStringLiteral("/data/ond_original_files/"),
                  QStringLiteral("/data/ond_original_files/")},
             Case{"the last of two folders", Style::posix,
                  QStringLiteral("/a/ond_original_files/b/ond_original_files/c.png"),
                  QStringLiteral("c.png")},
             Case{"browser storage", Style::posix, QStringLiteral("idb://x/ond_original_files/a"),
                  QStringLiteral("idb://x/ond_original_files/a")},
             Case{"no path", Style::posix, std::nullopt, std::nullopt},
         }) {
        EXPECT_EQ(LocalAttachmentsMapper::portablePath(c.path, folder, c.style), c.stored)
            << c.what;
    }

    struct Read
    {
        const char* what;
        Style style;
        std::optional<QString> stored;
        std::optional<QString> target;
        std::optional<QString> resolved;
    };
    for (const Read& r : {
             Read{"a bare name under the folder", Style::posix, QStringLiteral("a.png"),
                  QStringLiteral("/new/ond_original_files"),
                  QStringLiteral("/new/ond_original_files/a.png")},
             Read{"an old absolute path moves with the folder", Style::posix,
                  QStringLiteral("/old/ond_original_files/sub/a.png"),
                  QStringLiteral("/new/ond_original_files"),
                  QStringLiteral("/new/ond_original_files/sub/a.png")},
             Read{"a Windows folder on another drive", Style::windows, QStringLiteral("a.png"),
                  QStringLiteral("D:\\App\\ond_original_files"),
                  QStringLiteral("D:\\App\\ond_original_files\\a.png")},
             Read{"an absolute path elsewhere stays", Style::posix, QStringLiteral("/tmp/a.png"),
                  QStringLiteral("/new/ond_original_files"), QStringLiteral("/tmp/a.png")},
             Read{"no folder set", Style::posix, QStringLiteral("a.png"), std::nullopt,
                  QStringLiteral("a.png")},
             Read{"a climb out of the folder is dropped", Style::posix,
                  QStringLiteral("/x/ond_original_files/../../etc/passwd"),
                  QStringLiteral("/new/ond_original_files"), std::nullopt},
             Read{"a bare climb is dropped", Style::posix, QStringLiteral(".."),
                  QStringLiteral("/new/ond_original_files"), std::nullopt},
             Read{"a Windows climb is dropped", Style::windows,
                  QStringLiteral("C:\\x\\ond_original_files\\sub\\..\\..\\secret"),
                  QStringLiteral("D:\\ond_original_files"), std::nullopt},
             Read{"dots inside a name are fine", Style::posix, QStringLiteral("a..b.png"),
                  QStringLiteral("/new/ond_original_files"),
                  QStringLiteral("/new/ond_original_files/a..b.png")},
         }) {
        EXPECT_EQ(LocalAttachmentsMapper::resolvedPath(r.stored, folder, r.target, r.style),
                  r.resolved)
            << r.what;
    }
}

TEST_F(AttachmentRecordMapperTest, thePreviewFolderSitsBesideTheInternalFolder)
{
    EXPECT_FALSE(LocalAttachmentsMapper::previewFolderPath());
    LocalAttachmentsMapper::setInternalFolderPath(QStringLiteral(""));
    EXPECT_FALSE(LocalAttachmentsMapper::previewFolderPath());
    LocalAttachmentsMapper::setInternalFolderPath(QStringLiteral("/data/ond_original_files"));
    EXPECT_EQ(LocalAttachmentsMapper::previewFolderPath(),
              QStringLiteral("/data/ond_attachment_previews"));

    AttachmentRecord row = storedRow(QStringLiteral("file"));
    row.fileInfoJson = QStringLiteral(R"({"filePath":"/x/ond_original_files/../../etc/passwd"})");
    row.previewInfoJson = QStringLiteral(R"({"previewPath":"p.jpg"})");
    auto read = AttachmentRecordMapper::fromRow(row);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->fileInfo->filePath);
    EXPECT_FALSE(read->hasValidPath());
    EXPECT_EQ(read->previewInfo->previewPath,
              QStringLiteral("/data/ond_attachment_previews/p.jpg"));
}

TEST_F(AttachmentRecordMapperTest, mediaSizesComeFromEitherInfoPerAxis)
{
    const Json file = Json::parse(R"({"width":640.0,"height":null})");
    const Json preview = Json::parse(R"({"width":320,"height":240})");
    auto [width, height] = AttachmentRecordMapper::mediaSizeFromInfoMaps(&file, &preview);
    EXPECT_EQ(width, 640.0);
    EXPECT_EQ(height, 240.0);
    auto [none, nothing] = AttachmentRecordMapper::mediaSizeFromInfoMaps(nullptr, nullptr);
    EXPECT_FALSE(none || nothing);
}

} // namespace
