#include "data/attachments/attachments_test_fixture.h"
#include "data/attachments/local_attachment_data_source_v2_impl.h"
#include "data/core/data_core_test_fixture.h"
#include "data/core/drift_stores_cleanup.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "utils/analytics.h"

#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::testing;
using ondrel::sqlite::testing::RawConnection;
using ondrel::sqlite::testing::run;
using ondrel::sqlite::testing::WorkerGate;
using Source = LocalAttachmentDataSourceV2Impl;

namespace {

class LocalAttachmentDataSourceTest : public AttachmentsDbTest
{
protected:
    LocalAttachmentDataSourceTest()
        : cleanup(std::make_shared<DriftStoresCleanup>(
              [this]() -> QCoro::Task<Result<QString>> { return folderOf(folder.path()); }, clock))
    {}

    static QCoro::Task<Result<QString>> folderOf(QString path) { co_return path; }

    void SetUp() override
    {
        db = cleanup->trackDriftStore(openDb(), QStringLiteral("ondrel_attachments_db"));
    }

    std::shared_ptr<Source> makeSource(docstore::DocumentDatabase legacy = {})
    {
        return Source::create({.database = db,
                               .analytics = analytics,
                               .legacyDatabase = std::move(legacy),
                               .storesCleanup = cleanup});
    }

    std::shared_ptr<Source> source()
    {
        if (!m_source) {
            m_source = makeSource();
        }
        return m_source;
    }

    std::optional<AttachmentData> stored(const QString& id)
    {
        auto read = run(source()->read(id));
        EXPECT_TRUE(read.has_value());
        return read ? *read : std::nullopt;
    }

    // Runs the loop until `done` holds (the database answers on its worker thread).
    static bool until(const std::function<bool()>& done) { return testkit::waitUntil(done); }
    // Lets every pass that is due run to its end.
    void quiet() { sqlite::testing::settle(db, 6); }

    template <typename T> struct Collected
    {
        std::vector<T> events;
        Subscription subscription;
    };
    template <typename T> std::shared_ptr<Collected<T>> collect(Stream<T> stream)
    {
        auto collected = std::make_shared<Collected<T>>();
        collected->subscription = stream.listen(
            [raw = collected.get()](const T& event) { raw->events.push_back(event); });
        return collected;
    }

    static QStringList idsOf(const Source::ListEvent& event)
    {
        QStringList found;
        for (const auto& attachment : event.value_or(QList<AttachmentData>())) {
            found.append(attachment.attachmentId);
        }
        return found;
    }

