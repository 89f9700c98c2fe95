#pragma once

#include "data/core/request_time_info.h"
#include "domain/core/call_context.h"
#include "domain/core/network_outcome.h"
#include "domain/core/result.h"
#include "domain/messages/message.h"
#include "platform/async/stream.h"
#include "platform/async/subscription.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel {

class Analytics;
class Clock;
class ContactRepository;
class ConversationRepository;
class LocalRepository;
class MessageRepository;
class NetworkRequestDispatcher;
class OndrelLogger;
class RequestTimeInfoRepository;

// Decides what to load when the app comes up, returns to the foreground, signs in or merges
// accounts, and fires those loads through the request dispatcher. A kind of data is primed (fully
// loaded) when no sync cursor shows it was ever loaded, or after a sign-in; the incremental
// catch-up runs every time. Publishes whether conversations are available, which the sign-in flow
// waits for before it leaves the login screen.
class StartupResourceManager
{
public:
    struct Dependencies
    {
        std::shared_ptr<ConversationRepository> conversations;
        std::shared_ptr<MessageRepository> messages;
        std::shared_ptr<Analytics> analytics;
        std::shared_ptr<ContactRepository> contacts;
        std::shared_ptr<LocalRepository> localRepository;
        std::shared_ptr<RequestTimeInfoRepository> cursors;
        std::shared_ptr<NetworkRequestDispatcher> dispatcher;
        Clock* clock = nullptr;
    };

    // The kinds of data that are primed, with the request that primes each.
    enum class Kind { channels, workspaces, aiPrompts, labels, rootFiles };

    // Follows the stored profile so the conversation store always knows the signed-in user.
    explicit StartupResourceManager(Dependencies dependencies);
    ~StartupResourceManager();
    StartupResourceManager(const StartupResourceManager&) = delete;
    StartupResourceManager& operator=(const StartupResourceManager&) = delete;

    // One pass of loads; never fails (a failure is logged).
    QCoro::Task<void> refresh(bool isAfterLogin = false, bool shouldPrime = false);
    QCoro::Task<void> fetchResourcesAfterLogin();
    // Forgets the contacts and every sync cursor, then primes everything. Stops at the first
    // failing clean-up step and answers its error.
    QCoro::Task<VoidResult> refetchResourcesAfterAccountMerge();
    QCoro::Task<void> loadStartupResources();
    // The stored message, else the one loaded from the service, else none.
    QCoro::Task<std::optional<Message>> loadChannelMessage(QString messageId);

    // False at first; true once any conversation is stored, the conversation load ended or there
    // is no credential; false again only after `reset`. Replays its value.
    Stream<bool> conversationsFetched() const { return m_conversationsFetched.stream(); }
    bool conversationsFetchedValue() const { return m_conversationsFetched.value(); }

    void ensureMemberIdInitialized();
    // At logout and before an offline-cache rebuild.
    void reset();

    static QString kindName(Kind kind);

private:
    struct Alive;
    // Reads the cursors, then fires the loads. Answers the failure of a cursor read, which stops
    // it before anything is fired.
    QCoro::Task<VoidResult> triggerLoads(bool isAfterLogin, bool shouldPrime);
    QCoro::Task<NetworkOutcome> loadConversations(bool prime, CallContext context);
    static QCoro::Task<NetworkOutcome> loadConversationsTask(std::weak_ptr<Alive> alive, bool prime,
                                                             CallContext context);
    QCoro::Task<Result<bool>> isCursorValid(QString id, RequestTimeInfoType type);
    void publishFetched();
    void recordWhenDrained(std::chrono::microseconds startedAt);

    Dependencies m_deps;
    std::shared_ptr<OndrelLogger> m_log;
    BehaviorSubject<bool> m_conversationsFetched{false};
    Subscription m_conversationCountWatch;
    Subscription m_profileWatch;
    std::vector<std::shared_ptr<Subscription>> m_drainWatches;
    std::shared_ptr<Alive> m_alive;
};

} // namespace ondrel
