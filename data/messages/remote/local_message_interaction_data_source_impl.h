#pragma once

#include "domain/core/result.h"
#include "domain/messages/message_interaction.h"
#include "platform/docstore/document_database.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The stored interactions of messages, one record per message and user.
class LocalMessageInteractionDataSource
{
public:
    virtual ~LocalMessageInteractionDataSource() = default;

    // Writes every interaction under "<messageId>-<userId>" in one transaction.
    virtual QCoro::Task<VoidResult> bulkUpsert(QList<MessageInteraction> interactions) = 0;
    // The stored interactions of exactly that message (no other message whose id starts alike).
    virtual QCoro::Task<Result<QList<MessageInteraction>>> readByMessageId(QString messageId) = 0;
};

// The interactions in the document store "message_interaction". A written record keeps the keys
// only the stored one had (the writer always writes all seven, so every value is replaced).
class LocalMessageInteractionDataSourceImpl final : public LocalMessageInteractionDataSource
{
public:
    static constexpr const char* tableName = "message_interaction";

    explicit LocalMessageInteractionDataSourceImpl(docstore::DocumentDatabase database)
        : m_database(std::move(database))
    {}

    QCoro::Task<VoidResult> bulkUpsert(QList<MessageInteraction> interactions) override;
    // A stored record that cannot be read fails the whole read.
    QCoro::Task<Result<QList<MessageInteraction>>> readByMessageId(QString messageId) override;

    // "<messageId>-<userId>".
    static QString idOf(const MessageInteraction& interaction);

private:
    docstore::DocumentDatabase m_database;
};

} // namespace ondrel
