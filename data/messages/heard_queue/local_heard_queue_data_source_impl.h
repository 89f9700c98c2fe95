#pragma once

#include "domain/core/ondrel_logger.h"
#include "domain/messages/message_heard_queue_item.h"
#include "platform/docstore/document_database.h"

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The stored heard positions: one record per item in the document store "heard_queue" (the split
// file `SembastImp::heardQueueDatabase()`), keyed by the item's id.
class LocalHeardQueueDataSourceImpl
{
public:
    explicit LocalHeardQueueDataSourceImpl(docstore::DocumentDatabase database,
                                           std::shared_ptr<OndrelLogger> logger = nullptr);

    static QString tableName() { return QStringLiteral("heard_queue"); }

    // Writes every key of the item under its id.
    QCoro::Task<VoidResult> upsert(MessageHeardQueueItem item);
    // In ascending key order. A record that cannot be read is left out and logged.
    QCoro::Task<Result<QList<MessageHeardQueueItem>>> readAll();
    QCoro::Task<VoidResult> remove(QString id);
    // Answers how many records were deleted.
    QCoro::Task<Result<int>> clear();
    // The UTF-8 length of the JSON text of the list of all stored maps ("[]" for none: 2).
    QCoro::Task<Result<qint64>> getSize();

private:
    docstore::DocumentDatabase m_database;
    std::shared_ptr<OndrelLogger> m_logger;
};

} // namespace ondrel
