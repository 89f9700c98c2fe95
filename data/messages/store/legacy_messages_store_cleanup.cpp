#include "data/messages/store/legacy_messages_store_cleanup.h"

#include "data/preferences/document_store/sembast_imp.h"
#include "domain/core/logger_factory.h"

#include <algorithm>

namespace ondrel {

namespace {

std::shared_ptr<OndrelLogger> cleanupLogger()
{
    return LoggerFactory::getLogger(QStringLiteral("LegacyMessagesStoreCleanup"));
}

OndrelError legacyStoreFailure(const docstore::StoreError& error)
{
    return OndrelError{.message = error.toString()};
}

} // namespace

LegacyMessagesStoreCleanup::LegacyMessagesStoreCleanup(
    std::optional<docstore::DocumentDatabase> legacy,
    std::shared_ptr<LocalRequestTimeInfoDataSourceImpl> cursors)
    : m_legacy(std::move(legacy)), m_cursors(std::move(cursors))
{}

QCoro::Task<void> LegacyMessagesStoreCleanup::run(std::optional<CarryOver> carryOver)
{
    if (!m_legacy || m_legacy->isNull() || !m_legacy->isOpen()) {
        co_return;
    }
    auto count = co_await m_legacy->count(storeName());
    if (!count) {
        cleanupLogger()->e(QStringLiteral("Failed to retire the legacy messages_table_v2 store; "
                                          "will retry next launch"),
                           {.cause = legacyStoreFailure(count.error())});
        co_return;
    }
    if (*count == 0) {
        co_return;
    }
    if (carryOver) {
        const bool carried = co_await carryOverPending(*carryOver);
        if (!carried) {
            co_return; // the old store stays for the next launch
        }
    }
    const bool reset = co_await resetMessageSearchCursors();
    if (!reset) {
        co_return;
    }
    co_await dropLegacyMessages();
}

QCoro::Task<bool> LegacyMessagesStoreCleanup::carryOverPending(CarryOver carryOver)
{
    auto asking = carryOver.pendingIds();
    Result<QSet<QString>> pending = co_await std::move(asking);
    if (!pending) {
        cleanupLogger()->e(QStringLiteral("Cannot read the pending message ids; carrying the "
                                          "local-only placeholders over and retrying next launch"),
                           {.cause = pending.error()});
        co_await carryOverLocalOnly(std::move(carryOver));
        co_return false;
    }
    if (pending->isEmpty()) {
        co_return true;
    }
    QStringList ids(pending->begin(), pending->end());
    std::sort(ids.begin(), ids.end());
    auto records = co_await m_legacy->getMany(storeName(), ids);
    if (!records) {
        cleanupLogger()->e(QStringLiteral("Failed to carry the pending message placeholders "
                                          "over; will retry next launch"),
                           {.cause = legacyStoreFailure(records.error())});
        co_return false;
    }
    std::vector<docstore::Record> found;
    for (auto& record : *records) {
        if (record) {
            found.push_back(std::move(*record));
        }
    }
    if (found.empty()) {
        co_return true;
    }
    const qsizetype carried = qsizetype(found.size());
    auto writing = carryOver.writeRecords(std::move(found));
    if (VoidResult failed = co_await std::move(writing)) {
        cleanupLogger()->e(QStringLiteral("Failed to carry the pending message placeholders "
                                          "over; will retry next launch"),
                           {.cause = *failed});
        co_return false;
    }
    cleanupLogger()->i(
        QStringLiteral("Carried %1 pending-message placeholders over from messages_table_v2")
            .arg(carried));
    co_return true;
}

QCoro::Task<void> LegacyMessagesStoreCleanup::carryOverLocalOnly(CarryOver carryOver)
{
    auto records = co_await m_legacy->getAll(storeName());
    if (!records) {
        cleanupLogger()->e(QStringLiteral("Failed to carry the local-only placeholders over; "
                                          "will retry next launch"),
                           {.cause = legacyStoreFailure(records.error())});
        co_return;
    }
    std::vector<docstore::Record> localOnly;
    for (auto& record : *records) {
        if (SembastImp::isLocalOnlyMessage(record.json())) {
            localOnly.push_back(std::move(record));
        }
    }
    if (localOnly.empty()) {
        co_return;
    }
    const qsizetype carried = qsizetype(localOnly.size());
    auto writing = carryOver.writeRecords(std::move(localOnly));
    if (VoidResult failed = co_await std::move(writing)) {
        cleanupLogger()->e(QStringLiteral("Failed to carry the local-only placeholders over; "
                                          "will retry next launch"),
                           {.cause = *failed});
        co_return;
    }
    cleanupLogger()->i(
        QStringLiteral("Carried %1 local-only placeholders over from messages_table_v2")
            .arg(carried));
}

QCoro::Task<bool> LegacyMessagesStoreCleanup::resetMessageSearchCursors()
{
    if (!m_cursors) {
        co_return true;
    }
    auto removing = m_cursors->removeWithKeyPrefixes(
        {QStringLiteral("labelrefresh-"), QStringLiteral("notesrefresh-")});
    Result<int> removed = co_await std::move(removing);
    if (!removed) {
        cleanupLogger()->e(
            QStringLiteral("Failed to reset the message-search cursors; will retry next launch"),
            {.cause = removed.error()});
        co_return false;
    }
    if (*removed > 0) {
        cleanupLogger()->i(QStringLiteral("Reset %1 message-search cursors").arg(*removed));
    }
    co_return true;
}

QCoro::Task<void> LegacyMessagesStoreCleanup::dropLegacyMessages()
{
    auto dropped = co_await m_legacy->clear(storeName());
    if (!dropped) {
        cleanupLogger()->e(QStringLiteral("Failed to drop the legacy messages_table_v2 store; "
                                          "will retry next launch"),
                           {.cause = legacyStoreFailure(dropped.error())});
        co_return;
    }
    if (*dropped > 0) {
        cleanupLogger()->i(
            QStringLiteral("Dropped %1 legacy message records from messages_table_v2")
                .arg(*dropped));
    }
}

} // namespace ondrel
