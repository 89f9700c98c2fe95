#pragma once

#include "domain/attachments/attachment_repository.h"
#include "domain/attachments/remote_attachment_data_source.h"
#include "platform/async/completer.h"

#include <QHash>
#include <functional>
#include <memory>

namespace ondrel {

class Clock;
class OndrelLogger;

// The one attachments repository over the local store and the remote source. Beside the reads
// and writes it passes on, it merges rows that describe one server attachment, keeps link
// previews in memory (one request per link at a time, failures not kept), turns the service's
// link attachments into rows, stores signed addresses and the failure of a download address, and
// owns the app's attachments folder: made at start, where extensionless downloads of earlier
// versions get their names, and from which no file name leads out. Event loop only.
class AttachmentsRepositoryImpl final
    : public AttachmentRepository,
      public std::enable_shared_from_this<AttachmentsRepositoryImpl>
{
public:
    struct Deps
    {
        std::shared_ptr<LocalAttachmentDataSource> local;
        std::shared_ptr<RemoteAttachmentDataSource> remote;
        // The application-support folder: the attachments folder "ond_original_files" is made in
        // it at start. Empty: there is no attachments folder.
        QString applicationSupportFolder = {};
        // Removes the preview files of one attachment, and every preview file; null: there are
        // none to remove.
        std::function<QCoro::Task<void>(QString attachmentId)> deletePreviews = {};
        std::function<QCoro::Task<void>()> clearPreviews = {};
        // A new idempotency key; null: a random UUID.
        std::function<QString()> newKey = {};
    };

    // Starts making the attachments folder and repairing it; `ready` tells when that is done.
    static std::shared_ptr<AttachmentsRepositoryImpl> create(Deps deps, const Clock& clock);

    // Completes once the start-up (the folder, published to the row mappers, and the repair of
    // extensionless downloads) has run.
    QCoro::Task<void> ready();
    // The attachments folder, unset until the start-up made it.
    std::optional<QString> appInternalFolder() const { return m_folder; }

    QCoro::Task<VoidResult> upsert(AttachmentData attachment, bool validate = true) override;
    QCoro::Task<VoidResult> bulkUpsert(QList<AttachmentData> attachments,
                                       bool validate = true) override;
    QCoro::Task<Result<std::optional<AttachmentData>>> read(QString attachmentId) override;
    QCoro::Task<Result<QList<AttachmentData>>> readByIds(QStringList ids) override;
    QCoro::Task<Result<QList<AttachmentData>>> readByMessageId(QString messageId) override;
    QCoro::Task<Result<QList<AttachmentData>>> getPendingFilesToUpload() override;
    QCoro::Task<Result<QList<AttachmentData>>> getPendingFilesToDownload() override;
    Stream<RowEvent> watch(QString attachmentId) override;
    Stream<ListEvent> watchByIds(QStringList ids) override;
    Stream<ListEvent> watchPendingFilesToDownload() override;
    Stream<ListEvent> watchPendingFilesToUpload() override;
    Stream<ListEvent> watchPendingLinksToUpload() override;
    QCoro::Task<Result<bool>> rollbackStalledDownloadToCreated(QString attachmentId) override;
    QCoro::Task<VoidResult> primeMediaSizesByConversationId(QString conversationId) override;
    QList<AttachmentMediaSize> peekMediaSizes(const QString& messageId) const override;
    int getPeekCacheSize() const override;
    void clearPeekCache() override;

    QCoro::Task<Result<QList<AttachmentData>>> readByServerIds(QStringList serverIds) override;
    QCoro::Task<Result<QList<AttachmentData>>> readByIdempotencyKeys(QStringList keys) override;
    Stream<ListEvent> watchByServerIds(QStringList serverIds) override;
    Stream<MessageRowsEvent> watchMessageAttachmentRows(QString messageId,
                                                        QStringList serverIds) override;

    QCoro::Task<std::optional<QString>> readPathFromDevice(QString fileName) override;
    QCoro::Task<VoidResult> remove(QString attachmentId) override;
    QCoro::Task<VoidResult> clearAttachments() override;
    // `clearAttachments` for the sign-out walk, which only logs a failure; the link previews
    // kept in memory go too.
    QCoro::Task<void> clear() override;
    QCoro::Task<VoidResult> clearAttachmentsCache() override;
    QCoro::Task<qint64> getAttachmentsCacheSize() override;
    QCoro::Task<Result<qint64>> getLocalAttachmentsSize() override;

    QCoro::Task<std::optional<QString>> fetchAndGetPreSignedUrl(AttachmentData row) override;
    QCoro::Task<bool> fetchPreSignedUrlToDownload(AttachmentData row) override;
    QCoro::Task<std::optional<AttachmentSignedUrlInfo>>
    fetchPreSignedUrlToUpload(AttachmentData row) override;
    QCoro::Task<Result<AttachmentLinkInfo>>
    getOpenGraphData(QString link, std::optional<QString> attachmentId = std::nullopt) override;
    QCoro::Task<VoidResult> fetchAndSaveLinksData(QList<Attachment> attachments,
                                                  AttachmentBelongs belongs) override;
    QCoro::Task<VoidResult> fetchAndSaveLinkAttachment(AttachmentData row) override;

    // Keeps the first row of each key in input order, unless a later row of the key beats it:
    // one with an upload state beats one without, then one with a local path, then the later
    // creation time. Rows without a key are all kept.
    static QList<AttachmentData>
    coalesceBy(const QList<AttachmentData>& rows,
               const std::function<std::optional<QString>(const AttachmentData&)>& key);
    static QList<AttachmentData> coalesceByServerId(const QList<AttachmentData>& rows);
    static QList<AttachmentData> coalesceByIdempotencyKey(const QList<AttachmentData>& rows);

    // The failure stored when a download address could not be had: one more attempt unless the
    // network was the cause.
    static AttachmentFailedInfo signedUrlFailure(const AttachmentData& row,
                                                 const OndrelError& error);

private:
    AttachmentsRepositoryImpl(Deps deps, const Clock& clock);

    static QCoro::Task<void> init(std::weak_ptr<AttachmentsRepositoryImpl> self,
                                  QString supportFolder, Completer<void> done);
    QCoro::Task<void> repairExtensionlessLocalFiles(QString folder);
    QCoro::Task<Result<AttachmentLinkInfo>> resolveOpenGraph(QString link);
    // Stores the preview on the row, unless a sign-out came since `generation`.
    QCoro::Task<void> persistOpenGraph(quint64 generation, AttachmentLinkInfo info,
                                       std::optional<QString> attachmentId);
    QCoro::Task<std::optional<AttachmentData>> resolveLocalLinkRow(Attachment attachment);
    // Writes unless a sign-out came between the start of the work (`generation`) and now.
    QCoro::Task<VoidResult> upsertFor(quint64 generation, AttachmentData row);

    Deps m_deps;
    const Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    Completer<void> m_ready;
    std::optional<QString> m_folder;
    // Link previews by link; never evicted while signed in.
    QHash<QString, AttachmentLinkInfo> m_previews;
    QHash<QString, Completer<Result<AttachmentLinkInfo>>> m_previewsInFlight;
    // Moves at every sign-out: work begun before it writes nothing.
    quint64 m_generation = 0;
};

} // namespace ondrel
