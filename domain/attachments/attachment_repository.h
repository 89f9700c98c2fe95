#pragma once

#include "domain/attachments/attachment.h"
#include "domain/attachments/attachment_data_group.h"
#include "domain/attachments/local_attachment_data_source.h"
#include "domain/core/ondrel_repository.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The one way screens, use cases and the transfer queues reach attachment rows, signed URLs and
// link previews. Rows that describe one server attachment are merged before they are answered
// (one row per server id); store failures come back as error values, remote failures as
// nothing (signed URLs) or as the error (link previews).
class AttachmentRepository : public OndrelRepository
{
public:
    using ListEvent = LocalAttachmentDataSource::ListEvent;
    using RowEvent = LocalAttachmentDataSource::RowEvent;
    using MessageRowsEvent = Result<MessageAttachmentRows>;

    // Straight to the local store.
    virtual QCoro::Task<VoidResult> upsert(AttachmentData attachment, bool validate = true) = 0;
    virtual QCoro::Task<VoidResult> bulkUpsert(QList<AttachmentData> attachments,
                                               bool validate = true) = 0;
    virtual QCoro::Task<Result<std::optional<AttachmentData>>> read(QString attachmentId) = 0;
    virtual QCoro::Task<Result<QList<AttachmentData>>> readByIds(QStringList ids) = 0;
    virtual QCoro::Task<Result<QList<AttachmentData>>> readByMessageId(QString messageId) = 0;
    virtual QCoro::Task<Result<QList<AttachmentData>>> getPendingFilesToUpload() = 0;
    virtual QCoro::Task<Result<QList<AttachmentData>>> getPendingFilesToDownload() = 0;
    virtual Stream<RowEvent> watch(QString attachmentId) = 0;
    virtual Stream<ListEvent> watchByIds(QStringList ids) = 0;
    virtual Stream<ListEvent> watchPendingFilesToDownload() = 0;
    virtual Stream<ListEvent> watchPendingFilesToUpload() = 0;
    virtual Stream<ListEvent> watchPendingLinksToUpload() = 0;
    virtual QCoro::Task<Result<bool>> rollbackStalledDownloadToCreated(QString attachmentId) = 0;
    virtual QCoro::Task<VoidResult> primeMediaSizesByConversationId(QString conversationId) = 0;
    virtual QList<AttachmentMediaSize> peekMediaSizes(const QString& messageId) const = 0;
    virtual int getPeekCacheSize() const = 0;
    virtual void clearPeekCache() = 0;

    // Merged: one row per server id, or per idempotency key.
    virtual QCoro::Task<Result<QList<AttachmentData>>> readByServerIds(QStringList serverIds) = 0;
    virtual QCoro::Task<Result<QList<AttachmentData>>> readByIdempotencyKeys(QStringList keys) = 0;
    virtual Stream<ListEvent> watchByServerIds(QStringList serverIds) = 0;
    // The message's rows and the rows of the given server ids, merged by server id.
    virtual Stream<MessageRowsEvent> watchMessageAttachmentRows(QString messageId,
                                                                QStringList serverIds) = 0;

    // The file in the app's attachments folder, when it is there; never a path outside it.
    virtual QCoro::Task<std::optional<QString>> readPathFromDevice(QString fileName) = 0;
    // The preview files, then the row.
    virtual QCoro::Task<VoidResult> remove(QString attachmentId) = 0;
    // The store (its failure answered), then every preview file (failures ignored).
    virtual QCoro::Task<VoidResult> clearAttachments() = 0;
    // The app's attachments folder, made empty again.
    virtual QCoro::Task<VoidResult> clearAttachmentsCache() = 0;
    // Bytes of the files directly in the attachments folder; 0 without one.
    virtual QCoro::Task<qint64> getAttachmentsCacheSize() = 0;
    virtual QCoro::Task<Result<qint64>> getLocalAttachmentsSize() = 0;

    // The signed download address of the row's server id; nothing without one or on failure.
    virtual QCoro::Task<std::optional<QString>> fetchAndGetPreSignedUrl(AttachmentData row) = 0;
    // Fetches the signed download address and stores it on the row, or stores why it could not;
    // answers whether an address was stored.
    virtual QCoro::Task<bool> fetchPreSignedUrlToDownload(AttachmentData row) = 0;
    // Fetches an upload address for the row's file and stores it with the idempotency key used.
    virtual QCoro::Task<std::optional<AttachmentSignedUrlInfo>>
    fetchPreSignedUrlToUpload(AttachmentData row) = 0;
    // The link's preview: the row's own, else the one kept in memory, else the service's (one
    // request per link at a time); stored on the row `attachmentId` when one is given.
    virtual QCoro::Task<Result<AttachmentLinkInfo>>
    getOpenGraphData(QString link, std::optional<QString> attachmentId = std::nullopt) = 0;
    // The link attachments of a message or conversation as local rows with their previews.
    virtual QCoro::Task<VoidResult> fetchAndSaveLinksData(QList<Attachment> attachments,
                                                          AttachmentBelongs belongs) = 0;
    // The row as a completed link with its preview (an empty one when it cannot be had).
    virtual QCoro::Task<VoidResult> fetchAndSaveLinkAttachment(AttachmentData row) = 0;
};

} // namespace ondrel
