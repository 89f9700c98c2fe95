// The attachments repository over a real attachments database and the remote source on the
// stand-in service: merging rows of one server attachment, the message rows watch, link previews
// shared while in flight, signed addresses and their failure records, link claims, the start-up
// repair and a folder no service id leads out of.
#include "api/resilience/circuit_breaker_open_exception.h"
#include "data/attachments/attachments_repository_impl.h"
#include "data/attachments/attachments_stand_in_fixture.h"
#include "data/attachments/attachments_test_fixture.h"
#include "data/attachments/local_attachment_data_source_v2_impl.h"
#include "data/attachments/remote_attachment_data_source_impl.h"
#include "data/core/drift_stores_cleanup.h"
#include "domain/attachments/safe_file_name.h"
#include "platform/async/detached.h"

#include <QDir>
#include <QFile>

using namespace ondrel;
using namespace ondrel::testing;
using Json = nlohmann::ordered_json;

namespace {

// A remote whose download address fails with a given error, counting calls.
class FailingRemote final : public RemoteAttachmentDataSource
{
public:
    explicit FailingRemote(OndrelError error) : m_error(std::move(error)) {}
    QCoro::Task<Result<QString>> fetchPreSignedUrlToDownload(QString) override
    {
        ++calls;
        co_return std::unexpected(m_error);
    }
    QCoro::Task<Result<QString>> fetchPreSignedUrlToUpload(QString, QString, QString) override
    {
        ++calls;
        co_return std::unexpected(m_error);
    }
    QCoro::Task<Result<AttachmentLinkInfo>> fetchOpenGraphInfo(QString) override
    {
        ++calls;
        co_return std::unexpected(m_error);
    }
    int calls = 0;

private:
    OndrelError m_error;
};

class AttachmentsRepositoryTest : public AttachmentsDbTest
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    AttachmentsRepositoryTest()
        : cleanup(std::make_shared<DriftStoresCleanup>(
              [this]() -> QCoro::Task<Result<QString>> { return folderOf(folder.path()); }, clock))
    {}
    static QCoro::Task<Result<QString>> folderOf(QString path) { co_return path; }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        standIn = std::make_unique<AttachmentsStandIn>(*service);
        db = cleanup->trackDriftStore(openDb(), QStringLiteral("ondrel_attachments_db"));
        local = LocalAttachmentDataSourceV2Impl::create({.database = db, .storesCleanup = cleanup});
        remote = std::make_shared<RemoteAttachmentDataSourceImpl>(standIn->facade.api);
    }

    std::shared_ptr<AttachmentsRepositoryImpl>
    makeRepository(std::shared_ptr<RemoteAttachmentDataSource> remoteSource = nullptr)
    {
        auto repository =
            AttachmentsRepositoryImpl::create({.local = local,
                                               .remote = remoteSource ? remoteSource : remote,
                                               .applicationSupportFolder = supportFolder(),
                                               .newKey = [] { return QStringLiteral("key-new"); }},
                                              clock);
        run(repository->ready());
        return repository;
    }
    QString supportFolder() const { return folder.file(QStringLiteral("support")); }
    QString internalFolder() const
    {
        return QDir::cleanPath(supportFolder() + QStringLiteral("/ond_original_files"));
    }

    template <typename T> T run(QCoro::Task<T> task) { return testkit::runTask(std::move(task)); }
    std::optional<AttachmentData> stored(const QString& id)
    {
        auto read = run(local->read(id));
        return read ? *read : std::nullopt;
    }
    static void touch(const QString& path, const QByteArray& bytes = "x")
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    static inline std::unique_ptr<testkit::StandInService> service;
    std::unique_ptr<AttachmentsStandIn> standIn;
    std::shared_ptr<DriftStoresCleanup> cleanup;
    std::shared_ptr<sqlite::Database> db;
    std::shared_ptr<LocalAttachmentDataSourceV2Impl> local;
    std::shared_ptr<RemoteAttachmentDataSourceImpl> remote;
};

