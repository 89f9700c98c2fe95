#include "domain/attachments/attachment_data_group.h"
#include "platform/async/clock.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

using Up = AttachmentUploadStateV2;
using Down = AttachmentDownloadStateV2;

AttachmentData file(std::optional<Up> upload, std::optional<Down> download)
{
    return AttachmentData{.attachmentId = QStringLiteral("a1.mp4"),
                          .messageId = QStringLiteral("m1"),
                          .type = AttachmentType::file,
                          .createdAt = 1'700'000'000'000,
                          .uploadState = upload,
                          .downloadState = download};
}

TEST(AttachmentDataTest, TransferStates)
{
    struct Row
    {
        std::optional<Up> upload;
        std::optional<Down> download;
        bool pending;
        bool initial;
        bool uploadInProgress;
    };
    const Row rows[] = {
        {Up::completed, std::nullopt, false, false, false},
        {std::nullopt, Down::created, true, true, false},
        {Up::queued, std::nullopt, true, true, true},
        {Up::uploading, std::nullopt, true, false, true},
        {Up::uploaded, std::nullopt, true, false, false},
        {std::nullopt, Down::downloading, true, false, false},
        {std::nullopt, Down::completed, false, false, false},
        {std::nullopt, std::nullopt, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.upload ? int(*row.upload) : -1) << "/"
                                        << (row.download ? int(*row.download) : -1));
        const AttachmentData a = file(row.upload, row.download);
        EXPECT_EQ(a.isPending(), row.pending);
        EXPECT_EQ(a.isCompleted(), !row.pending);
        EXPECT_EQ(a.isInInitialState(), row.initial);
        EXPECT_EQ(a.isPendingAndNotInInitialState(), row.pending && !row.initial);
        EXPECT_EQ(a.isUploadInProgress(), row.uploadInProgress);
        EXPECT_EQ(a.opensTransferDetails(), row.pending);
    }
}

TEST(AttachmentDataTest, GivingUpOnDownloadsAndUploads)
{
    using R = AttachmentDownloadFailedReason;
    struct Row
    {
        std::optional<R> reason;
        int retries;
        const char* link;
        bool givenUp;
    };
    const Row rows[] = {
        {std::nullopt, 20, "https://files.example.com/a", false},
        {R::failedOnDownload, 6, "https://files.example.com/a", false},
        {R::failedOnDownload, 7, "https://files.example.com/a", true},
        {R::failedOnNotFound, 0, "https://files.example.com/a", true},
        {R::failedOnHttpClient, 0, "https://files.example.com/a", true},
        {R::failedOnConnection, 0, "https://files.example.com/a?X-Amz-Signature=abc", true},
        {R::failedOnHttpServer, 3, "https://files.example.com/a", false},
    };
    for (const Row& row : rows) {
        AttachmentData a = file(std::nullopt, Down::downloading);
        a.link = QString::fromUtf8(row.link);
        a.failedInfo =
            AttachmentFailedInfo{.downloadFailedReason = row.reason, .retryCount = row.retries};
        EXPECT_EQ(a.isDownloadGivenUp(), row.givenUp) << row.retries << " " << row.link;
        EXPECT_EQ(a.isFailed(), row.reason.has_value());
    }

    using U = AttachmentUploadFailedReason;
    const std::tuple<U, std::optional<const char*>, bool> uploads[] = {
        {U::failedOnMissingFileAfterCompression, std::nullopt, true},
        {U::failedOnMissingFileAtEnqueue, std::nullopt, true},
        {U::failedOnMoveToInternalFolder, "sourcePathEmpty", true},
        {U::failedOnMoveToInternalFolder, "sourceMissing", true},
        {U::failedOnMoveToInternalFolder, "copyFailed", false},
        {U::failedOnMoveToInternalFolder, std::nullopt, false},
        {U::failedOnS3Upload, std::nullopt, false},
    };
    for (const auto& [reason, stage, terminal] : uploads) {
        AttachmentData a = file(Up::uploading, std::nullopt);
        a.failedInfo = AttachmentFailedInfo{
            .uploadFailedReason = reason,
            .failureStage = stage ? std::optional(QString::fromUtf8(*stage)) : std::nullopt};
        EXPECT_EQ(a.failedInfo->isTerminalUploadFailure(), terminal) << stage.value_or("-");
        EXPECT_EQ(a.isUploadUnsendable(), terminal);
        EXPECT_TRUE(a.isFailed());
        EXPECT_EQ(a.failedInfo->name(), enumToText(kAttachmentUploadFailedReasonNames, reason));
    }
}

