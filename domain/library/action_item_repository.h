#pragma once

#include "domain/core/ondrel_repository.h"
#include "domain/core/result.h"
#include "domain/library/action_item.h"
#include "platform/async/stream.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// How many items of a conversation wait as suggestions and as to-dos.
struct ActionItemCounts
{
    int suggested = 0;
    int todo = 0;

    bool operator==(const ActionItemCounts&) const = default;
};

// The action-item data the screens reach through the use cases; paging, storage, batching and the
// fall-backs to the local store live in the implementation.
class ActionItemRepository : public OndrelRepository
{
public:
    virtual QCoro::Task<Result<QList<ActionItem>>>
    fetchActionItems(std::optional<QString> conversationId, std::optional<ActionItemStatus> status,
                     std::optional<QString> assignee) = 0;
    virtual QCoro::Task<Result<QList<ActionItem>>>
    fetchActionItemsByIds(QString containerId, QString containerType, QStringList ids) = 0;
    virtual QCoro::Task<Result<ActionItemIdsResponse>>
    fetchActionItemIds(std::optional<QString> assignee, QString containerId, QString containerType,
                       QString direction, int limit, std::optional<QString> startingAfter,
                       std::optional<ActionItemStatus> status) = 0;
    virtual QCoro::Task<Result<ActionItem>> fetchActionItemById(QString id) = 0;
    virtual QCoro::Task<Result<QList<ActionItem>>>
    fetchMyActionItems(std::optional<QString> date, std::optional<bool> fetchOlder,
                       std::optional<int> limit, std::optional<ActionItemStatus> status) = 0;
    virtual QCoro::Task<VoidResult> createActionItemsSuggestions(QStringList messageIds) = 0;
    // By conversation id; read from the local store.
    virtual QCoro::Task<QHash<QString, ActionItemCounts>> getAllActionItemsCounts() = 0;
    // All stored items, again on every change.
    virtual Stream<QList<ActionItem>> actionItemsStream() = 0;
    // The stored items of one conversation, again on every change.
    virtual Stream<QList<ActionItem>> streamBySourceConversation(QString conversationId) = 0;
};

} // namespace ondrel