AttachmentData row(const QString& id, std::optional<QString> serverId, qint64 createdAt,
                   bool uploads = false, bool hasPath = false)
{
    return AttachmentData{
        .attachmentId = id,
        .serverId = std::move(serverId),
        .type = AttachmentType::file,
        .createdAt = createdAt,
        .fileInfo = hasPath ? std::optional(AttachmentFileInfo{.filePath = QStringLiteral("/f")})
                            : std::nullopt,
        .uploadState = uploads ? std::optional(AttachmentUploadStateV2::uploading) : std::nullopt};
}

QStringList idsOf(const QList<AttachmentData>& rows)
{
    QStringList ids;
    for (const AttachmentData& r : rows) {
        ids.append(r.attachmentId);
    }
    return ids;
}

TEST(AttachmentsCoalescing, OneRowStaysPerServerId)
{
    struct Case
    {
        const char* name;
        QList<AttachmentData> rows;
        QStringList kept;
    };
    const std::vector<Case> cases{
        {"an upload state wins wherever it stands",
         {row("a", "s", 5), row("b", "s", 1, true)},
         {"b"}},
        {"then a local path, even when older",
         {row("a", "s", 9), row("b", "s", 1, false, true)},
         {"b"}},
        {"then the later creation", {row("a", "s", 1), row("b", "s", 2)}, {"b"}},
        {"a tie keeps the first", {row("a", "s", 1), row("b", "s", 1)}, {"a"}},
        {"an earlier winner keeps beating later equals",
         {row("a", "s", 1, true), row("b", "s", 9, false, true), row("c", "s", 1, true)},
         {"a"}},
        {"rows without a server id all stay",
         {row("a", std::nullopt, 1), row("b", QString(), 1), row("c", std::nullopt, 1)},
         {"a", "b", "c"}},
        {"input order is kept",
         {row("x", "s1", 1), row("a", "s2", 1), row("b", "s1", 2), row("c", std::nullopt, 0)},
         {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(AttachmentsRepositoryImpl::coalesceByServerId(c.rows)), c.kept);
    }
    QList<AttachmentData> keyed{row("a", "s", 1), row("b", "t", 2)};
    keyed[0].idempotencyKey = QStringLiteral("k");
    keyed[1].idempotencyKey = QStringLiteral("k");
    EXPECT_EQ(idsOf(AttachmentsRepositoryImpl::coalesceByIdempotencyKey(keyed)), QStringList{"b"});
}

TEST_F(AttachmentsRepositoryTest, MessageRowsAreMergedThenSplitByMessageAndServerId)
{
    auto repository = makeRepository();
    AttachmentData mine = fileAttachment(QStringLiteral("mine"), QStringLiteral("m1"));
    mine.serverId = QStringLiteral("s1");
    AttachmentData received = row(QStringLiteral("s1"), QStringLiteral("s1"), 5);
    AttachmentData other = row(QStringLiteral("s2"), QStringLiteral("s2"), 5);
    ASSERT_FALSE(run(local->bulkUpsert({mine, received, other}, false)));

    std::vector<AttachmentRepository::MessageRowsEvent> events;
    Subscription watching =
        repository->watchMessageAttachmentRows(QStringLiteral("m1"), {"s1", "s2"})
            .listen([&](const auto& event) { events.push_back(event); });
    ASSERT_TRUE(testkit::waitUntil([&] { return !events.empty(); }));
    ASSERT_TRUE(events.back().has_value());
    // "mine" uploads, so it stands for s1 in both lists.
    EXPECT_EQ(idsOf(events.back()->messageRows), QStringList{"mine"});
    EXPECT_EQ(idsOf(events.back()->serverIdRows), (QStringList{"mine", "s2"}));
}

TEST_F(AttachmentsRepositoryTest, OpenGraphRequestsAreSharedWhileInFlightAndFailuresAreNotKept)
{
    auto repository = makeRepository();
    const QString link = QStringLiteral("https://example.com/shared");
    const QString path = QStringLiteral("/v3/opengraph/info");
    standIn->knowPreview(link, {{"og:title", "Shared"}});
    AttachmentData linkRow{
        .attachmentId = QStringLiteral("l1"), .type = AttachmentType::link, .link = link};
    ASSERT_FALSE(run(local->upsert(linkRow, false)));

    auto first = repository->getOpenGraphData(link, QStringLiteral("l1"));
    auto second = repository->getOpenGraphData(link);
    auto a = run(std::move(first));
    auto b = run(std::move(second));
    ASSERT_TRUE(a.has_value() && b.has_value());
    EXPECT_EQ(a->title, QStringLiteral("Shared"));
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(standIn->requestCount(path), 1);
    EXPECT_EQ(stored(QStringLiteral("l1"))->linkInfo, *a);

    // Kept in memory: no second request.
    EXPECT_TRUE(run(repository->getOpenGraphData(link)).has_value());
    EXPECT_EQ(standIn->requestCount(path), 1);

    // A row with a titled preview answers for itself, and nothing is written.
    const AttachmentLinkInfo own{.title = QStringLiteral("Own"), .link = QStringLiteral("x")};
    AttachmentData titled{.attachmentId = QStringLiteral("l2"),
                          .type = AttachmentType::link,
                          .link = QStringLiteral("https://example.com/own"),
                          .linkInfo = own};
    ASSERT_FALSE(run(local->upsert(titled, false)));
    EXPECT_EQ(run(repository->getOpenGraphData(*titled.link, QStringLiteral("l2"))), own);
    EXPECT_EQ(stored(QStringLiteral("l2")), titled);

    const QString failing = QStringLiteral("https://example.com/failing");
    standIn->script("POST", path, {{"status", 500}});
    auto failed = run(repository->getOpenGraphData(failing));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().code, 500);
    EXPECT_TRUE(run(repository->getOpenGraphData(failing)).has_value());
    EXPECT_EQ(standIn->requestCount(path), 3);

    // Signing out forgets the previews kept in memory.
    run(repository->clear());
    EXPECT_TRUE(run(repository->getOpenGraphData(link)).has_value());
    EXPECT_EQ(standIn->requestCount(path), 4);
}

