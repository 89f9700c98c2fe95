#pragma once

#include "data/attachments/attachment_match.h"
#include "data/attachments/attachment_record_mapper.h"
#include "data/attachments/attachments_legacy_store_migration.h"
#include "domain/attachments/local_attachment_data_source.h"
#include "domain/core/result.h"
#include "platform/async/completer.h"
#include "platform/async/stream.h"
#include "platform/sqlite/drift_peek_fill_guard.h"
#include "platform/sqlite/drift_watch_by_id_registry.h"

#include <QList>
#include <map>
#include <memory>

namespace ondrel {

class Analytics;
class DriftStoresCleanup;

// The one local store of attachments over `attachment_records`: merge-upserts, rollbacks, reads,
// shared row and list watches, pending-transfer queries and the in-memory media-size cache that
// message cards read synchronously. Every operation first waits, once, for the move out of the
// legacy document store and the legacy key collapse; the store opens even when both fail. Event
// loop only; statements run on the database's worker.
class LocalAttachmentDataSourceV2Impl
    : public LocalAttachmentDataSource,
      public std::enable_shared_from_this<LocalAttachmentDataSourceV2Impl>
{
public:
    struct Deps
    {
        std::shared_ptr<sqlite::Database> database;
        // Null: migration outcomes are only logged.
        std::shared_ptr<Analytics> analytics;
        // The document-store database that holds the legacy store; a null handle: nothing to move.
        docstore::DocumentDatabase legacyDatabase;
        // Empties the store at `clear` (required for it).
        std::shared_ptr<DriftStoresCleanup> storesCleanup;
    };

    // Starts the legacy migration and then the key collapse at once.
    static std::shared_ptr<LocalAttachmentDataSourceV2Impl> create(Deps deps);

    // Writes the attachment unless the merge rules skip it. With `validate` false only a record
    // identical to the stored row is skipped (a writer that must move a row to a lower state).
    QCoro::Task<VoidResult> upsert(AttachmentData attachment, bool validate = true) override;
    // The same for a list, in one transaction.
    QCoro::Task<VoidResult> bulkUpsert(QList<AttachmentData> attachments,
                                       bool validate = true) override;
    // An upload in `uploading` without an upload failure goes back to `compressionFinished` with
    // one more retry and empty progress; answers whether it did.
    QCoro::Task<Result<bool>>
    rollbackInterruptedUploadToCompressionFinished(QString attachmentId) override;
    // A download in `downloading` without a download failure goes back to `created`.
    QCoro::Task<Result<bool>> rollbackStalledDownloadToCreated(QString attachmentId) override;
    QCoro::Task<VoidResult> remove(QString attachmentId) override;
    // Empties the store, the media-size cache and the legacy store.
    QCoro::Task<VoidResult> clear() override;

    QCoro::Task<Result<std::optional<AttachmentData>>> read(QString attachmentId) override;
    QCoro::Task<Result<QList<AttachmentData>>> readByIds(QStringList ids) override;
    QCoro::Task<Result<QList<AttachmentData>>> readByServerIds(QStringList serverIds) override;
    QCoro::Task<Result<QList<AttachmentData>>> readByIdempotencyKeys(QStringList keys) override;
    QCoro::Task<Result<QList<AttachmentData>>> readByMessageId(QString messageId) override;
    // Unfinished uploads that are not unsendable.
    QCoro::Task<Result<QList<AttachmentData>>> readPendingFilesToUpload() override;
    // Downloads neither completed nor dismissed.
    QCoro::Task<Result<QList<AttachmentData>>> readPendingFilesToDownload() override;

    // The row's attachment, none while there is no row; then each real change.
    Stream<RowEvent> watch(QString attachmentId) override;
    Stream<ListEvent> watchByIds(QStringList ids) override;
    Stream<ListEvent> watchForMessage(QString messageId, QStringList serverIds) override;
    Stream<ListEvent> watchByServerIds(QStringList serverIds) override;
    Stream<ListEvent> watchPendingFilesToDownload() override;
    Stream<ListEvent> watchPendingFilesToUpload() override;
    // Every link row, whatever its states.
    Stream<ListEvent> watchPendingLinksToUpload() override;

    // The encoded size of every row; 0 after a clear that dropped the file.
    QCoro::Task<Result<qint64>> getStorageSizeInBytes() override;
    // Fills the media-size cache with the sizes of the conversation's rows.
    QCoro::Task<VoidResult> primeMediaSizesByConversationId(QString conversationId) override;
    // A copy of the message's cached media sizes (empty when none).
    QList<AttachmentMediaSize> peekMediaSizes(const QString& messageId) const override;
    int getPeekCacheSize() const override;
    void clearPeekCache() override { m_mediaSizes.clear(); }

    // Listeners of the list watch of `match` (0 when it is not watched).
    int matchWatchers(const AttachmentMatch& match) const;
    // Passes run by the list watch registry (0 before the first list watch).
    quint64 listWatchPasses() const { return m_listRegistry ? m_listRegistry->passCount() : 0; }

    // The size a row gives the cache: a message id and both sizes above zero.
    static std::optional<AttachmentMediaSize> mediaSizeFromRow(const AttachmentRecord& row);

private:
    using RowRegistry = sqlite::DriftWatchByIdRegistry<AttachmentRecord, AttachmentData>;
    using ListRegistry =
        sqlite::DriftWatchByIdRegistry<QList<AttachmentRecord>, QList<AttachmentData>>;

    explicit LocalAttachmentDataSourceV2Impl(Deps deps);

    static QCoro::Task<void> prepare(std::shared_ptr<AttachmentsLegacyStoreMigration> migration,
                                     std::shared_ptr<sqlite::Database> database,
                                     Completer<void> ready);
    QCoro::Task<void> afterMigration();
    template <typename T> Stream<T> streamAfterMigration(std::function<Stream<T>()> factory);

    QCoro::Task<Result<QList<AttachmentData>>>
    readWhere(QString condition, std::vector<sqlite::SqlValue> params, bool skip = false);
    QCoro::Task<sqlite::SqlResult<QList<AttachmentRecord>>>
    selectOrdered(QString condition, std::vector<sqlite::SqlValue> params);
    QCoro::Task<Result<bool>> rollback(QString attachmentId, bool upload);
    Stream<ListEvent> watchMatch(AttachmentMatch match);
    Stream<ListEvent> watchQuery(QString condition);
    std::shared_ptr<RowRegistry> rowRegistry();
    std::shared_ptr<ListRegistry> listRegistry();
    QCoro::Task<sqlite::SqlResult<QHash<QString, QList<AttachmentRecord>>>>
    readRowsByMatch(QStringList keys);
    QCoro::Task<sqlite::SqlResult<QList<AttachmentRecord>>>
    readRowsMatchingAny(QStringList ids, QStringList messageIds, QStringList serverIds);

    void indexMediaSizes(const QList<AttachmentMediaSize>& sizes);
    void writeThroughMediaSizes(const QList<AttachmentData>& attachments);
    void fillMediaSizes(const QList<AttachmentMediaSize>& sizes);
    void rememberRows(const QList<AttachmentRecord>& rows);

    struct MatchEntry
    {
        AttachmentMatch match;
        int watchers = 0;
    };

    std::shared_ptr<sqlite::Database> m_db;
    std::shared_ptr<DriftStoresCleanup> m_cleanup;
    std::shared_ptr<AttachmentsLegacyStoreMigration> m_migration;
    std::shared_ptr<OndrelLogger> m_log;
    Completer<void> m_ready;
    bool m_migrated = false;
    bool m_storeFileDropped = false;
    std::map<QString, QList<AttachmentMediaSize>> m_mediaSizes;
    sqlite::DriftPeekFillGuard m_guard;
    std::shared_ptr<RowRegistry> m_rowRegistry;
    std::shared_ptr<ListRegistry> m_listRegistry;
    std::map<QString, MatchEntry> m_matches;
};

// The merge rules of a validated upsert: the attachment to write over `stored`, or none when the
// write is to be skipped.
std::optional<AttachmentData> validAttachmentOver(const AttachmentData& incoming,
                                                  const std::optional<AttachmentData>& stored);

} // namespace ondrel
