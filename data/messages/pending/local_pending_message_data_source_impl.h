#pragma once

#include "domain/core/ondrel_logger.h"
#include "domain/messages/local_pending_message_data_source.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/docstore/document_database.h"
#include "platform/sqlite/database.h"

#include <chrono>
#include <memory>
#include <optional>

namespace ondrel {

// The outgoing message queue on its SQLite file (pending_messages_database.h). Once, before the
// first call that needs them, it carries over the pending records that older versions kept in
// the document store "pending_messages" (a record the reader rejects is salvaged as a paused
// message) and drops that store. Registered as "LocalPendingMessageDataSource" for the sign-out
// walk. Event loop only; made with `std::make_shared` (a watch holds it weakly).
class LocalPendingMessageDataSourceImpl final
    : public LocalPendingMessageDataSource,
      public std::enable_shared_from_this<LocalPendingMessageDataSourceImpl>
{
public:
    static constexpr std::chrono::milliseconds kWatchRetryDelay{5000};

    struct Deps
    {
        std::shared_ptr<sqlite::Database> database;
        // The document store file that holds "pending_messages" (`SembastImp::databaseForStore`);
        // none: nothing to carry over.
        std::optional<docstore::DocumentDatabase> legacyDatabase;
        // `AppStoragePaths::getRecordingsDirectory()`: `clear` deletes recordings only in there.
        QString recordingsFolder;
    };

    LocalPendingMessageDataSourceImpl(Deps deps, Clock& clock);

    static QString legacyStoreName() { return QStringLiteral("pending_messages"); }

    Stream<Result<QList<PendingMessage>>> watchAll() override;
    QCoro::Task<Result<QList<PendingMessage>>> readAll() override;
    QCoro::Task<Result<std::optional<PendingMessage>>> read(QString id) override;
    QCoro::Task<Result<QList<PendingMessage>>>
    readAllByStatus(QList<MessageStatus> statuses) override;
    QCoro::Task<VoidResult> upsert(PendingMessage message) override;
    QCoro::Task<Result<std::optional<PendingMessage>>>
    updateFields(QString id, PendingMessageChanges changes) override;
    QCoro::Task<Result<std::optional<PendingMessage>>>
    updateStartAttempt(QString id, std::optional<StartAttemptState> state,
                       std::optional<qint64> statusCode) override;
    QCoro::Task<VoidResult> clearMinimumRetryTime(QStringList ids) override;
    QCoro::Task<Result<std::optional<PendingMessage>>> addPacketsSent(QString id,
                                                                      qint64 count) override;
    QCoro::Task<VoidResult> remove(QString id) override;
    QCoro::Task<Result<qint64>> count() override;
    QCoro::Task<Result<qint64>> getStorageSizeInBytes() override;
    QCoro::Task<void> flush() override;
    QCoro::Task<void> clear() override;
    QCoro::Task<VoidResult> clearQueue() override;

    // The best-effort carry-over the wiring awaits before handing the store out.
    QCoro::Task<void> drainLegacyMessagesBestEffort(bool keepMessages = true);
    bool isLegacyDrained() const { return m_legacyDrained; }

private:
    QCoro::Task<VoidResult> requireLegacyMessagesDrained(bool keepMessages = true);
    QCoro::Task<VoidResult> drainPass(bool carryOver);
    QCoro::Task<Result<int>> insertLegacyRecords(std::vector<docstore::Record> records);
    QCoro::Task<Result<std::optional<PendingMessage>>> selectById(QString id);
    // One statement on "pending_messages", announced to the table's watchers as `kind`; answers
    // only its failure.
    QCoro::Task<VoidResult> writeTable(QString sql, std::vector<sqlite::SqlValue> values,
                                       sqlite::UpdateKind kind);
    // One UPDATE with `assignments` ("column = ?" / "column = column + 1") and their values.
    QCoro::Task<Result<std::optional<PendingMessage>>>
    writeAndReadBack(QString id, QStringList assignments, std::vector<sqlite::SqlValue> values);
    QCoro::Task<void> deleteRecordedAudioFiles();
    using Event = Result<QList<PendingMessage>>;
    static QCoro::Task<void> watchLoop(std::weak_ptr<LocalPendingMessageDataSourceImpl> self,
                                       std::weak_ptr<ondrel::detail::Sink<Event>> sink);
    Stream<Event> watchRows();

    std::shared_ptr<sqlite::Database> m_database;
    std::optional<docstore::DocumentDatabase> m_legacyDatabase;
    QString m_recordingsFolder;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_logger;
    bool m_legacyDrained = false;
    std::optional<Completer<VoidResult>> m_legacyDrain;
    bool m_discardLegacy = false;
};

// A salvaged record: paused channel message with streaming delivery under its key.
PendingMessage salvageLegacyPendingRecord(const QString& key, const nlohmann::ordered_json& value);

} // namespace ondrel