TEST_F(AttachmentsRepositoryTest, APreviewArrivingAfterSignOutIsNotStored)
{
    auto repository = makeRepository();
    const QString link = QStringLiteral("https://example.com/slow");
    standIn->knowPreview(link, {{"og:title", "Slow"}});
    standIn->script(
        "POST", QStringLiteral("/v3/opengraph/info"),
        {{"delayMs", 500}, {"status", 200}, {"body", {{"data", {{"og:title", "Slow"}}}}}});
    const AttachmentData linkRow{
        .attachmentId = QStringLiteral("l9"), .type = AttachmentType::link, .link = link};
    ASSERT_FALSE(run(local->upsert(linkRow, false)));

    // Begun before the sign-out; its answer comes after it.
    auto late = repository->getOpenGraphData(link, QStringLiteral("l9"));
    run(repository->clear());
    // The next account happens to have a row of the same id.
    ASSERT_FALSE(run(local->upsert(linkRow, false)));
    auto answered = run(std::move(late));
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(answered->title, QStringLiteral("Slow"));
    EXPECT_FALSE(stored(QStringLiteral("l9"))->linkInfo.has_value());
}

TEST_F(AttachmentsRepositoryTest, DownloadAddressesAreStoredOrTheFailureIs)
{
    auto repository = makeRepository();
    const QString path = QStringLiteral("/attachments/signedurl/srv-1");

    AttachmentData unsent = row(QStringLiteral("local-1"), std::nullopt, 1);
    unsent.downloadState = AttachmentDownloadStateV2::created;
    EXPECT_FALSE(run(repository->fetchPreSignedUrlToDownload(unsent)));
    EXPECT_FALSE(run(repository->fetchAndGetPreSignedUrl(unsent)).has_value());
    EXPECT_EQ(standIn->requests().size(), 0u);
    const auto skipped = stored(QStringLiteral("local-1"))->failedInfo;
    ASSERT_TRUE(skipped.has_value());
    EXPECT_EQ(skipped->failureDescription,
              QStringLiteral("Signed URL request skipped: the attachment has no server id yet"));
    EXPECT_EQ(skipped->retryCount, 1);

    AttachmentData received = row(QStringLiteral("srv-1"), QStringLiteral("srv-1"), 1);
    received.downloadState = AttachmentDownloadStateV2::created;
    standIn->knowAttachment(QStringLiteral("srv-1"));
    standIn->script("GET", path, {{"status", 500}, {"body", "down"}});
    EXPECT_FALSE(run(repository->fetchPreSignedUrlToDownload(received)));
    const auto failure = stored(QStringLiteral("srv-1"))->failedInfo;
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->downloadFailedReason,
              AttachmentDownloadFailedReason::failedOnFetchPreSignedUrl);
    EXPECT_EQ(failure->retryCount, 1);
    EXPECT_TRUE(failure->trackAnalytics);
    EXPECT_TRUE(failure->failureDescription->startsWith(
        QStringLiteral("Signed URL request failed: HTTP 500")))
        << failure->failureDescription->toStdString();

    ASSERT_TRUE(run(repository->fetchPreSignedUrlToDownload(*stored(QStringLiteral("srv-1")))));
    const AttachmentData withUrl = *stored(QStringLiteral("srv-1"));
    ASSERT_TRUE(withUrl.signedInfo.has_value());
    EXPECT_TRUE(withUrl.signedInfo->signedUrl.contains(QStringLiteral("/files/download/srv-1?")));
    EXPECT_EQ(withUrl.signedInfo->signedUrlExpiresAt, clock.epochMilliseconds() + 3'600'000);
    EXPECT_EQ(run(repository->fetchAndGetPreSignedUrl(withUrl)), withUrl.signedInfo->signedUrl);

    // A refusal of the open breaker, or no network, uses up no attempt.
    struct Row
    {
        const char* name;
        OndrelError error;
        int retryCount;
    };
    const std::vector<Row> rows{
        {"open breaker",
         OndrelError{.message = QStringLiteral("Api error."),
                     .type = OndrelErrorType::apiError,
                     .cause = CircuitBreakerOpenException::make()},
         4},
        {"no internet", OndrelError::offline(), 4},
        {"a 503", OndrelError{.type = OndrelErrorType::apiError, .code = 503}, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto failing = std::make_shared<FailingRemote>(r.error);
        auto offline = makeRepository(failing);
        AttachmentData counted = received;
        counted.attachmentId = QStringLiteral("srv-2");
        counted.failedInfo = AttachmentFailedInfo{.retryCount = 4};
        EXPECT_FALSE(run(offline->fetchPreSignedUrlToDownload(counted)));
        EXPECT_EQ(failing->calls, 1);
        EXPECT_EQ(stored(QStringLiteral("srv-2"))->failedInfo->retryCount, r.retryCount);
    }
}

