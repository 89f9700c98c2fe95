#include "data/sync/startup/startup_resource_manager.h"

#include "api/resilience/network_failure_mapping.h"
#include "data/core/request_time_info_repository.h"
#include "data/preferences/local_repository.h"
#include "data/sync/dispatch/network_request_dispatcher.h"
#include "data/sync/startup/prime_cursors.h"
#include "domain/contacts/contact_repository.h"
#include "domain/conversations/conversation_repository.h"
#include "domain/core/logger_factory.h"
#include "domain/messages/message_repository.h"
#include "platform/async/clock.h"
#include "utils/analytics.h"

#include <array>

namespace ondrel {

struct StartupResourceManager::Alive
{
    StartupResourceManager* self = nullptr;
};

namespace {

QCoro::Task<NetworkOutcome> refreshContacts(std::shared_ptr<ContactRepository> contacts,
                                            bool isPrimeSync, CallContext context)
{
    const VoidResult failed = co_await contacts->refreshContacts(isPrimeSync, std::move(context));
    co_return toNetworkOutcome(failed);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

StartupResourceManager::StartupResourceManager(Dependencies dependencies)
    : m_deps(std::move(dependencies)),
      m_log(LoggerFactory::getLogger(QStringLiteral("StartupResourceManager"))),
      m_alive(std::make_shared<Alive>(Alive{this}))
{
    m_profileWatch =
        m_deps.localRepository->myProfileStream().listen([this](const std::optional<MyProfile>& p) {
            if (p && !p->id.isEmpty()) {
                m_deps.conversations->setMyMemberId(p->id);
            }
        });
}

StartupResourceManager::~StartupResourceManager()
{
    m_alive->self = nullptr;
}

QString StartupResourceManager::kindName(Kind kind)
{
    switch (kind) {
    case Kind::channels:
        return QStringLiteral("channels");
    case Kind::workspaces:
        return QStringLiteral("workspaces");
    case Kind::aiPrompts:
        return QStringLiteral("aiPrompts");
    case Kind::labels:
        return QStringLiteral("labels");
    case Kind::rootFiles:
        break;
    }
    return QStringLiteral("rootFiles");
}

void StartupResourceManager::ensureMemberIdInitialized()
{
    const std::optional<MyProfile> profile = m_deps.localRepository->getMyProfile();
    if (profile && !profile->id.isEmpty()) {
        m_deps.conversations->setMyMemberId(profile->id);
    }
}

void StartupResourceManager::publishFetched()
{
    if (!m_conversationsFetched.value()) {
        m_conversationsFetched.add(true);
    }
}

void StartupResourceManager::reset()
{
    m_conversationsFetched.add(false);
    m_conversationCountWatch.cancel();
}

QCoro::Task<Result<bool>> StartupResourceManager::isCursorValid(QString id,
                                                                RequestTimeInfoType type)
{
    const Result<std::optional<RequestTimeInfo>> info =
        co_await m_deps.cursors->getRequestTimeInfo(std::move(id), type);
    if (!info) {
        co_return failure(info.error());
    }
    co_return *info && (*info)->hasLastRequestTime();
}

QCoro::Task<void> StartupResourceManager::refresh(bool isAfterLogin, bool shouldPrime)
{
    CausePtr failedWith;
    // The repositories answer their failures as values; one that throws all the same is caught
    // here, so nothing leaves the refresh.
    try {
        if (const VoidResult failed = co_await triggerLoads(isAfterLogin, shouldPrime)) {
            failedWith = causeFrom(*failed);
        }
    } catch (...) {
        failedWith = causeFromCurrentException();
    }
    if (failedWith) {
        m_log->e(QStringLiteral("Failed running refresh"), {.breadCrumbs = {},
                                                            .cause = failedWith,
                                                            .context = {},
                                                            .ex = failedWith,
                                                            .stackTrace = currentStackTrace()});
    }
}

QCoro::Task<VoidResult> StartupResourceManager::triggerLoads(bool isAfterLogin, bool shouldPrime)
{
    m_log->d(QStringLiteral("Refreshing Resources"));
    ensureMemberIdInitialized();
    if (!m_deps.localRepository->hasCredential()) {
        m_log->w(QStringLiteral("Skipping refresh: the app holds no API credential"));
        publishFetched();
        co_return std::nullopt;
    }
    const std::chrono::microseconds startedAt = m_deps.clock->elapsed();
    const std::optional<MyProfile> profile = m_deps.localRepository->getMyProfile();
    const QString userId = profile ? profile->id : QString();

    struct Cursor
    {
        Kind kind;
        PrimeCursor position;
    };
    const std::array<Cursor, 3> cursors{{
        {Kind::aiPrompts, kAiPromptsPrimeCursor},
        {Kind::labels, kLabelsPrimeCursor},
        {Kind::rootFiles, kRootFilesPrimeCursor},
    }};
    std::array<bool, 5> primed{};
    primed[static_cast<int>(Kind::channels)] =
        (co_await m_deps.conversations->getLastConversationRefresh()).has_value();
    if (!userId.isEmpty()) {
        Result<bool> valid = co_await isCursorValid(userId, RequestTimeInfoType::workspacesUpdates);
        if (!valid) {
            co_return valid.error();
        }
        primed[static_cast<int>(Kind::workspaces)] = *valid;
    }
    for (const Cursor& cursor : cursors) {
        Result<bool> valid = co_await isCursorValid(cursor.position.idText(), cursor.position.type);
        if (!valid) {
            co_return valid.error();
        }
        primed[static_cast<int>(cursor.kind)] = *valid;
    }

    std::array<bool, 5> prime{};
    for (int k = 0; k < 5; ++k) {
        prime[k] = isAfterLogin || !primed[k];
        if (prime[k]) {
            m_log->d(QStringLiteral("Repo_Priming \"%1\" (isPrimed: %2, forcedByLogin: %3)")
                         .arg(kindName(static_cast<Kind>(k)), boolText(primed[k]),
                              boolText(isAfterLogin)));
        }
    }
    auto primes = [&prime](Kind kind) { return prime[static_cast<int>(kind)]; };

    NetworkRequestDispatcher& dispatcher = *m_deps.dispatcher;
    dispatcher.trigger(RequestType::processAppUpdates);
    const bool channelsPrime = primes(Kind::channels);
    dispatcher.triggerManaged(RequestType::loadAllChannels, [alive = std::weak_ptr<Alive>(m_alive),
                                                             channelsPrime](CallContext context) {
        return loadConversationsTask(alive, channelsPrime, std::move(context));
    });
    dispatcher.trigger(RequestType::loadRecentMessages);
    dispatcher.trigger(RequestType::fetchUserPreferences);
    if (primes(Kind::rootFiles)) {
        dispatcher.trigger(RequestType::getRootFiles);
    }
    dispatcher.trigger(RequestType::fetchInboxNotifications);
    dispatcher.trigger(RequestType::getUserData);
    dispatcher.trigger(RequestType::refreshAiResponses);
    dispatcher.triggerManaged(
        RequestType::fetchContacts,
        [contacts = m_deps.contacts, shouldPrime](CallContext context) {
            return refreshContacts(contacts, shouldPrime, std::move(context));
        },
        std::nullopt, RetryPolicy::withTimeout());
    if (primes(Kind::workspaces)) {
        dispatcher.trigger(RequestType::fetchWorkspacesOrUpdates);
    }
    if (primes(Kind::aiPrompts)) {
        dispatcher.trigger(RequestType::refreshAiPrompts);
    }
    if (primes(Kind::labels)) {
        dispatcher.trigger(RequestType::fetchAllLabelsData);
    }
    recordWhenDrained(startedAt);
    co_return std::nullopt;
}

void StartupResourceManager::recordWhenDrained(std::chrono::microseconds startedAt)
{
    std::erase_if(m_drainWatches, [](const auto& watch) { return !watch->isActive(); });
    auto watch = std::make_shared<Subscription>();
    std::weak_ptr<Subscription> weakWatch = watch;
    std::weak_ptr<Alive> alive = m_alive;
    *watch = m_deps.dispatcher->queue().watchPendingRequests().listen(
        [alive, weakWatch, startedAt](int pending) {
            auto owner = alive.lock();
            if (pending != 0 || !owner || !owner->self) {
                return;
            }
            StartupResourceManager& self = *owner->self;
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                self.m_deps.clock->elapsed() - startedAt);
            if (self.m_deps.analytics) {
                self.m_deps.analytics->trackEvent(
                    QStringLiteral("Refresh App Data Succeeded"),
                    {{QStringLiteral("duration_ms"), QString::number(elapsed.count())}});
            }
            if (auto running = weakWatch.lock()) {
                running->cancel();
            }
        });
    m_drainWatches.push_back(std::move(watch));
}

QCoro::Task<NetworkOutcome>
StartupResourceManager::loadConversationsTask(std::weak_ptr<Alive> alive, bool prime,
                                              CallContext context)
{
    auto owner = alive.lock();
    if (!owner || !owner->self) {
        co_return NetworkOutcome::success();
    }
    co_return co_await owner->self->loadConversations(prime, std::move(context));
}

QCoro::Task<NetworkOutcome> StartupResourceManager::loadConversations(bool prime,
                                                                      CallContext context)
{
    m_conversationCountWatch.cancel();
    // As soon as anything is stored, the sign-in flow may go on.
    m_conversationCountWatch =
        m_deps.conversations->watchAllConversationsCount().listen([this](int count) {
            if (count > 0 && !m_conversationsFetched.value()) {
                m_log->d(QStringLiteral("Conversations available locally, signaling fetched"));
                m_conversationsFetched.add(true);
                m_conversationCountWatch.cancel();
            }
        });
    VoidResult failed;
    if (prime) {
        // The repository answers its failures as values; one that throws all the same becomes
        // the unknown failure of its cause, which the outcome mapping still tells apart (a
        // thrown offline error waits for the network).
        try {
            failed = co_await m_deps.conversations->refreshConversations(context);
        } catch (...) {
            failed = OndrelError::fromCurrentException();
            m_log->e(QStringLiteral("Error refreshing conversations"),
                     {.breadCrumbs = {},
                      .cause = failed->cause,
                      .context = {},
                      .ex = failed->cause,
                      .stackTrace = currentStackTrace()});
        }
    }
    const NetworkOutcome outcome = toNetworkOutcome(failed);
    publishFetched();
    m_conversationCountWatch.cancel();
    co_return outcome;
}

QCoro::Task<void> StartupResourceManager::fetchResourcesAfterLogin()
{
    co_await refresh(true, true);
}

QCoro::Task<VoidResult> StartupResourceManager::refetchResourcesAfterAccountMerge()
{
    m_log->d(QStringLiteral("Clearing sync cursors and re-priming after account merge"));
    co_await m_deps.contacts->clear();
    if (VoidResult failed = co_await m_deps.cursors->clearPositions()) {
        co_return failed;
    }
    co_await fetchResourcesAfterLogin();
    co_return std::nullopt;
}

QCoro::Task<void> StartupResourceManager::loadStartupResources()
{
    m_log->d(QStringLiteral("Startup: 15.3 startup resources started"));
    const std::chrono::microseconds startedAt = m_deps.clock->elapsed();
    co_await refresh(false, true);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_deps.clock->elapsed() - startedAt);
    m_log->d(QStringLiteral("loadStartupTime Took: %1ms").arg(took.count()));
}

QCoro::Task<std::optional<Message>> StartupResourceManager::loadChannelMessage(QString messageId)
{
    co_return co_await m_deps.messages->getOrLoadMessage(std::move(messageId));
}

} // namespace ondrel