TEST(AttachmentDataTest, CopyClearsOnlyThroughWrappedIds)
{
    AttachmentData a = file(Up::uploading, std::nullopt);
    a.serverId = QStringLiteral("srv-1");
    a.percentComplete = 40;
    a.failedInfo =
        AttachmentFailedInfo{.uploadFailedReason = AttachmentUploadFailedReason::failedOnS3Upload};
    EXPECT_EQ(a.copyWith({}), a);

    const AttachmentData uploaded = a.copyWith({.uploadState = Up::completed});
    EXPECT_EQ(uploaded.failedInfo, a.failedInfo) << "an omitted failure keeps the old one";
    EXPECT_EQ(uploaded.serverId, a.serverId);
    EXPECT_EQ(uploaded.percentComplete, a.percentComplete);

    const AttachmentData detached =
        a.copyWith({.messageId = Wrapped<QString>{}, .serverId = Wrapped<QString>{}});
    EXPECT_FALSE(detached.serverId.has_value());
    EXPECT_FALSE(detached.messageId.has_value());
    EXPECT_EQ(detached.attachmentId, a.attachmentId);
    EXPECT_EQ(detached.createdAt, a.createdAt);

    const AttachmentData moved =
        a.copyWith({.serverId = Wrapped<QString>{QStringLiteral("srv-2")}});
    EXPECT_EQ(moved.serverId, QStringLiteral("srv-2"));

    const AttachmentFailedInfo retried = a.failedInfo->copyWith({.retryCount = 3});
    EXPECT_EQ(retried.uploadFailedReason, a.failedInfo->uploadFailedReason);
    EXPECT_EQ(retried.retryCount, 3);
}

TEST(AttachmentDataTest, SignedUrlsExpireAtTheirInstant)
{
    VirtualClock clock;
    const AttachmentSignedUrlInfo signed_ = AttachmentSignedUrlInfo::now(
        QStringLiteral("https://bucket.example.com/a.mp4?X-Amz-Signature=abc#t=1"), clock);
    AttachmentData a = file(std::nullopt, Down::created);
    a.signedInfo = signed_;
    EXPECT_TRUE(a.isSignedUrlValid(clock));
    clock.advance(std::chrono::seconds(3599));
    EXPECT_TRUE(a.isSignedUrlValid(clock));
    clock.advance(std::chrono::seconds(1));
    EXPECT_FALSE(a.isSignedUrlValid(clock)) << "a URL that expires exactly now is no longer valid";
    a.signedInfo->signedUrlExpiresAt.reset();
    EXPECT_FALSE(a.isSignedUrlValid(clock));
    EXPECT_EQ(signed_.cleanSignedUrl(), "https://bucket.example.com/a.mp4#t=1");

    AttachmentProgressInfo progress;
    EXPECT_FALSE(progress.getTimeFromUploadStartedAt(clock).has_value());
    EXPECT_FALSE(progress.getFormattedUploadStartedAt().has_value());
    progress.startedAt = clock.epochMilliseconds();
    clock.advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(progress.getTimeFromUploadStartedAt(clock), 1500);
    const AttachmentProgressInfo moved = progress.copyWith(0.5, {.networkSpeed = 1200.0});
    EXPECT_EQ(moved.startedAt, progress.startedAt);
    EXPECT_EQ(moved.timeRemaining, progress.timeRemaining);
    EXPECT_DOUBLE_EQ(moved.progress, 0.5);
}