    std::shared_ptr<DriftStoresCleanup> cleanup;
    std::shared_ptr<sqlite::Database> db;
    std::shared_ptr<telemetry::RecordingAnalyticsClient> client =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(client);
    RecordedLogs logs;

private:
    std::shared_ptr<Source> m_source;
};

AttachmentData downloadRow(const QString& id, AttachmentDownloadStateV2 state)
{
    AttachmentData a = fileAttachment(id);
    a.uploadState.reset();
    a.downloadState = state;
    a.serverId = id;
    return a;
}

TEST_F(LocalAttachmentDataSourceTest, theMergeRulesKeepWhatAStaleWriterWouldUndo)
{
    const AttachmentFailedInfo s3Failure{
        .uploadFailedReason = AttachmentUploadFailedReason::failedOnS3Upload, .retryCount = 2};
    const AttachmentProgressInfo halfway{.progress = 0.5, .startedAt = 9};
    struct Case
    {
        const char* what;
        std::function<void(AttachmentData&)> stored;   // changes to the stored file row
        std::function<void(AttachmentData&)> incoming; // changes to the incoming copy
        bool validate;
        std::function<void(const std::optional<AttachmentData>&)> check;
    };
    const std::vector<Case> cases = {
        {"uploading over uploaded keeps uploaded",
         [](AttachmentData& a) { a.uploadState = AttachmentUploadStateV2::uploaded; },
         [](AttachmentData& a) { a.uploadState = AttachmentUploadStateV2::uploading; }, true,
         [](const auto& r) { EXPECT_EQ(r->uploadState, AttachmentUploadStateV2::uploaded); }},
        {"a new failure is written with its lower state",
         [](AttachmentData& a) { a.uploadState = AttachmentUploadStateV2::uploaded; },
         [&](AttachmentData& a) {
             a.uploadState = AttachmentUploadStateV2::uploading;
             a.failedInfo = s3Failure;
         },
         true,
         [&](const auto& r) {
             EXPECT_EQ(r->uploadState, AttachmentUploadStateV2::uploading);
             EXPECT_EQ(r->failedInfo, s3Failure);
         }},
        {"no upload state keeps the stored one and its progress",
         [&](AttachmentData& a) {
             a.uploadState = AttachmentUploadStateV2::compressing;
             a.progressInfo = halfway;
         },
         [](AttachmentData& a) { a.uploadState.reset(); }, true,
         [&](const auto& r) {
             EXPECT_EQ(r->uploadState, AttachmentUploadStateV2::compressing);
             EXPECT_EQ(r->progressInfo, halfway);
         }},
        {"created over downloading keeps downloading",
         [](AttachmentData& a) {
             a = downloadRow(a.attachmentId, AttachmentDownloadStateV2::downloading);
         },
         [](AttachmentData& a) {
             a = downloadRow(a.attachmentId, AttachmentDownloadStateV2::created);
         },
         true,
         [](const auto& r) {
             EXPECT_EQ(r->downloadState, AttachmentDownloadStateV2::downloading);
         }},
        {"dismissed over downloading keeps downloading",
         [](AttachmentData& a) {
             a = downloadRow(a.attachmentId, AttachmentDownloadStateV2::downloading);
         },
         [](AttachmentData& a) {
             a = downloadRow(a.attachmentId, AttachmentDownloadStateV2::dismissed);
         },
         true,
         [](const auto& r) {
             EXPECT_EQ(r->downloadState, AttachmentDownloadStateV2::downloading);
         }},
        {"without validation a lower state is written",
         [](AttachmentData& a) {
             a = downloadRow(a.attachmentId, AttachmentDownloadStateV2::downloading);
         },
         [](AttachmentData& a) {
             a = downloadRow(a.attachmentId, AttachmentDownloadStateV2::dismissed);
         },
         false,
         [](const auto& r) { EXPECT_EQ(r->downloadState, AttachmentDownloadStateV2::dismissed); }},
        {"a stored failure stays while both are uploading",
         [&](AttachmentData& a) {
             a.uploadState = AttachmentUploadStateV2::uploading;
             a.failedInfo = s3Failure;
         },
         [](AttachmentData& a) { a.uploadState = AttachmentUploadStateV2::uploading; }, true,
         [&](const auto& r) { EXPECT_EQ(r->failedInfo, s3Failure); }},
        {"a stored failure goes once the upload moved on",
         [&](AttachmentData& a) {
             a.uploadState = AttachmentUploadStateV2::uploading;
             a.failedInfo = s3Failure;
         },
         [](AttachmentData& a) { a.uploadState = AttachmentUploadStateV2::uploaded; }, true,
         [](const auto& r) {
             EXPECT_EQ(r->uploadState, AttachmentUploadStateV2::uploaded);
             EXPECT_FALSE(r->failedInfo);
         }},
        {"the path, sizes, message and signed URL are carried over",
         [](AttachmentData& a) {
             a.signedInfo = AttachmentSignedUrlInfo{.signedUrl = QStringLiteral("https://s3/x")};
             a.serverStatus = ServerAttachmentStatus::uploaded;
         },
         [](AttachmentData& a) {
             a.fileInfo = AttachmentFileInfo{.mimeType = QStringLiteral("image/png")};
             a.messageId.reset();
             a.uploadState = AttachmentUploadStateV2::moved;
             a.serverStatus = ServerAttachmentStatus::initializing;
         },
         true,
         [](const auto& r) {
             EXPECT_EQ(r->fileInfo->filePath, QStringLiteral("/tmp/a1"));
             EXPECT_EQ(r->fileInfo->width, 640.0);
             EXPECT_EQ(r->fileInfo->height, 480.0);
             EXPECT_EQ(r->messageId, QStringLiteral("m1"));
             EXPECT_EQ(r->signedInfo->signedUrl, QStringLiteral("https://s3/x"));
             EXPECT_EQ(r->serverStatus, ServerAttachmentStatus::uploaded);
             EXPECT_EQ(r->uploadState, AttachmentUploadStateV2::moved);
         }},
        {"a link keeps the stored preview size",
         [](AttachmentData& a) {
             a.type = AttachmentType::link;
             a.fileInfo.reset();
             a.previewInfo = AttachmentPreviewInfo{.width = 300.0, .height = 200.0};
         },
         [](AttachmentData& a) {
             a.type = AttachmentType::link;
             a.fileInfo.reset();
             a.previewInfo = AttachmentPreviewInfo{.status = AttachmentPreviewStatus::ready};
         },
         true,
         [](const auto& r) {
             EXPECT_EQ(r->previewInfo->status, AttachmentPreviewStatus::ready);
             EXPECT_EQ(r->previewInfo->width, 300.0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run(db->execute(QStringLiteral("DELETE FROM attachment_records")));
        AttachmentData base = fileAttachment(QStringLiteral("a1"));
        c.stored(base);
        write(db, base);
        AttachmentData incoming = fileAttachment(QStringLiteral("a1"));
        c.incoming(incoming);
        ASSERT_FALSE(run(source()->upsert(incoming, c.validate)));
        c.check(stored(QStringLiteral("a1")));
    }
}

TEST_F(LocalAttachmentDataSourceTest, whatTheRulesSkipIsNeitherWrittenNorCached)
{
    std::vector<sqlite::TableUpdates> heard;
    auto listening = db->tableUpdates().listen(
        [&heard](const sqlite::TableUpdates& updates) { heard.push_back(updates); });

    // A file of the service with no local path and nothing to transfer is not stored.
    AttachmentData remote = downloadRow(QStringLiteral("s1"), AttachmentDownloadStateV2::created);
    remote.downloadState.reset();
    remote.fileInfo->filePath.reset();
    ASSERT_FALSE(run(source()->upsert(remote)));
    EXPECT_FALSE(stored(QStringLiteral("s1")));
    remote.downloadState = AttachmentDownloadStateV2::created;
    ASSERT_FALSE(run(source()->upsert(remote)));
    EXPECT_TRUE(stored(QStringLiteral("s1")));

    AttachmentData a = fileAttachment(QStringLiteral("a1"));
    ASSERT_FALSE(run(source()->upsert(a)));
    quiet();
    const auto writes = heard.size();
    source()->clearPeekCache();
    for (bool validate : {true, false}) {
        ASSERT_FALSE(run(source()->upsert(a, validate)));
        ASSERT_FALSE(run(source()->bulkUpsert({a}, validate)));
    }
    ASSERT_FALSE(run(source()->bulkUpsert({})));
    quiet();
    EXPECT_EQ(heard.size(), writes); // nothing was written
    EXPECT_TRUE(source()->peekMediaSizes(QStringLiteral("m1")).isEmpty());

    // A bulk upsert writes what changed, in one transaction, and caches its sizes.
    AttachmentData b = fileAttachment(QStringLiteral("b1"));
    a.uploadState = AttachmentUploadStateV2::moved;
    ASSERT_FALSE(run(source()->bulkUpsert({a, b})));
    EXPECT_EQ(stored(QStringLiteral("a1"))->uploadState, AttachmentUploadStateV2::moved);
    EXPECT_EQ(source()->peekMediaSizes(QStringLiteral("m1")).size(), 2);
}

TEST_F(LocalAttachmentDataSourceTest, anOperationWaitsForTheLegacyMove)
{
    auto opened = run(docstore::DocumentDatabase::open(folder.file(QStringLiteral("legacy.db"))));
    ASSERT_TRUE(opened.has_value());
    nlohmann::ordered_json record =
        LocalAttachmentsMapper::toStorageMap(fileAttachment(QStringLiteral("ignored")));
    ASSERT_FALSE(run(opened->put(AttachmentsLegacyStoreMigration::legacyStoreName(),
                                 QStringLiteral("old"), record)));
    auto migrating = makeSource(*opened);
    // Issued at once: it only runs once the record was moved.
    auto read = run(migrating->read(QStringLiteral("old")));
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->has_value());
    run(opened->close());
}

TEST_F(LocalAttachmentDataSourceTest, theStoreOpensWhenTheMoveAndTheCollapseFail)
{
    write(db, downloadRow(QStringLiteral("orphan"), AttachmentDownloadStateV2::created));
    run(db->execute(QStringLiteral("UPDATE attachment_records SET server_id = NULL")));
    {
        RawConnection raw(dbPath());
        ASSERT_EQ(raw.exec("CREATE TRIGGER refuse_insert BEFORE INSERT ON attachment_records "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                           "CREATE TRIGGER refuse_delete BEFORE DELETE ON attachment_records "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
                  0);
    }
    auto opened = run(docstore::DocumentDatabase::open(folder.file(QStringLiteral("legacy.db"))));
    ASSERT_TRUE(opened.has_value());
    nlohmann::ordered_json record =
        LocalAttachmentsMapper::toStorageMap(fileAttachment(QStringLiteral("ignored")));
    ASSERT_FALSE(run(opened->put(AttachmentsLegacyStoreMigration::legacyStoreName(),
                                 QStringLiteral("old"), record)));
    auto failing = makeSource(*opened);
    auto read = run(failing->readByIds({QStringLiteral("orphan"), QStringLiteral("old")}));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(idsOf(*read), QStringList{QStringLiteral("orphan")}); // nothing was moved or deleted
    ASSERT_EQ(client->events().size(), 1);
    EXPECT_EQ(client->events()[0].name, QStringLiteral("Attachments Migration Failed"));
    run(opened->close());
}

TEST_F(LocalAttachmentDataSourceTest, rollbacksOnlyTouchStalledTransfers)
{
    AttachmentData uploading = fileAttachment(QStringLiteral("up"));
    uploading.uploadState = AttachmentUploadStateV2::uploading;
    uploading.progressInfo = AttachmentProgressInfo{.progress = 0.7};
    write(db, uploading);
    AttachmentData failed = fileAttachment(QStringLiteral("failed"));
    failed.uploadState = AttachmentUploadStateV2::uploading;
    failed.failedInfo =
        AttachmentFailedInfo{.uploadFailedReason = AttachmentUploadFailedReason::failedOnS3Upload};
    write(db, failed);
    write(db, downloadRow(QStringLiteral("down"), AttachmentDownloadStateV2::downloading));
    AttachmentData downFailed =
        downloadRow(QStringLiteral("downFailed"), AttachmentDownloadStateV2::downloading);
    downFailed.failedInfo = AttachmentFailedInfo{
        .downloadFailedReason = AttachmentDownloadFailedReason::failedOnConnection};
    write(db, downFailed);
    write(db, downloadRow(QStringLiteral("created"), AttachmentDownloadStateV2::created));

    EXPECT_EQ(run(source()->rollbackInterruptedUploadToCompressionFinished(QStringLiteral("up"))),
              true);
    const auto up = stored(QStringLiteral("up"));
    EXPECT_EQ(up->uploadState, AttachmentUploadStateV2::compressionFinished);
    EXPECT_EQ(up->failedInfo->retryCount, 1);
    EXPECT_TRUE(up->failedInfo->trackAnalytics);
    EXPECT_EQ(up->progressInfo, AttachmentProgressInfo{});
    for (const char* id : {"failed", "down", "nobody"}) {
        EXPECT_EQ(
            run(source()->rollbackInterruptedUploadToCompressionFinished(QString::fromUtf8(id))),
            false)
            << id;
    }
    EXPECT_EQ(stored(QStringLiteral("failed"))->uploadState, AttachmentUploadStateV2::uploading);

    EXPECT_EQ(run(source()->rollbackStalledDownloadToCreated(QStringLiteral("down"))), true);
    EXPECT_EQ(stored(QStringLiteral("down"))->downloadState, AttachmentDownloadStateV2::created);
    for (const char* id : {"downFailed", "created", "up"}) {
        EXPECT_EQ(run(source()->rollbackStalledDownloadToCreated(QString::fromUtf8(id))), false)
            << id;
    }
}

TEST_F(LocalAttachmentDataSourceTest, readsAndPendingQueriesFollowTheirConditions)
{
    AttachmentData uploading = fileAttachment(QStringLiteral("up"));
    uploading.uploadState = AttachmentUploadStateV2::uploading;
    uploading.idempotencyKey = QStringLiteral("k1");
    write(db, uploading);
    AttachmentData done = fileAttachment(QStringLiteral("done"));
    done.uploadState = AttachmentUploadStateV2::completed;
    write(db, done);
    AttachmentData unsendable = fileAttachment(QStringLiteral("gone"));
    unsendable.failedInfo = AttachmentFailedInfo{
        .uploadFailedReason = AttachmentUploadFailedReason::failedOnMissingFileAtEnqueue};
    write(db, unsendable);
    write(db, downloadRow(QStringLiteral("dl"), AttachmentDownloadStateV2::created));
    write(db, downloadRow(QStringLiteral("dismissed"), AttachmentDownloadStateV2::dismissed));
    AttachmentData link = fileAttachment(QStringLiteral("link"), QStringLiteral("m2"));
    link.type = AttachmentType::link;
    link.uploadState = AttachmentUploadStateV2::completed;
    write(db, link);

    EXPECT_EQ(idsOf(run(source()->readPendingFilesToUpload())), QStringList{QStringLiteral("up")});
    EXPECT_EQ(idsOf(run(source()->readPendingFilesToDownload())),
              QStringList{QStringLiteral("dl")});
    EXPECT_EQ(idsOf(run(source()->readByServerIds({QStringLiteral("dismissed")}))),
              QStringList{QStringLiteral("dismissed")});
    EXPECT_EQ(idsOf(run(source()->readByIdempotencyKeys({QStringLiteral("k1")}))),
              QStringList{QStringLiteral("up")});
    EXPECT_EQ(idsOf(run(source()->readByMessageId(QStringLiteral("m2")))),
              QStringList{QStringLiteral("link")});
    EXPECT_TRUE(idsOf(run(source()->readByMessageId(QStringLiteral("none")))).isEmpty());
    const auto before = db->statementCount();
    EXPECT_TRUE(run(source()->readByServerIds({})).value().isEmpty());
    EXPECT_EQ(db->statementCount(), before); // an empty list asks nothing

    auto uploads = collect(source()->watchPendingFilesToUpload());
    auto downloads = collect(source()->watchPendingFilesToDownload());
    auto links = collect(source()->watchPendingLinksToUpload());
    ASSERT_TRUE(until([&] {
        return !uploads->events.empty() && !downloads->events.empty() && !links->events.empty();
    }));
    EXPECT_EQ(idsOf(uploads->events.back()), QStringList{QStringLiteral("up")});
    EXPECT_EQ(idsOf(downloads->events.back()), QStringList{QStringLiteral("dl")});
    EXPECT_EQ(idsOf(links->events.back()), QStringList{QStringLiteral("link")});

    // A change outside a watch's rows re-reads it but delivers nothing new.
    ASSERT_FALSE(run(source()->upsert(
        downloadRow(QStringLiteral("dl"), AttachmentDownloadStateV2::downloading))));
    ASSERT_TRUE(until([&] { return downloads->events.size() == 2; }));
    quiet();
    EXPECT_EQ(uploads->events.size(), 1u);
    EXPECT_EQ(links->events.size(), 1u);
}

TEST_F(LocalAttachmentDataSourceTest, aRowWatchAnswersNoneThenTheRowThenOnlyChanges)
{
    auto watched = collect(source()->watch(QStringLiteral("a1")));
    ASSERT_TRUE(until([&] { return watched->events.size() == 1; }));
    ASSERT_TRUE(watched->events[0].has_value());
    EXPECT_FALSE(watched->events[0]->has_value());

    AttachmentData a = fileAttachment(QStringLiteral("a1"));
    ASSERT_FALSE(run(source()->upsert(a)));
    ASSERT_TRUE(until([&] { return watched->events.size() == 2; }));
    EXPECT_EQ(*watched->events[1].value(), a);
    ASSERT_FALSE(run(source()->upsert(a, false)));
    write(db, a); // the same values written again
    quiet();
    EXPECT_EQ(watched->events.size(), 2u);
}

TEST_F(LocalAttachmentDataSourceTest, listWatchesOfOneSetShareOneEntryAndOneQuery)
{
    write(db, fileAttachment(QStringLiteral("a")));
    write(db, fileAttachment(QStringLiteral("b")));
    auto src = source();
    run(src->read(QStringLiteral("a"))); // past the migration
    const auto before = db->statementCount();
    auto first =
        collect(src->watchByIds({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("a")}));
    auto second = collect(src->watchByIds({QStringLiteral("a"), QStringLiteral("b")}));
    auto empty = collect(src->watchByIds({}));
    ASSERT_TRUE(until([&] {
        return first->events.size() == 1 && second->events.size() == 1 && empty->events.size() == 1;
    }));
    const AttachmentMatch match = AttachmentMatch::of({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(src->matchWatchers(match), 2);
    EXPECT_EQ(src->listWatchPasses(), 1u);
    EXPECT_EQ(db->statementCount() - before, 1u);
    EXPECT_EQ(idsOf(first->events[0]), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(second->events[0].value(), first->events[0].value());
    EXPECT_TRUE(idsOf(empty->events[0]).isEmpty());

    // An unrelated row: one more pass, nothing delivered.
    write(db, fileAttachment(QStringLiteral("z"), QStringLiteral("m9")));
    ASSERT_TRUE(until([&] { return src->listWatchPasses() == 2; }));
    quiet();
    EXPECT_EQ(first->events.size(), 1u);
    EXPECT_EQ(second->events.size(), 1u);

    first->subscription.cancel();
    EXPECT_EQ(src->matchWatchers(match), 1);
    second->subscription.cancel();
    EXPECT_EQ(src->matchWatchers(match), 0);
}

TEST_F(LocalAttachmentDataSourceTest, messageAndServerIdWatchesMatchTheirRows)
{
    write(db, fileAttachment(QStringLiteral("a"), QStringLiteral("m1")));
    AttachmentData other = fileAttachment(QStringLiteral("b"), QStringLiteral("m2"));
    other.serverId = QStringLiteral("s2");
    write(db, other);
    auto message = collect(source()->watchForMessage(QStringLiteral("m1"), {QStringLiteral("s2")}));
    auto server = collect(source()->watchByServerIds({QStringLiteral("s2")}));
    ASSERT_TRUE(until([&] { return message->events.size() == 1 && server->events.size() == 1; }));
    EXPECT_EQ(idsOf(message->events[0]), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(idsOf(server->events[0]), QStringList{QStringLiteral("b")});

    // A row that cannot be read is left out with a logged error; the rest still arrives.
    run(db->execute(
        QStringLiteral("UPDATE attachment_records SET file_info_json = '[1]' WHERE id = 'b'"), {},
        sqlite::writesTo(attachmentRecordsTableName())));
    ASSERT_TRUE(until([&] { return message->events.size() == 2; }));
    EXPECT_EQ(idsOf(message->events[1]), QStringList{QStringLiteral("a")});
    EXPECT_FALSE(logs.containing(QStringLiteral("Skipping an attachment row")).empty());
}

class LargeWatchTest : public LocalAttachmentDataSourceTest
{
protected:
    // "a" and 500 more ids: 501 values, so the pass reads them in two statements.
    static QStringList manyIds()
    {
        QStringList ids{QStringLiteral("a")};
        for (int i = 0; i < 500; ++i) {
            ids.append(QStringLiteral("id%1").arg(i, 3, 10, QLatin1Char('0')));
        }
        return ids;
    }
};

TEST_F(LargeWatchTest, manyIdsTakeTwoStatementsAndComeSortedById)
{
    write(db, fileAttachment(QStringLiteral("id499")));
    write(db, fileAttachment(QStringLiteral("a")));
    auto src = source();
    run(src->read(QStringLiteral("a")));
    const auto before = db->statementCount();
    auto watched = collect(src->watchByIds(manyIds()));
    ASSERT_TRUE(until([&] { return watched->events.size() == 1; }));
    EXPECT_EQ(db->statementCount() - before, 2u);
    EXPECT_EQ(idsOf(watched->events[0]),
              (QStringList{QStringLiteral("a"), QStringLiteral("id499")}));
}

TEST_F(LargeWatchTest, aReadInFlightAcrossAWriteDoesNotRestoreTheOldSize)
{
    struct Case
    {
        const char* what;
        bool remove;
    };
    for (const Case& c : {Case{"a new size", false}, Case{"a removal", true}}) {
        SCOPED_TRACE(c.what);
        run(db->execute(QStringLiteral("DELETE FROM attachment_records")));
        write(db, fileAttachment(QStringLiteral("a"))); // 640 x 480, not cached yet
        auto src = makeSource();
        run(src->read(QStringLiteral("nobody")));
        ASSERT_TRUE(src->peekMediaSizes(QStringLiteral("m1")).isEmpty());

        auto gate = std::make_unique<WorkerGate>(db);
        auto watched = collect(src->watchByIds(manyIds()));
        testkit::drainEvents(); // the pass queued its first statement behind the gate
        AttachmentData resized = fileAttachment(QStringLiteral("a"));
        resized.fileInfo->width = 1280.0;
        resized.fileInfo->height = 720.0;
        auto writing = c.remove ? src->remove(QStringLiteral("a")) : src->upsert(resized);
        gate->release();
        ASSERT_FALSE(run(std::move(writing)));
        ASSERT_TRUE(until([&] { return !watched->events.empty(); }));
        quiet();

        const auto sizes = src->peekMediaSizes(QStringLiteral("m1"));
        if (c.remove) {
            EXPECT_TRUE(sizes.isEmpty());
        } else {
            ASSERT_EQ(sizes.size(), 1);
            EXPECT_EQ(sizes[0].width, 1280.0);
        }
        watched->subscription.cancel();
    }
}

TEST_F(LocalAttachmentDataSourceTest, theMediaSizeCacheIsFilledByReadsAndReplacedByWrites)
{
    AttachmentData zeroWidth = fileAttachment(QStringLiteral("zero"));
    zeroWidth.fileInfo->width = 0.0;
    write(db, zeroWidth);
    AttachmentData noMessage = fileAttachment(QStringLiteral("loose"));
    noMessage.messageId.reset();
    write(db, noMessage);
    write(db, fileAttachment(QStringLiteral("a")));
    AttachmentData otherConversation = fileAttachment(QStringLiteral("far"), QStringLiteral("m3"));
    otherConversation.conversationId = QStringLiteral("c9");
    write(db, otherConversation);

    ASSERT_FALSE(run(source()->primeMediaSizesByConversationId(QStringLiteral("c1"))));
    auto sizes = source()->peekMediaSizes(QStringLiteral("m1"));
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes[0], (AttachmentMediaSize{.attachmentId = QStringLiteral("a"),
                                             .messageId = QStringLiteral("m1"),
                                             .width = 640.0,
                                             .height = 480.0,
                                             .createdAt = 1000,
                                             .isLocalUpload = true}));
    EXPECT_EQ(source()->getPeekCacheSize(), 1);

    // A later read does not replace a cached size; a write does.
    run(db->execute(
        QStringLiteral("UPDATE attachment_records SET media_width = 10 WHERE id = 'a'")));
    run(source()->readByMessageId(QStringLiteral("m1")));
    EXPECT_EQ(source()->peekMediaSizes(QStringLiteral("m1"))[0].width, 640.0);
    AttachmentData wider = fileAttachment(QStringLiteral("a"));
    wider.fileInfo->width = 800.0;
    ASSERT_FALSE(run(source()->upsert(wider)));
    EXPECT_EQ(source()->peekMediaSizes(QStringLiteral("m1"))[0].width, 800.0);

    ASSERT_FALSE(run(source()->remove(QStringLiteral(""))));
    EXPECT_EQ(source()->getPeekCacheSize(), 1);
    ASSERT_FALSE(run(source()->remove(QStringLiteral("a"))));
    EXPECT_EQ(source()->getPeekCacheSize(), 0);
    EXPECT_FALSE(stored(QStringLiteral("a")));
}

TEST_F(LocalAttachmentDataSourceTest, clearEmptiesTheStoreTheCacheAndTheLegacyStore)
{
    auto opened = run(docstore::DocumentDatabase::open(folder.file(QStringLiteral("legacy.db"))));
    ASSERT_TRUE(opened.has_value());
    auto src = makeSource(*opened);
    ASSERT_FALSE(run(src->upsert(fileAttachment(QStringLiteral("a")))));
    EXPECT_GT(run(src->getStorageSizeInBytes()).value(), 100);
    ASSERT_FALSE(run(opened->put(AttachmentsLegacyStoreMigration::legacyStoreName(),
                                 QStringLiteral("late"), nlohmann::ordered_json::object())));
    ASSERT_FALSE(run(src->clear()));
    EXPECT_EQ(src->getPeekCacheSize(), 0);
    EXPECT_TRUE(run(src->readByIds({QStringLiteral("a")})).value().isEmpty());
    EXPECT_EQ(run(src->getStorageSizeInBytes()).value(), 2); // "[]"
    EXPECT_TRUE(
        run(opened->keys(AttachmentsLegacyStoreMigration::legacyStoreName())).value().isEmpty());
    run(opened->close());
}

} // namespace
