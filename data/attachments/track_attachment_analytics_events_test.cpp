// Transfer analytics: the common properties (size from the expected size or the file, percent,
// extension), the done, state, failure, retry and download events, the upload failure report rule,
// and no address with its query.
#include "data/attachments/track_attachment_analytics_events.h"
#include "platform/async/clock.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "platform/testkit/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ondrel;
using Call = telemetry::RecordingAnalyticsClient::Call;

namespace {

class TransferAnalytics : public ::testing::Test
{
protected:
    TrackAttachmentAnalyticsEvents tracker(bool countingSizes = false)
    {
        TrackAttachmentAnalyticsEvents::Deps deps{.analytics = analytics};
        if (countingSizes) {
            deps.fileSize = [this](const QString&) {
                ++sizeReads;
                return std::optional<qint64>(77);
            };
        }
        return TrackAttachmentAnalyticsEvents(deps, clock);
    }
    Call lastEvent() const
    {
        const QList<Call> events = client->events();
        return events.isEmpty() ? Call{} : events.last();
    }
    QStringList keysOf(const Call& call) const
    {
        QStringList keys;
        for (const auto& [key, value] : call.properties) {
            keys.append(key);
        }
        return keys;
    }

    std::shared_ptr<telemetry::RecordingAnalyticsClient> client =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(client);
    VirtualClock clock;
    int sizeReads = 0;
    testkit::TempFolder folder;
};

AttachmentData picture(const QString& path = QString())
{
    return AttachmentData{
        .attachmentId = QStringLiteral("photo.png"),
        .messageId = QStringLiteral("m1"),
        .type = AttachmentType::file,
        .fileInfo =
            AttachmentFileInfo{.filePath = path.isEmpty() ? std::nullopt : std::optional(path),
                               .mimeType = QStringLiteral("image/png")},
        .uploadState = AttachmentUploadStateV2::uploading};
}

TEST_F(TransferAnalytics, CommonPropertiesDescribeTheAttachment)
{
    const QString path = folder.file(QStringLiteral("photo.png"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("12345");
    }
    AttachmentData noProgress = picture(path);
    const AnalyticsData base = tracker().baseAttachmentData(noProgress);
    const AnalyticsData expected{
        {QStringLiteral("attachment_id"), QStringLiteral("photo.png")},
        {QStringLiteral("message_id"), QStringLiteral("m1")},
        {QStringLiteral("attachment_type"), QStringLiteral("image")},
        {QStringLiteral("attachment_extension"), QStringLiteral("png")},
        {QStringLiteral("size"), QStringLiteral("5")},
        {QStringLiteral("progress"), QStringLiteral("0%")},
        {QStringLiteral("compression_completed"), QStringLiteral("false")},
        {QStringLiteral("attachment_state"), QStringLiteral("uploading")},
    };
    EXPECT_EQ(base, expected);

    struct Row
    {
        const char* name;
        std::optional<AttachmentProgressInfo> progress;
        const char* size;
        const char* percent;
        int reads;
    };
    const std::vector<Row> rows{
        {"known expected size, no disk",
         AttachmentProgressInfo{.progress = 0.256, .expectedFileSize = 1234}, "1234", "26%", 0},
        {"unknown expected size", AttachmentProgressInfo{.progress = 0.5}, "77", "50%", 1},
        {"no progress", std::nullopt, "77", "0%", 1},
        {"done", AttachmentProgressInfo{.progress = 1.0, .expectedFileSize = 0}, "0", "100%", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sizeReads = 0;
        AttachmentData a = picture(path);
        a.progressInfo = row.progress;
        const Call sent = [&] {
            tracker(true).trackAttachmentSent(a);
            return lastEvent();
        }();
        EXPECT_EQ(sent.name, QStringLiteral("Pending Attachment Send"));
        EXPECT_EQ(sent.property(QStringLiteral("size")), QString::fromUtf8(row.size));
        EXPECT_EQ(sent.property(QStringLiteral("progress")), QString::fromUtf8(row.percent));
        EXPECT_EQ(sizeReads, row.reads);
    }

    // No path: size 0; not a file view: no extension, no compression flag.
    AttachmentData link{.attachmentId = QStringLiteral("1700000000000"),
                        .type = AttachmentType::link,
                        .link = QStringLiteral("https://example.com/a.pdf?sig=secret")};
    const AnalyticsData linkBase = tracker().baseAttachmentData(link);
    EXPECT_EQ(linkBase[3],
              (std::pair{QStringLiteral("attachment_extension"), std::optional<QString>()}));
    EXPECT_EQ(linkBase[4].second, QStringLiteral("0"));
    EXPECT_EQ(linkBase[6].second, std::nullopt);
    EXPECT_EQ(linkBase[7].second, std::nullopt);
}

TEST_F(TransferAnalytics, ACompletedLinkIsDoneActiveAndAddressesLoseTheirQuery)
{
    AttachmentData link{.attachmentId = QStringLiteral("1700000000000"),
                        .type = AttachmentType::link,
                        .link = QStringLiteral("https://example.com/a?X-Amz-Signature=secret#top"),
                        .uploadState = AttachmentUploadStateV2::completed};
    tracker().trackUploadStateAnalyticsEvents(link);
    const Call done = lastEvent();
    EXPECT_EQ(done.name, QStringLiteral("Pending Attachment Done"));
    EXPECT_EQ(
        keysOf(done),
        (QStringList{"attachment_id", "message_id", "attachment_type", "attachment_extension",
                     "size", "progress", "compression_completed", "attachment_state",
                     "attachment_url", "attachment_status", "was_compressed", "upload_started_at",
                     "upload_completed_at", "time_to_upload_ms", "upload_failed_reason"}));
    EXPECT_EQ(done.property(QStringLiteral("attachment_status")), QStringLiteral("active"));
    EXPECT_EQ(done.property(QStringLiteral("was_compressed")), QStringLiteral("false"));
    EXPECT_EQ(done.property(QStringLiteral("attachment_url")),
              QStringLiteral("https://example.com/a#top"));
    EXPECT_FALSE(done.property(QStringLiteral("time_to_upload_ms")).has_value());

    // Any other state sends nothing.
    const qsizetype before = client->events().size();
    for (auto state : {AttachmentUploadStateV2::uploaded, AttachmentUploadStateV2::queued}) {
        link.uploadState = state;
        tracker().trackUploadStateAnalyticsEvents(link);
    }
    link.uploadState.reset();
    tracker().trackUploadStateAnalyticsEvents(link);
    EXPECT_EQ(client->events().size(), before);

    // The signed-address event sends the link without its query too.
    tracker().trackOnSignedUrlSuccess(link);
    EXPECT_EQ(lastEvent().property(QStringLiteral("attachment_state")),
              QStringLiteral("validSignedUrl"));
    EXPECT_EQ(lastEvent().property(QStringLiteral("attachment_url")),
              QStringLiteral("https://example.com/a#top"));
    for (const Call& call : client->events()) {
        for (const auto& [key, value] : call.properties) {
            EXPECT_FALSE(value && value->contains(QLatin1String("secret"))) << key.toStdString();
        }
    }
}

TEST_F(TransferAnalytics, StateUpdatesTimeTheUploadAndTakeExtraDataLast)
{
    const qint64 now = clock.epochMilliseconds();
    AttachmentData a = picture();
    a.progressInfo = AttachmentProgressInfo{.progress = 0.3, .startedAt = now - 1500};
    tracker().trackAttachmentStateUpdateEvent(
        a, {{QStringLiteral("attachment_state"), QStringLiteral("custom")},
            {QStringLiteral("extra"), QStringLiteral("1")}});
    const Call update = lastEvent();
    EXPECT_EQ(update.name, QStringLiteral("Pending Attachment State Update"));
    EXPECT_EQ(update.property(QStringLiteral("attachment_state")), QStringLiteral("custom"));
    EXPECT_EQ(update.property(QStringLiteral("time_to_upload_ms")), QStringLiteral("1500"));
    EXPECT_EQ(keysOf(update).indexOf(QStringLiteral("attachment_state")), 7);
    EXPECT_EQ(keysOf(update).last(), QStringLiteral("extra"));

    a.progressInfo->startedAt = 0;
    tracker().trackAttachmentStateUpdateEvent(a);
    EXPECT_EQ(lastEvent().property(QStringLiteral("time_to_upload_ms")), QStringLiteral("null"));

    a.failedInfo = AttachmentFailedInfo{.retryCount = 3};
    tracker().trackUploadRecovery(a, UploadRecoveryTrigger::networkRecovered,
                                  UploadRecoveryOutcome::requeued);
    EXPECT_EQ(lastEvent().name, QStringLiteral("Pending Attachment Upload Recovered"));
    EXPECT_EQ(lastEvent().property(QStringLiteral("recovery_trigger")),
              QStringLiteral("networkRecovered"));
    EXPECT_EQ(lastEvent().property(QStringLiteral("recovery_outcome")), QStringLiteral("requeued"));
    EXPECT_EQ(lastEvent().property(QStringLiteral("upload_attempt")), QStringLiteral("3"));
}

TEST_F(TransferAnalytics, UploadFailuresAreReportedByTheRule)
{
    using R = AttachmentUploadFailedReason;
    struct Row
    {
        std::optional<R> reason;
        int retryCount;
        bool reported;
    };
    const std::vector<Row> rows{
        {std::nullopt, 7, false},
        {R::failedOnMissingFileAtEnqueue, 0, true},
        {R::failedOnMissingFileAfterCompression, 12, true},
        {R::failedOnMoveToInternalFolder, 0, true},
        {R::failedOnMoveToInternalFolder, 1, true},
        {R::failedOnMoveToInternalFolder, 2, false},
        {R::failedOnEnqueueToUploadQueue, 1, true},
        {R::failedOnEnqueueToUploadQueue, 3, false},
        {R::failedOnS3Upload, 6, false},
        {R::failedOnS3Upload, 7, true},
        {R::failedOnS3Upload, 9, true},
        {R::failedOnBackendUpdate, 6, false},
        {R::failedOnBackendUpdate, 7, true},
        {R::failedOnBackendUpdate, 8, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.retryCount);
        const AttachmentFailedInfo failure{.uploadFailedReason = row.reason,
                                           .retryCount = row.retryCount};
        EXPECT_EQ(TrackAttachmentAnalyticsEvents::shouldReportUploadFailure(failure), row.reported);
        client->clear();
        AttachmentData a = picture();
        a.failedInfo = failure;
        tracker().trackUploadAttachmentFailed(a);
        EXPECT_EQ(client->events().size(), row.reported ? 1 : 0);
    }

    AttachmentData full = picture();
    full.signedInfo = AttachmentSignedUrlInfo{
        .signedUrl = QStringLiteral("https://bucket.test/photo.png?X-Amz-Signature=secret")};
    full.failedInfo = AttachmentFailedInfo{.uploadFailedReason = R::failedOnMoveToInternalFolder,
                                           .retryCount = 0,
                                           .failureStage = QStringLiteral("copyToTemp"),
                                           .osErrorCode = 112,
                                           .errorType = QStringLiteral("FileSystemException")};
    tracker().trackUploadAttachmentFailed(full);
    const Call failed = lastEvent();
    EXPECT_EQ(failed.name, QStringLiteral("Pending Attachment Uploading Failed"));
    EXPECT_EQ(failed.property(QStringLiteral("attachment_url")),
              QStringLiteral("https://bucket.test/photo.png"));
    EXPECT_EQ(failed.property(QStringLiteral("upload_failed_reason")),
              QStringLiteral("failedOnMoveToInternalFolder"));
    EXPECT_EQ(failed.property(QStringLiteral("move_failed_stage")), QStringLiteral("copyToTemp"));
    EXPECT_EQ(failed.property(QStringLiteral("move_os_error_code")), QStringLiteral("112"));
    EXPECT_EQ(failed.property(QStringLiteral("move_out_of_space")), QStringLiteral("true"));
    full.failedInfo->osErrorCode.reset();
    tracker().trackUploadAttachmentFailed(full);
    EXPECT_EQ(lastEvent().property(QStringLiteral("move_out_of_space")), QStringLiteral("false"));

    tracker().trackAttachmentError(full, QStringLiteral("failedOnMoveToInternalFolder"));
    EXPECT_EQ(lastEvent().name, QStringLiteral("Pending Attachment Done"));
    EXPECT_EQ(lastEvent().property(QStringLiteral("attachment_status")), QStringLiteral("error"));
    EXPECT_EQ(lastEvent().property(QStringLiteral("upload_failed_reason")),
              QStringLiteral("failedOnMoveToInternalFolder"));

    tracker().trackUploadRetryTapped(full);
    EXPECT_EQ(lastEvent().name, QStringLiteral("Pending Attachment Retry Tapped"));
    EXPECT_EQ(lastEvent().property(QStringLiteral("upload_attempt")), QStringLiteral("0"));
}

TEST_F(TransferAnalytics, DownloadEventsFollowTheDownloadState)
{
    using D = AttachmentDownloadStateV2;
    const std::vector<std::pair<std::optional<D>, const char*>> rows{
        {D::created, "Attachment Download Created"},
        {D::downloading, "Attachment Download Started"},
        {D::completed, "Attachment Download Completed"},
        {D::dismissed, nullptr},
        {std::nullopt, nullptr},
    };
    for (const auto& [state, event] : rows) {
        client->clear();
        AttachmentData a = picture();
        a.uploadState.reset();
        a.downloadState = state;
        tracker().trackDownloadStateAnalyticsEvents(a);
        ASSERT_EQ(client->events().size(), event ? 1 : 0);
        if (event) {
            EXPECT_EQ(lastEvent().name, QString::fromUtf8(event));
        }
    }

    AttachmentData failed = picture();
    failed.failedInfo = AttachmentFailedInfo{
        .downloadFailedReason = AttachmentDownloadFailedReason::failedOnFetchPreSignedUrl,
        .failureDescription = QStringLiteral("Signed URL request failed: HTTP 500"),
        .errorType = QStringLiteral("badResponse")};
    tracker().trackDownloadAttachmentFailed(failed);
    EXPECT_EQ(lastEvent().name, QStringLiteral("Attachment Download Failed"));
    EXPECT_EQ(lastEvent().property(QStringLiteral("download_failed_reason")),
              QStringLiteral("failedOnFetchPreSignedUrl"));
    EXPECT_EQ(lastEvent().property(QStringLiteral("attachment_download_error")),
              QStringLiteral("Signed URL request failed: HTTP 500"));
    failed.failedInfo->downloadFailedReason = AttachmentDownloadFailedReason::failedOnNotFound;
    tracker().trackDownloadAttachmentFailed(failed);
    EXPECT_FALSE(keysOf(lastEvent()).contains(QStringLiteral("attachment_download_error")));
}

} // namespace
