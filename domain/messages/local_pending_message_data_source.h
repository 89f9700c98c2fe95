#pragma once

#include "domain/core/ondrel_repository.h"
#include "domain/core/result.h"
#include "domain/core/wrapped.h"
#include "domain/messages/pending_message.h"
#include "platform/async/stream.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The columns `updateFields` may change; an omitted one (none, or false for the three counters)
// keeps its column. Only the two `Wrapped` fields can be cleared.
struct PendingMessageChanges
{
    std::optional<MessageStatus> status = {};
    std::optional<QString> serverGuid = {};
    std::optional<QString> streamKey = {};
    std::optional<QString> filePath = {};
    std::optional<qint64> duration = {};
    std::optional<bool> streamFinished = {};
    std::optional<DateTime> completedAt = {};
    std::optional<Wrapped<DateTime>> minimumRetryTime = {};
    std::optional<Wrapped<QString>> folderId = {};
    std::optional<EndStreamReason> endStreamReason = {};
    // Counted by SQLite inside the update, so concurrent increments are never lost.
    bool increaseTotalPackets = false;
    bool increasePacketsSent = false;
    bool increaseSendAttempts = false;
};

// The outgoing message queue kept across restarts: one row per message created here and not yet
// delivered or given up. The send queue writes it at every step of a message and watches it.
class LocalPendingMessageDataSource : public OndrelRepository
{
public:
    // The whole queue on every change (equal lists are not repeated).
    virtual Stream<Result<QList<PendingMessage>>> watchAll() = 0;
    virtual QCoro::Task<Result<QList<PendingMessage>>> readAll() = 0;
    virtual QCoro::Task<Result<std::optional<PendingMessage>>> read(QString id) = 0;
    virtual QCoro::Task<Result<QList<PendingMessage>>>
    readAllByStatus(QList<MessageStatus> statuses) = 0;
    // Writes nothing when the stored message is equal.
    virtual QCoro::Task<VoidResult> upsert(PendingMessage message) = 0;
    // The message as stored after the change; none when there is no such message.
    virtual QCoro::Task<Result<std::optional<PendingMessage>>>
    updateFields(QString id, PendingMessageChanges changes) = 0;
    virtual QCoro::Task<Result<std::optional<PendingMessage>>>
    updateStartAttempt(QString id, std::optional<StartAttemptState> state,
                       std::optional<qint64> statusCode) = 0;
    virtual QCoro::Task<VoidResult> clearMinimumRetryTime(QStringList ids) = 0;
    virtual QCoro::Task<Result<std::optional<PendingMessage>>> addPacketsSent(QString id,
                                                                              qint64 count) = 0;
    virtual QCoro::Task<VoidResult> remove(QString id) = 0;
    virtual QCoro::Task<Result<qint64>> count() = 0;
    virtual QCoro::Task<Result<qint64>> getStorageSizeInBytes() = 0;
    // Moves the write-ahead log into the file now; never fails.
    virtual QCoro::Task<void> flush() = 0;
    // Empties the queue, deletes its recordings and drops the legacy records uncarried.
    QCoro::Task<void> clear() override = 0;
    virtual QCoro::Task<VoidResult> clearQueue() = 0;
};

} // namespace ondrel