TEST_F(AttachmentsRepositoryTest, UploadAddressesAreStoredWithTheirKey)
{
    auto repository = makeRepository();
    AttachmentData noType = fileAttachment(QStringLiteral("a.bin"));
    noType.fileInfo->mimeType.reset();
    EXPECT_FALSE(run(repository->fetchPreSignedUrlToUpload(noType)).has_value());
    EXPECT_EQ(standIn->requests().size(), 0u);

    AttachmentData picture = fileAttachment(QStringLiteral("p.png"));
    ASSERT_FALSE(run(local->upsert(picture)));
    auto info = run(repository->fetchPreSignedUrlToUpload(picture));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->signedUrlExpiresAt, clock.epochMilliseconds() + 3'600'000);
    EXPECT_EQ(standIn->requests().back()["body"],
              R"({"files":[{"filename":"p.png","mimetype":"image/png",)"
              R"("idempotency_key":"key-new"}]})");
    const AttachmentData after = *stored(QStringLiteral("p.png"));
    EXPECT_EQ(after.signedInfo, info);
    EXPECT_EQ(after.idempotencyKey, QStringLiteral("key-new"));
}

TEST_F(AttachmentsRepositoryTest, ServerLinksClaimOnlyRowsTheyMayClaim)
{
    auto repository = makeRepository();
    AttachmentData pending{.attachmentId = QStringLiteral("local-link"),
                           .messageId = QStringLiteral("m1"),
                           .conversationId = QStringLiteral("c1"),
                           .type = AttachmentType::link,
                           .link = QStringLiteral("https://example.com/a"),
                           .createdAt = 10,
                           .uploadState = AttachmentUploadStateV2::queued};
    AttachmentData taken = pending;
    taken.attachmentId = QStringLiteral("taken");
    taken.serverId = QStringLiteral("other-server-id");
    taken.link = QStringLiteral("https://example.com/b");
    ASSERT_FALSE(run(local->bulkUpsert({pending, taken}, false)));
    standIn->script("POST", QStringLiteral("/v3/opengraph/info"), {{"status", 500}}, 5);

    const DateTime created = *DateTime::utc(2024, 5, 1, 10);
    const QList<Attachment> fromService{
        Attachment{.link = QStringLiteral("https://example.com/a"),
                   .guid = QStringLiteral("g1"),
                   .type = AttachmentType::link,
                   .createdAt = created,
                   .clientId = QStringLiteral("local-link")},
        Attachment{.link = QStringLiteral("https://sub.example.com/b"),
                   .guid = QStringLiteral("g2"),
                   .type = AttachmentType::link,
                   .clientId = QStringLiteral("taken")},
        Attachment{.guid = QStringLiteral("g3"), .type = AttachmentType::file},
    };
    ASSERT_FALSE(run(repository->fetchAndSaveLinksData(fromService, AttachmentBelongs::message)));

    const AttachmentData claimed = *stored(QStringLiteral("local-link"));
    EXPECT_EQ(claimed.serverId, QStringLiteral("g1"));
    EXPECT_EQ(claimed.conversationId, QStringLiteral("c1"));
    EXPECT_EQ(claimed.messageId, QStringLiteral("m1"));
    EXPECT_EQ(claimed.uploadState, AttachmentUploadStateV2::queued);
    EXPECT_EQ(claimed.createdAt, created.millisecondsSinceEpoch());
    // The preview could not be had: the host stands in for it.
    EXPECT_EQ(claimed.linkInfo,
              (AttachmentLinkInfo{.description = QStringLiteral("example.com"),
                                  .siteName = QStringLiteral("example.com"),
                                  .link = QStringLiteral("https://example.com/a")}));

    EXPECT_EQ(stored(QStringLiteral("taken"))->serverId, QStringLiteral("other-server-id"));
    const auto separate = stored(QStringLiteral("g2"));
    ASSERT_TRUE(separate.has_value());
    EXPECT_EQ(separate->serverId, QStringLiteral("g2"));
    EXPECT_EQ(separate->idempotencyKey, QStringLiteral("taken"));
    EXPECT_EQ(separate->createdAt, clock.epochMilliseconds());
    EXPECT_FALSE(stored(QStringLiteral("g3")).has_value());

    // A link whose preview cannot be had is still stored as a completed link.
    AttachmentData download{.attachmentId = QStringLiteral("dl"),
                            .type = AttachmentType::link,
                            .link = QStringLiteral("https://example.com/c"),
                            .downloadState = AttachmentDownloadStateV2::created};
    ASSERT_FALSE(run(repository->fetchAndSaveLinkAttachment(download)));
    const AttachmentData saved = *stored(QStringLiteral("dl"));
    EXPECT_EQ(saved.downloadState, AttachmentDownloadStateV2::completed);
    EXPECT_EQ(saved.linkInfo->title, QString());
    EXPECT_EQ(saved.linkInfo->favIcon, QString());
}

