#pragma once

#include "domain/core/ondrel_logger.h"
#include "domain/core/result.h"
#include "domain/library/action_item_repository.h"

#include <memory>
#include <qcoro/qcorotask.h>

// The use cases through which screens reach the action items. They share one frame: log what is
// asked, pass the repository's answer on, and turn anything thrown into the unknown error, so a
// screen always gets a value.
namespace ondrel {

// What each of these use cases holds: the repository and a logger named after the use case.
class ActionItemUseCase
{
protected:
    ActionItemUseCase(std::shared_ptr<ActionItemRepository> repository, const QString& logName);

    std::shared_ptr<ActionItemRepository> m_repository;
    std::shared_ptr<OndrelLogger> m_log;
};

class FetchActionItems : private ActionItemUseCase
{
public:
    explicit FetchActionItems(std::shared_ptr<ActionItemRepository> repository);
    QCoro::Task<Result<QList<ActionItem>>>
    call(std::optional<QString> conversationId = std::nullopt,
         std::optional<QString> assignee = std::nullopt,
         std::optional<ActionItemStatus> status = std::nullopt);
};

class FetchActionItemsByIds : private ActionItemUseCase
{
public:
    explicit FetchActionItemsByIds(std::shared_ptr<ActionItemRepository> repository);
    // The service knows conversations as the only container, so "channel" is always sent.
    QCoro::Task<Result<QList<ActionItem>>> call(QString containerType, QString containerId,
                                                QStringList ids);
};

class FetchActionItemIds : private ActionItemUseCase
{
public:
    struct Args
    {
        QString containerType = {};
        QString containerId = {};
        std::optional<QString> direction = {};
        std::optional<int> limit = {};
        std::optional<QString> startingAfter = {};
        std::optional<QString> assignee = {};
        std::optional<ActionItemStatus> status = {};
    };

    explicit FetchActionItemIds(std::shared_ptr<ActionItemRepository> repository);
    // Pages "newer" ids of the conversation, 40 at a time unless told otherwise; the assignee
    // and status are not applied to id pages.
    QCoro::Task<Result<ActionItemIdsResponse>> call(Args args);
};

class FetchActionItemById : private ActionItemUseCase
{
public:
    explicit FetchActionItemById(std::shared_ptr<ActionItemRepository> repository);
    QCoro::Task<Result<ActionItem>> call(QString id);
};

class FetchMyActionItems : private ActionItemUseCase
{
public:
    struct Args
    {
        std::optional<ActionItemStatus> status = {};
        std::optional<int> limit = {};
        std::optional<QString> date = {};
        std::optional<bool> fetchOlder = {};
    };

    explicit FetchMyActionItems(std::shared_ptr<ActionItemRepository> repository);
    QCoro::Task<Result<QList<ActionItem>>> call(Args args);
};

class CreateActionItemsSuggestions : private ActionItemUseCase
{
public:
    explicit CreateActionItemsSuggestions(std::shared_ptr<ActionItemRepository> repository);
    // An empty list is refused (custom, 400) without asking the repository.
    QCoro::Task<VoidResult> call(QStringList messageIds);
};

class GetAllActionItemsCounts : private ActionItemUseCase
{
public:
    explicit GetAllActionItemsCounts(std::shared_ptr<ActionItemRepository> repository);
    // Never fails: a failure of the local store answers an empty map.
    QCoro::Task<QHash<QString, ActionItemCounts>> call();
};

class WatchActionItems
{
public:
    explicit WatchActionItems(std::shared_ptr<ActionItemRepository> repository);
    // All stored items, or those of one conversation.
    Stream<QList<ActionItem>> call(const std::optional<QString>& conversationId = std::nullopt);

private:
    std::shared_ptr<ActionItemRepository> m_repository;
};

} // namespace ondrel
