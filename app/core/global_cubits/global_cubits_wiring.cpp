#include "app/core/global_cubits/global_cubits_wiring.h"

#include "app/core/global_cubits/global_contacts_cubit.h"
#include "app/core/global_cubits/global_conversations_cubit.h"
#include "app/core/global_cubits/global_feed_items_cubit.h"
#include "app/core/global_cubits/global_pending_messages_cubit.h"
#include "app/core/global_cubits/global_playback_cubit.h"
#include "app/core/global_cubits/global_tag_delivery_cubit.h"
#include "app/core/global_cubits/global_workspaces_cubit.h"
#include "app/core/global_cubits/network_status_cubit.h"
#include "data/conversations/instrumented_channel_repository_impl.h"
#include "data/messages/repository/instrumented_message_repository.h"
#include "data/messages/send_queue/message_send_queue_impl.h"
#include "data/player/player_manager/player_manager.h"
#include "data/preferences/local_repository.h"
#include "domain/session/watch_connection_issues.h"
#include "domain/workspaces/workspace_repository.h"
#include "platform/locator/locator.h"
#include "utils/analytics.h"

namespace ondrel {

namespace {

std::function<Stream<std::optional<MyProfile>>()> profilesOf(Locator& locator)
{
    std::shared_ptr<LocalRepository> local = locator.getIfRegistered<LocalRepository>();
    if (!local) {
        return {};
    }
    return [local] { return local->myProfileStream(); };
}

template <class C> void closing(C& cubit)
{
    cubit.close();
}

template <class C>
QCoro::Task<void> resetIfRegistered(Locator* locator, QString name,
                                    std::function<void(QString)> reset)
{
    if (std::shared_ptr<C> cubit = locator->getIfRegistered<C>()) {
        if (reset) {
            reset(name);
        }
        co_await cubit->resetForLogout();
    }
}

} // namespace

void registerGlobalCubits(Locator& locator, Clock& clock)
{
    Locator* registry = &locator;
    Clock* time = &clock;
    locator.registerLazySingleton<GlobalContactsCubit>(
        [time] {
            // The contact repository's reads join here when it is registered.
            return std::make_shared<GlobalContactsCubit>(GlobalContactsCubit::Sources{}, *time);
        },
        &closing<GlobalContactsCubit>);
    locator.registerLazySingleton<GlobalConversationsCubit>(
        [registry, time] {
            RecordSource<Channel> source;
            if (auto repository = registry->getIfRegistered<InstrumentedChannelRepositoryImpl>()) {
                source.peek = [repository](const QString& id) {
                    return repository->peekConversation(id);
                };
                source.watch = [repository](QString id) {
                    return repository->watchOne(std::move(id));
                };
            }
            return std::make_shared<GlobalConversationsCubit>(std::move(source), *time);
        },
        &closing<GlobalConversationsCubit>);
    locator.registerLazySingleton<GlobalFeedItemsCubit>(
        [registry, time] {
            GlobalFeedItemsCubit::Sources sources{.profiles = profilesOf(*registry)};
            if (auto messages = registry->getIfRegistered<InstrumentedMessageRepository>()) {
                sources.maxLoadedSequence = [messages](QString id) {
                    return messages->watchMaxLoadedSequence(std::move(id));
                };
                sources.maxLiveSequence = [messages](QString id) {
                    return messages->watchMaxLiveSequence(std::move(id));
                };
            }
            return std::make_shared<GlobalFeedItemsCubit>(std::move(sources), *time);
        },
        &closing<GlobalFeedItemsCubit>);
    locator.registerLazySingleton<GlobalWorkspacesCubit>(
        [registry, time] {
            RecordSource<Workspace> source;
            if (auto repository = registry->getIfRegistered<WorkspaceRepository>()) {
                source.peek = [repository](const QString& id) {
                    return repository->peekWorkspace(id);
                };
                source.watch = [repository](QString id) {
                    return repository->watchById(std::move(id));
                };
            }
            return std::make_shared<GlobalWorkspacesCubit>(std::move(source), profilesOf(*registry),
                                                           *time);
        },
        &closing<GlobalWorkspacesCubit>);
    locator.registerLazySingleton<GlobalPlaybackCubit>(
        [registry] {
            GlobalPlaybackCubit::Sources sources;
            if (auto player = registry->getIfRegistered<PlayerManager>()) {
                sources.selectedMessages = [player] { return player->selectedMessageStream(); };
                sources.playerStates = [player] { return player->stateStream(); };
                sources.holdQueue = [player](QueueHoldOwner owner) {
                    return player->holdQueue(owner);
                };
            }
            if (auto local = registry->getIfRegistered<LocalRepository>()) {
                sources.audioSpeed = [local] { return local->audioSpeed(); };
                sources.audioSpeeds = [local] { return local->audioSpeedStream(); };
            }
            return std::make_shared<GlobalPlaybackCubit>(std::move(sources));
        },
        &closing<GlobalPlaybackCubit>);
    locator.registerLazySingleton<GlobalPendingMessagesCubit>(
        [registry, time] {
            GlobalPendingMessagesCubit::Sources sources;
            if (auto queue = registry->getIfRegistered<MessageSendQueueImpl>()) {
                sources.inProgress = [queue] { return queue->watch(); };
                sources.loopRunning = [queue] {
                    return queue->isSendMessagesLoopRunning().stream();
                };
                sources.isLoopRunning = [queue] {
                    return queue->isSendMessagesLoopRunning().value();
                };
            }
            return std::make_shared<GlobalPendingMessagesCubit>(std::move(sources), *time);
        },
        &closing<GlobalPendingMessagesCubit>);
    locator.registerLazySingleton<GlobalTagDeliveryCubit>(
        [registry, time] {
            // The tag-delivery queue comes with the message widgets; until then no failure comes.
            return std::make_shared<GlobalTagDeliveryCubit>(
                nullptr, registry->getIfRegistered<Analytics>(), *time);
        },
        &closing<GlobalTagDeliveryCubit>);
    locator.registerLazySingleton<NetworkStatusCubit>(
        [registry] {
            std::function<Stream<NetworkStatus>()> statuses;
            if (auto issues = registry->getIfRegistered<WatchConnectionIssues>()) {
                statuses = [issues] { return issues->call(); };
            }
            return std::make_shared<NetworkStatusCubit>(std::move(statuses));
        },
        &closing<NetworkStatusCubit>);
}

const QStringList& globalCubitLogoutOrder()
{
    static const QStringList order = {
        QStringLiteral("GlobalFeedItemsCubit"),       QStringLiteral("GlobalConversationsCubit"),
        QStringLiteral("GlobalContactsCubit"),        QStringLiteral("GlobalWorkspacesCubit"),
        QStringLiteral("GlobalPendingMessagesCubit"), QStringLiteral("GlobalTagDeliveryCubit"),
        QStringLiteral("GlobalPlaybackCubit"),
    };
    return order;
}

QCoro::Task<void> resetGlobalCubitsForLogout(Locator* locator, std::function<void(QString)> reset)
{
    const QStringList& order = globalCubitLogoutOrder();
    co_await resetIfRegistered<GlobalFeedItemsCubit>(locator, order[0], reset);
    co_await resetIfRegistered<GlobalConversationsCubit>(locator, order[1], reset);
    co_await resetIfRegistered<GlobalContactsCubit>(locator, order[2], reset);
    co_await resetIfRegistered<GlobalWorkspacesCubit>(locator, order[3], reset);
    co_await resetIfRegistered<GlobalPendingMessagesCubit>(locator, order[4], reset);
    co_await resetIfRegistered<GlobalTagDeliveryCubit>(locator, order[5], reset);
    co_await resetIfRegistered<GlobalPlaybackCubit>(locator, order[6], reset);
}

} // namespace ondrel
