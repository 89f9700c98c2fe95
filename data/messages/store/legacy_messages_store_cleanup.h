#pragma once

#include "data/core/local_request_time_info_data_source_impl.h"
#include "domain/core/result.h"
#include "platform/docstore/document_database.h"

#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel {

// Retires the document store "messages_table_v2" that held messages before the messages
// database: carries over the placeholders of messages still waiting to be sent (or, when those
// cannot be known, every local-only placeholder), resets the message-search positions of the
// document store so the next label and notes refreshes are full ones, then empties the old store.
// The presence of records is the only marker: a step that fails is logged and the run stops, to
// run again at the next launch. `run` never fails.
class LegacyMessagesStoreCleanup
{
public:
    struct CarryOver
    {
        // The message ids the pending-messages store holds.
        std::function<QCoro::Task<Result<QSet<QString>>>()> pendingIds;
        // Stores the records (in the order given) as messages.
        std::function<QCoro::Task<VoidResult>(std::vector<docstore::Record>)> writeRecords;
    };

    // `legacy`: the document file holding the old store (none: nothing to retire). `cursors`: the
    // document-store end of the cursor chain (none: no positions to reset).
    LegacyMessagesStoreCleanup(std::optional<docstore::DocumentDatabase> legacy,
                               std::shared_ptr<LocalRequestTimeInfoDataSourceImpl> cursors);

    static QString storeName() { return QStringLiteral("messages_table_v2"); }

    QCoro::Task<void> run(std::optional<CarryOver> carryOver = std::nullopt);

private:
    QCoro::Task<bool> carryOverPending(CarryOver carryOver);
    QCoro::Task<void> carryOverLocalOnly(CarryOver carryOver);
    QCoro::Task<bool> resetMessageSearchCursors();
    QCoro::Task<void> dropLegacyMessages();

    std::optional<docstore::DocumentDatabase> m_legacy;
    std::shared_ptr<LocalRequestTimeInfoDataSourceImpl> m_cursors;
};

} // namespace ondrel
