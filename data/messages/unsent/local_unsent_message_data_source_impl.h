#pragma once

#include "domain/core/ondrel_logger.h"
#include "domain/core/result.h"
#include "domain/messages/unsent_message.h"
#include "platform/async/completer.h"
#include "platform/docstore/document_database.h"
#include "platform/sqlite/database.h"

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The composer's drafts on their SQLite file (unsent_messages_database.h). Before the first
// upsert, read or remove it moves the drafts older versions kept in the document store
// "unsent_messages" (INSERT OR IGNORE: a stored row wins) and drops that store; a failed move is
// logged, leaves the table usable and is tried again by the next operation. Event loop only; made
// with `std::make_shared`.
class LocalUnsentMessageDataSourceImpl final
    : public std::enable_shared_from_this<LocalUnsentMessageDataSourceImpl>
{
public:
    struct Deps
    {
        std::shared_ptr<sqlite::Database> database = {};
        // The main document database holding "unsent_messages"; none: nothing to move.
        std::optional<docstore::DocumentDatabase> legacyDatabase = {};
    };

    explicit LocalUnsentMessageDataSourceImpl(Deps deps);

    static QString legacyStoreName() { return QStringLiteral("unsent_messages"); }

    QCoro::Task<VoidResult> upsert(UnsentMessage message);
    QCoro::Task<Result<std::optional<UnsentMessage>>> read(QString id);
    QCoro::Task<VoidResult> remove(QString id);
    // Every draft, new and legacy; each step runs even when the one before failed. Never fails.
    QCoro::Task<void> clear();

    bool isLegacyDrained() const { return m_drained; }

private:
    QCoro::Task<void> requireLegacyDrained();
    QCoro::Task<VoidResult> moveLegacy();

    std::shared_ptr<sqlite::Database> m_database;
    std::optional<docstore::DocumentDatabase> m_legacyDatabase;
    std::shared_ptr<OndrelLogger> m_logger;
    bool m_drained = false;
    std::optional<Completer<VoidResult>> m_move;
};

} // namespace ondrel