TEST(AttachmentDataTest, PreviewsUploadProgressAndNames)
{
    AttachmentPreviewInfo preview{.previewPath = QStringLiteral("/cache/p.jpg"),
                                  .status = AttachmentPreviewStatus::ready};
    EXPECT_TRUE(preview.isReady());
    preview.version = 1;
    EXPECT_FALSE(preview.isReady()) << "older previews are made again";

    AttachmentData a = file(std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(a.senderUploadProgress(), 0.0);
    a.percentComplete = 150;
    EXPECT_DOUBLE_EQ(a.senderUploadProgress(), 1.0);
    a.percentComplete = 25;
    EXPECT_DOUBLE_EQ(a.senderUploadProgress(), 0.25);

    EXPECT_EQ(a.displayFileName(), "a1.mp4");
    a.displayName = QStringLiteral("Holiday.mp4");
    EXPECT_EQ(a.displayFileName(), "Holiday.mp4");
    EXPECT_EQ(a.viewType(), AttachmentViewType::video);
    EXPECT_EQ(a.viewTypeStrName(), "video");
    EXPECT_EQ(a.getExtension(), QStringLiteral("mp4"));
    EXPECT_TRUE(a.opensFullScreenViewer());
    EXPECT_EQ(attachmentBelongsFromString(QStringLiteral("conversation")),
              AttachmentBelongs::conversation);
    EXPECT_EQ(attachmentBelongsFromString(QStringLiteral("Conversation")),
              AttachmentBelongs::message);
    EXPECT_EQ(attachmentBelongsFromString(std::nullopt), AttachmentBelongs::message);
}

TEST(AttachmentDataTest, CacheFileNamesStayInsideTheCacheFolder)
{
    struct Row
    {
        std::optional<const char*> displayName;
        const char* id;
        std::optional<const char*> mimeType;
        std::optional<const char*> link;
        const char* name;
    };
    const Row rows[] = {
        {"Report.PDF", "a1b2", std::nullopt, std::nullopt, "a1b2.pdf"},
        {"Report.PDF", "photo.jpeg", "video/mp4", "https://x.example/a.mov", "photo.jpeg"},
        {std::nullopt, "x", "application/vnd.ms-excel", std::nullopt, "x"},
        {".profile", "x", std::nullopt, std::nullopt, "x"},
        {"archive.tar.gz", "x", std::nullopt, std::nullopt, "x.gz"},
        {"notes.markdown", "x", std::nullopt, std::nullopt, "x"},
        {"trailing.", "x", "image/png", std::nullopt, "x.png"},
        {std::nullopt, "x", std::nullopt, "https://files.example.com/a/b/clip.MOV?sig=1", "x.mov"},
        {std::nullopt, "x", std::nullopt, "https://files.example.com/a/b/", "x"},
        {std::nullopt, "x", "video/quicktime; codecs=avc1", std::nullopt, "x.mov"},
        {std::nullopt, "x", "audio/mpeg", std::nullopt, "x.mpeg"},
        {std::nullopt, "x", "application/msword", std::nullopt, "x"},
        {std::nullopt, "x", "", std::nullopt, "x"},
        // Ids come from the service: nothing may name a path outside the cache folder.
        {"a.pdf", "../../etc/passwd", std::nullopt, std::nullopt, "_._.._etc_passwd.pdf"},
        {std::nullopt, "..", std::nullopt, std::nullopt, "_."},
        {std::nullopt, "C:\\Windows\\win.ini", std::nullopt, std::nullopt, "C__Windows_win.ini"},
        {std::nullopt, "", "image/png", std::nullopt, "_.png"},
        {"evil.p/df", "x", std::nullopt, std::nullopt, "x"},
        {"evil.p df", "x", std::nullopt, std::nullopt, "x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const auto text = [](std::optional<const char*> v) {
            return v ? std::optional(QString::fromUtf8(*v)) : std::nullopt;
        };
        const QString name = AttachmentData::cacheFileNameFor(
            text(row.displayName), QString::fromUtf8(row.id), text(row.mimeType), text(row.link));
        EXPECT_EQ(name, QString::fromUtf8(row.name));
        EXPECT_FALSE(name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
                     name.startsWith(QLatin1Char('.')));
    }
}

TEST(AttachmentDataTest, LinksAndGifsOpenTheRightView)
{
    AttachmentData gif{.attachmentId = QStringLiteral("1700000000000"),
                       .type = AttachmentType::link,
                       .link = QStringLiteral("https://giphy.com/gifs/funny-cat-abc123")};
    EXPECT_EQ(gif.gifImageUrl(), QStringLiteral("https://media.giphy.com/media/abc123/giphy.gif"));
    EXPECT_TRUE(gif.opensFullScreenViewer());
    EXPECT_FALSE(gif.opensLinkDestination());
    gif.linkInfo =
        AttachmentLinkInfo{.image = QStringLiteral("https://img.example/p.gif"), .link = *gif.link};
    EXPECT_EQ(gif.gifImageUrl(), QStringLiteral("https://img.example/p.gif"));

    AttachmentData page{.attachmentId = QStringLiteral("1700000000001"),
                        .type = AttachmentType::link,
                        .link = QStringLiteral("https://example.com/post")};
    EXPECT_FALSE(page.opensFullScreenViewer());
    EXPECT_TRUE(page.opensLinkDestination());
    page.link = QStringLiteral("placeholder");
    EXPECT_FALSE(page.opensLinkDestination());
    page.link.reset();
    EXPECT_FALSE(page.gifImageUrl().has_value());

    AttachmentData someoneElses{.attachmentId = QStringLiteral("srv-9"),
                                .type = AttachmentType::file,
                                .serverStatus = ServerAttachmentStatus::uploading};
    EXPECT_TRUE(someoneElses.isPlaceholder());
    EXPECT_TRUE(someoneElses.opensTransferDetails());
    someoneElses.uploadState = Up::uploading;
    EXPECT_FALSE(someoneElses.isPlaceholder());
}

TEST(AttachmentDataTest, MediaSizesNeedAMessageAndPositiveSizes)
{
    AttachmentData a = file(Up::completed, std::nullopt);
    EXPECT_FALSE(AttachmentMediaSize::fromAttachment(a).has_value());
    a.previewInfo = AttachmentPreviewInfo{.width = 640, .height = 480};
    const std::optional<AttachmentMediaSize> fromPreview = AttachmentMediaSize::fromAttachment(a);
    ASSERT_TRUE(fromPreview.has_value());
    EXPECT_DOUBLE_EQ(fromPreview->width, 640);
    EXPECT_TRUE(fromPreview->isLocalUpload);

    a.fileInfo = AttachmentFileInfo{.width = 1920, .height = 1080};
    EXPECT_DOUBLE_EQ(AttachmentMediaSize::fromAttachment(a)->height, 1080);
    a.fileInfo = AttachmentFileInfo{.width = 0, .height = 1080};
    EXPECT_FALSE(AttachmentMediaSize::fromAttachment(a).has_value());
    a.fileInfo.reset();
    a.messageId.reset();
    EXPECT_FALSE(AttachmentMediaSize::fromAttachment(a).has_value());
}

} // namespace
TEST(AttachmentDataTest, TheLogLineNeverCarriesAnAddressQuery)
{
    AttachmentData row{
        .attachmentId = QStringLiteral("a.pdf"),
        .serverId = QStringLiteral("s1"),
        .type = AttachmentType::file,
        .link = QStringLiteral("https://bucket.test/a.pdf?X-Amz-Signature=link-secret"),
        .signedInfo = AttachmentSignedUrlInfo{.signedUrl = QStringLiteral(
                                                  "https://bucket.test/a.pdf?X-Amz-Signature=s")},
        .failedInfo = AttachmentFailedInfo{.uploadFailedReason =
                                               AttachmentUploadFailedReason::failedOnS3Upload,
                                           .retryCount = 2},
        .uploadState = AttachmentUploadStateV2::uploading};
    EXPECT_EQ(
        row.toString(),
        QStringLiteral("AttachmentData(attachmentId: a.pdf, serverId: s1, messageId: null, "
                       "type: file, uploadState: uploading, downloadState: null, "
                       "link: https://bucket.test/a.pdf, signedUrl: https://bucket.test/a.pdf, "
                       "failed: failedOnS3Upload x2)"));
}

} // namespace ondrel
