#include "domain/library/action_item_use_cases.h"

#include "domain/core/logger_factory.h"

#include <functional>

namespace ondrel {

namespace {

QString text(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("null"));
}

QString text(const std::optional<ActionItemStatus>& status)
{
    return status ? enumToText(kActionItemStatusNames, *status) : QStringLiteral("null");
}

// The details of a failure the repository answered.
ErrorDetails causeDetails(const OndrelError& error)
{
    ErrorDetails details;
    details.cause = LoggedError(error);
    return details;
}

// The details of something thrown, caught as the unknown error.
ErrorDetails thrownDetails(const OndrelError& unknown)
{
    ErrorDetails details;
    details.ex = LoggedError(unknown.cause);
    details.stackTrace = unknown.stackTrace.value_or(QString());
    return details;
}

struct FrameTexts
{
    QString start;
    QString failed;
    QString unexpected;
};

// The frame every fetching use case runs: log what is fetched, ask, log how it went, and answer
// the repository's error unchanged or the unknown error for anything thrown.
template <class T>
QCoro::Task<Result<T>> fetchFrame(std::shared_ptr<OndrelLogger> log, FrameTexts texts,
                                  std::function<QCoro::Task<Result<T>>()> ask,
                                  std::function<QString(const T&)> describe)
{
    log->d(texts.start);
    std::optional<Result<T>> answer;
    std::optional<OndrelError> unexpected;
    try {
        answer.emplace(co_await ask());
    } catch (...) {
        unexpected = OndrelError::fromCurrentException();
    }
    if (unexpected) {
        log->e(texts.unexpected, thrownDetails(*unexpected));
        co_return failure(*unexpected);
    }
    if (!*answer) {
        log->e(texts.failed, causeDetails(answer->error()));
        co_return std::move(*answer);
    }
    log->d(describe(**answer));
    co_return std::move(*answer);
}

QString describeList(const QList<ActionItem>& items)
{
    return QStringLiteral("Fetched %1 action items").arg(items.size());
}

} // namespace

ActionItemUseCase::ActionItemUseCase(std::shared_ptr<ActionItemRepository> repository,
                                     const QString& logName)
    : m_repository(std::move(repository)), m_log(LoggerFactory::getLogger(logName))
{}

FetchActionItems::FetchActionItems(std::shared_ptr<ActionItemRepository> repository)
    : ActionItemUseCase(std::move(repository), QStringLiteral("FetchActionItems"))
{}

QCoro::Task<Result<QList<ActionItem>>>
FetchActionItems::call(std::optional<QString> conversationId, std::optional<QString> assignee,
                       std::optional<ActionItemStatus> status)
{
    FrameTexts texts{
        .start = QStringLiteral("Fetching action items (conversationId: %1, assignee: %2, "
                                "status: %3)")
                     .arg(text(conversationId), text(assignee), text(status)),
        .failed = QStringLiteral("Failed to fetch action items"),
        .unexpected = QStringLiteral("Unexpected error fetching action items"),
    };
    auto repository = m_repository;
    std::function<QCoro::Task<Result<QList<ActionItem>>>()> ask = [=] {
        return repository->fetchActionItems(conversationId, status, assignee);
    };
    return fetchFrame<QList<ActionItem>>(m_log, std::move(texts), std::move(ask), describeList);
}

FetchActionItemsByIds::FetchActionItemsByIds(std::shared_ptr<ActionItemRepository> repository)
    : ActionItemUseCase(std::move(repository), QStringLiteral("FetchActionItemsByIds"))
{}

QCoro::Task<Result<QList<ActionItem>>>
FetchActionItemsByIds::call(QString containerType, QString containerId, QStringList ids)
{
    FrameTexts texts{
        .start = QStringLiteral("Fetching %1 action items by IDs (container: %2 %3)")
                     .arg(ids.size())
                     .arg(containerType, containerId),
        .failed = QStringLiteral("Failed to fetch action items by IDs"),
        .unexpected = QStringLiteral("Unexpected error fetching action items by IDs"),
    };
    auto repository = m_repository;
    std::function<QCoro::Task<Result<QList<ActionItem>>>()> ask = [=] {
        return repository->fetchActionItemsByIds(containerId, QStringLiteral("channel"), ids);
    };
    return fetchFrame<QList<ActionItem>>(m_log, std::move(texts), std::move(ask), describeList);
}

FetchActionItemIds::FetchActionItemIds(std::shared_ptr<ActionItemRepository> repository)
    : ActionItemUseCase(std::move(repository), QStringLiteral("FetchActionItemIds"))
{}

QCoro::Task<Result<ActionItemIdsResponse>> FetchActionItemIds::call(Args args)
{
    const QString direction = args.direction.value_or(QStringLiteral("newer"));
    const int limit = args.limit.value_or(40);
    FrameTexts texts{
        .start = QStringLiteral("Fetching action item IDs (container: %1 %2, direction: %3, "
                                "limit: %4, startingAfter: %5)")
                     .arg(args.containerType, args.containerId, direction)
                     .arg(limit)
                     .arg(text(args.startingAfter)),
        .failed = QStringLiteral("Failed to fetch action item IDs"),
        .unexpected = QStringLiteral("Unexpected error fetching action item IDs"),
    };
    auto repository = m_repository;
    std::function<QCoro::Task<Result<ActionItemIdsResponse>>()> ask = [=] {
        return repository->fetchActionItemIds(std::nullopt, args.containerId,
                                              QStringLiteral("channel"), direction, limit,
                                              args.startingAfter, std::nullopt);
    };
    std::function<QString(const ActionItemIdsResponse&)> describe =
        [](const ActionItemIdsResponse& page) {
            return QStringLiteral("Fetched %1 action item IDs (hasMore: %2)")
                .arg(page.results.size())
                .arg(page.hasMore ? u"true" : u"false");
        };
    return fetchFrame<ActionItemIdsResponse>(m_log, std::move(texts), std::move(ask),
                                             std::move(describe));
}