TEST_F(AttachmentsRepositoryTest, NoServerIdLeadsOutOfTheAttachmentsFolder)
{
    // Downloads of earlier versions stored under the bare id.
    const QString internal = internalFolder();
    ASSERT_TRUE(QDir().mkpath(internal));
    AttachmentData old = row(QStringLiteral("srv9"), QStringLiteral("srv9"), 1);
    old.displayName = QStringLiteral("notes.pdf");
    old.downloadState = AttachmentDownloadStateV2::completed;
    old.fileInfo = AttachmentFileInfo{.filePath = internal + QStringLiteral("/srv9")};
    AttachmentData upload = row(QStringLiteral("up1"), std::nullopt, 1, true);
    upload.displayName = QStringLiteral("u.pdf");
    AttachmentData unfinished = old;
    unfinished.attachmentId = QStringLiteral("half");
    unfinished.downloadState = AttachmentDownloadStateV2::downloading;
    ASSERT_FALSE(run(local->bulkUpsert({old, upload, unfinished}, false)));
    for (const char* name : {"srv9", "up1", "half"}) {
        touch(internal + QLatin1Char('/') + QString::fromLatin1(name));
    }

    auto repository = makeRepository();
    EXPECT_EQ(repository->appInternalFolder(), internal);
    EXPECT_EQ(QDir(internal).entryList(QDir::Files, QDir::Name),
              (QStringList{"half", "srv9.pdf", "up1"}));
    EXPECT_EQ(stored(QStringLiteral("srv9"))->fileInfo->filePath,
              internal + QStringLiteral("/srv9.pdf"));
    EXPECT_EQ(run(repository->readPathFromDevice(QStringLiteral("srv9.pdf"))),
              internal + QStringLiteral("/srv9.pdf"));
    EXPECT_FALSE(run(repository->readPathFromDevice(QStringLiteral("gone.pdf"))).has_value());
    EXPECT_EQ(run(repository->getAttachmentsCacheSize()), 3);

    // A server id that climbs out: its file name stays inside, the raw name finds nothing even
    // when a file waits outside.
    const QString hostile = QStringLiteral("../../x.pdf");
    touch(QDir::cleanPath(internal + QLatin1Char('/') + hostile));
    EXPECT_FALSE(run(repository->readPathFromDevice(hostile)).has_value());
    AttachmentData climbing = row(hostile, hostile, 1);
    const QString name = climbing.cacheFileName();
    EXPECT_TRUE(isInsideFolder(internal, internal + QLatin1Char('/') + name)) << name.toStdString();
    touch(internal + QLatin1Char('/') + name);
    EXPECT_EQ(run(repository->readPathFromDevice(name)), internal + QLatin1Char('/') + name);

    ASSERT_FALSE(run(repository->clearAttachmentsCache()));
    EXPECT_TRUE(QDir(internal).exists());
    EXPECT_TRUE(QDir(internal).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(QDir::cleanPath(internal + QLatin1Char('/') + hostile)));
}

