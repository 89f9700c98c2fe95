#pragma once

#include "domain/attachments/attachment_data_group.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The local store of attachments that the attachment repository and the transfer queues write
// every change through. Store failures come back as error values; watches carry them as values.
class LocalAttachmentDataSource
{
public:
    using ListEvent = Result<QList<AttachmentData>>;
    using RowEvent = Result<std::optional<AttachmentData>>;

    virtual ~LocalAttachmentDataSource() = default;

    // Writes the attachment unless the merge rules skip it (a state never moves back, stored
    // paths, sizes, message, signed URL and a finished server status stay, an equal result is
    // not written). With `validate` false only a record equal to the stored row is skipped.
    virtual QCoro::Task<VoidResult> upsert(AttachmentData attachment, bool validate = true) = 0;
    virtual QCoro::Task<VoidResult> bulkUpsert(QList<AttachmentData> attachments,
                                               bool validate = true) = 0;
    virtual QCoro::Task<Result<bool>>
    rollbackInterruptedUploadToCompressionFinished(QString attachmentId) = 0;
    virtual QCoro::Task<Result<bool>> rollbackStalledDownloadToCreated(QString attachmentId) = 0;
    virtual QCoro::Task<VoidResult> remove(QString attachmentId) = 0;
    virtual QCoro::Task<VoidResult> clear() = 0;

    virtual QCoro::Task<Result<std::optional<AttachmentData>>> read(QString attachmentId) = 0;
    virtual QCoro::Task<Result<QList<AttachmentData>>> readByIds(QStringList ids) = 0;
    virtual QCoro::Task<Result<QList<AttachmentData>>> readByServerIds(QStringList serverIds) = 0;
    virtual QCoro::Task<Result<QList<AttachmentData>>> readByIdempotencyKeys(QStringList keys) = 0;
    virtual QCoro::Task<Result<QList<AttachmentData>>> readByMessageId(QString messageId) = 0;
    virtual QCoro::Task<Result<QList<AttachmentData>>> readPendingFilesToUpload() = 0;
    virtual QCoro::Task<Result<QList<AttachmentData>>> readPendingFilesToDownload() = 0;

    virtual Stream<RowEvent> watch(QString attachmentId) = 0;
    virtual Stream<ListEvent> watchByIds(QStringList ids) = 0;
    virtual Stream<ListEvent> watchForMessage(QString messageId, QStringList serverIds) = 0;
    virtual Stream<ListEvent> watchByServerIds(QStringList serverIds) = 0;
    virtual Stream<ListEvent> watchPendingFilesToDownload() = 0;
    virtual Stream<ListEvent> watchPendingFilesToUpload() = 0;
    virtual Stream<ListEvent> watchPendingLinksToUpload() = 0;

    virtual QCoro::Task<Result<qint64>> getStorageSizeInBytes() = 0;
    virtual QCoro::Task<VoidResult> primeMediaSizesByConversationId(QString conversationId) = 0;
    // Synchronous: message cards reserve their space from it before any row is read.
    virtual QList<AttachmentMediaSize> peekMediaSizes(const QString& messageId) const = 0;
    virtual int getPeekCacheSize() const = 0;
    virtual void clearPeekCache() = 0;
};

} // namespace ondrel