FetchActionItemById::FetchActionItemById(std::shared_ptr<ActionItemRepository> repository)
    : ActionItemUseCase(std::move(repository), QStringLiteral("FetchActionItemById"))
{}

QCoro::Task<Result<ActionItem>> FetchActionItemById::call(QString id)
{
    FrameTexts texts{
        .start = QStringLiteral("Fetching action item %1").arg(id),
        .failed = QStringLiteral("Failed to fetch action item"),
        .unexpected = QStringLiteral("Unexpected error fetching action item by ID"),
    };
    auto repository = m_repository;
    std::function<QCoro::Task<Result<ActionItem>>()> ask = [=] {
        return repository->fetchActionItemById(id);
    };
    std::function<QString(const ActionItem&)> describe = [](const ActionItem& item) {
        return QStringLiteral("Fetched action item %1").arg(item.actionItemGuid);
    };
    return fetchFrame<ActionItem>(m_log, std::move(texts), std::move(ask), std::move(describe));
}

FetchMyActionItems::FetchMyActionItems(std::shared_ptr<ActionItemRepository> repository)
    : ActionItemUseCase(std::move(repository), QStringLiteral("FetchMyActionItems"))
{}

QCoro::Task<Result<QList<ActionItem>>> FetchMyActionItems::call(Args args)
{
    FrameTexts texts{
        .start = QStringLiteral("Fetching my action items (status: %1, limit: %2, date: %3, "
                                "fetchOlder: %4)")
                     .arg(text(args.status),
                          args.limit ? QString::number(*args.limit) : QStringLiteral("null"),
                          text(args.date),
                          args.fetchOlder ? (*args.fetchOlder ? QStringLiteral("true")
                                                              : QStringLiteral("false"))
                                          : QStringLiteral("null")),
        .failed = QStringLiteral("Failed to fetch my action items"),
        .unexpected = QStringLiteral("Unexpected error fetching my action items"),
    };
    auto repository = m_repository;
    std::function<QCoro::Task<Result<QList<ActionItem>>>()> ask = [=] {
        return repository->fetchMyActionItems(args.date, args.fetchOlder, args.limit, args.status);
    };
    return fetchFrame<QList<ActionItem>>(m_log, std::move(texts), std::move(ask), describeList);
}

CreateActionItemsSuggestions::CreateActionItemsSuggestions(
    std::shared_ptr<ActionItemRepository> repository)
    : ActionItemUseCase(std::move(repository), QStringLiteral("CreateActionItemsSuggestions"))
{}

QCoro::Task<VoidResult> CreateActionItemsSuggestions::call(QStringList messageIds)
{
    m_log->d(
        QStringLiteral("Creating action items suggestions for %1 messages").arg(messageIds.size()));
    if (messageIds.isEmpty()) {
        m_log->w(QStringLiteral("No message IDs provided for action items suggestions"));
        co_return OndrelError{.message = QStringLiteral("No message IDs provided"),
                              .type = OndrelErrorType::custom,
                              .code = 400};
    }
    VoidResult outcome;
    std::optional<OndrelError> unexpected;
    try {
        outcome = co_await m_repository->createActionItemsSuggestions(messageIds);
    } catch (...) {
        unexpected = OndrelError::fromCurrentException();
    }
    if (unexpected) {
        m_log->e(QStringLiteral("Unexpected error creating action items suggestions"),
                 thrownDetails(*unexpected));
        co_return unexpected;
    }
    if (outcome) {
        m_log->e(QStringLiteral("Failed to create action items suggestions"),
                 causeDetails(*outcome));
        co_return outcome;
    }
    m_log->d(QStringLiteral("Successfully started action items suggestions processing"));
    co_return std::nullopt;
}

GetAllActionItemsCounts::GetAllActionItemsCounts(std::shared_ptr<ActionItemRepository> repository)
    : ActionItemUseCase(std::move(repository), QStringLiteral("GetAllActionItemsCounts"))
{}

QCoro::Task<QHash<QString, ActionItemCounts>> GetAllActionItemsCounts::call()
{
    m_log->d(QStringLiteral("Getting all action items counts from local storage"));
    QHash<QString, ActionItemCounts> counts;
    bool failed = false;
    try {
        counts = co_await m_repository->getAllActionItemsCounts();
    } catch (...) {
        failed = true;
        counts.clear();
        m_log->e(QStringLiteral("Unexpected error getting all action items counts"),
                 thrownDetails(OndrelError::fromCurrentException()));
    }
    if (!failed) {
        m_log->d(QStringLiteral("Got action items counts for %1 conversations").arg(counts.size()));
    }
    co_return counts;
}

WatchActionItems::WatchActionItems(std::shared_ptr<ActionItemRepository> repository)
    : m_repository(std::move(repository))
{}

Stream<QList<ActionItem>> WatchActionItems::call(const std::optional<QString>& conversationId)
{
    return conversationId ? m_repository->streamBySourceConversation(*conversationId)
                          : m_repository->actionItemsStream();
}

} // namespace ondrel