TEST_F(AttachmentsRepositoryTest, RemoveAndClearTakeThePreviewsAlong)
{
    QStringList previewCalls;
    auto repository =
        AttachmentsRepositoryImpl::create({.local = local,
                                           .remote = remote,
                                           .deletePreviews = [&](QString id) -> QCoro::Task<void> {
                                               previewCalls.append(QStringLiteral("delete ") + id);
                                               co_return;
                                           },
                                           .clearPreviews = [&]() -> QCoro::Task<void> {
                                               previewCalls.append(QStringLiteral("clear"));
                                               co_return;
                                           }},
                                          clock);
    run(repository->ready());
    EXPECT_FALSE(repository->appInternalFolder().has_value());
    EXPECT_FALSE(run(repository->readPathFromDevice(QStringLiteral("a.pdf"))).has_value());
    EXPECT_TRUE(run(repository->clearAttachmentsCache()).has_value());

    ASSERT_FALSE(run(local->bulkUpsert(
        {fileAttachment(QStringLiteral("a")), fileAttachment(QStringLiteral("b"))}, false)));
    ASSERT_FALSE(run(repository->remove(QStringLiteral("a"))));
    EXPECT_FALSE(stored(QStringLiteral("a")).has_value());
    ASSERT_FALSE(run(repository->clearAttachments()));
    EXPECT_FALSE(stored(QStringLiteral("b")).has_value());
    EXPECT_EQ(previewCalls, (QStringList{"delete a", "clear"}));
}

} // namespace
