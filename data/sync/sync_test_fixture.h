#pragma once

// Test parts shared by the sync module's tests: the real sync-cursor chain on files, a real
// preferences store on files, and recording stand-ins for the data layers this module calls into.

#include "api/auth/credential_store.h"
#include "api/auth/keycloak_session_manager.h"
#include "data/core/drift_sync_cursor_data_source.h"
#include "data/core/local_request_time_info_data_source_impl.h"
#include "data/core/request_time_info_repository.h"
#include "data/preferences/document_store/app_storage_paths.h"
#include "data/preferences/local_repository_impl.h"
#include "data/preferences/preference_keys.h"
#include "data/sync/feed/updates_repository.h"
#include "domain/contacts/contact_repository_stub_fixture.h"
#include "domain/conversations/conversation_repository.h"
#include "domain/conversations/live_repository.h"
#include "domain/core/call_context.h"
#include "domain/core/network_outcome.h"
#include "domain/library/ai_magic_repository.h"
#include "domain/library/folder_repository.h"
#include "domain/library/label_repository.h"
#include "domain/library/refresh_inbox_notifications.h"
#include "domain/messages/message_repository.h"
#include "domain/messages/message_send_queue.h"
#include "domain/messages/web_socket_provider.h"
#include "domain/session/authentication_repository.h"
#include "domain/session/internet_connectivity_provider.h"
#include "domain/users/fetch_user_preferences.h"
#include "domain/workspaces/fetch_workspaces_or_updates.h"
#include "domain/workspaces/workspace_repository.h"
#include "platform/async/completer.h"
#include "platform/async/just_stream.h"
#include "platform/docstore/document_database.h"
#include "platform/prefs/platform_preferences.h"
#include "platform/prefs/preferences_file.h"
#include "platform/secure_store/file_secure_store.h"
#include "platform/sqlite/database.h"
#include "platform/testkit/test_support.h"

#include <QHash>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel::sync_testing {

using namespace std::chrono_literals;

// ---------------------------------------------------------------- stores on files

// The system's cursor chain on real files in `folder`: the three SQLite cursor tables, then the
// document store. `restart` reopens everything from the same files, as the next run would.
class CursorStore
{
public:
    explicit CursorStore(QString folder) : m_folder(std::move(folder)) { open(); }
    ~CursorStore() { close(); }

    void restart()
    {
        close();
        open();
    }
    // Closes the document store at the end of the chain, so every later read or write of a
    // position kept there (the updates sync's own, the member-list resumes) fails.
    void closeDocumentStore() { testkit::runTask(m_document.close()); }

    std::shared_ptr<RequestTimeInfoRepositoryImpl> repository;
    std::shared_ptr<sqlite::Database> messages;
    std::shared_ptr<sqlite::Database> conversations;
    std::shared_ptr<sqlite::Database> contacts;

    std::optional<RequestTimeInfo> read(const QString& id, RequestTimeInfoType type)
    {
        auto info = testkit::runTask(repository->getRequestTimeInfo(id, type));
        EXPECT_TRUE(info.has_value());
        return info ? *info : std::nullopt;
    }
    void write(RequestTimeInfo info)
    {
        EXPECT_FALSE(testkit::runTask(repository->updateRequestTimeInfo(std::move(info))));
    }

private:
    using CursorTable = DriftSyncCursorDataSource::CursorTable;

    std::shared_ptr<sqlite::Database> store(const QString& name, CursorTable table)
    {
        sqlite::DatabaseOptions options{.clock = m_clock};
        options.name = name;
        options.path = m_folder + QLatin1Char('/') + name + QStringLiteral(".sqlite");
        options.schema.entities.push_back(DriftSyncCursorDataSource::tableDeclaration(table));
        return sqlite::Database::create(options);
    }
    void open()
    {
        messages = store(QStringLiteral("ondrel_messages_db"), CursorTable::messageSyncCursors);
        conversations =
            store(QStringLiteral("ondrel_conversations_db"), CursorTable::conversationSyncCursors);
        contacts = store(QStringLiteral("ondrel_contacts_db"), CursorTable::contactSyncCursors);
        auto db = testkit::runTask(
            docstore::DocumentDatabase::open(m_folder + QStringLiteral("/ondrel_v2.db")));
        EXPECT_TRUE(db.has_value());
        m_document = *db;
        repository = std::make_shared<RequestTimeInfoRepositoryImpl>(buildRequestTimeInfoChain(
            {.messages = messages,
             .conversations = conversations,
             .contacts = contacts,
             .documentStore = std::make_shared<LocalRequestTimeInfoDataSourceImpl>(m_document)}));
    }
    void close()
    {
        repository.reset();
        for (auto* db : {&messages, &conversations, &contacts}) {
            if (*db) {
                testkit::runTask((*db)->close());
                db->reset();
            }
        }
        if (!m_document.isNull()) {
            testkit::runTask(m_document.close());
            m_document = {};
        }
    }

    QString m_folder;
    VirtualClock m_clock;
    docstore::DocumentDatabase m_document;
};

// The real preferences store on files in `folder`.
class Preferences
{
public:
    explicit Preferences(const QString& folder) : m_paths(folder)
    {
        auto platform = std::make_shared<prefs::PlatformPreferences>(prefs::PreferencesFile::create(
            m_paths.getPersistentDataPath(preference_keys::kPlatformPreferencesFileName)));
        auto secure = std::make_shared<secure::FileSecureStore>(
            secure::FileSecureStore::defaultFolder(folder));
        LocalRepositoryImpl::Dependencies deps{.paths = m_paths,
                                               .platformPreferences = platform,
                                               .secureStore = secure,
                                               .analytics = nullptr,
                                               .sembast = nullptr,
                                               .clearSqliteStores = nullptr,
                                               .sessionTabSync = nullptr};
        repository = std::make_shared<LocalRepositoryImpl>(std::move(deps));
        EXPECT_FALSE(testkit::runTask(repository->init()));
    }

    // A stored profile of `userId` and, unless empty, a service token.
    void signIn(const QString& userId, const QString& token = QStringLiteral("service-token"))
    {
        if (!token.isEmpty()) {
            testkit::runTask(repository->saveHvToken(token));
        }
        testkit::runTask(repository->saveUserProfile(MyProfile{.id = userId}));
    }

    std::shared_ptr<LocalRepositoryImpl> repository;

private:
    AppStoragePaths m_paths;
};

// ---------------------------------------------------------------- the data layers

inline Update update(QString id, UpdateResource resource, UpdateAction action,
                     std::optional<QString> channelId = std::nullopt,
                     std::optional<QString> workspaceId = std::nullopt,
                     QString objectId = QStringLiteral("someone"),
                     DateTime date = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true))
{
    return Update{.id = std::move(id),
                  .date = date,
                  .workspaceId = std::move(workspaceId),
                  .channelId = std::move(channelId),
                  .resource = resource,
                  .action = action,
                  .objectId = std::move(objectId)};
}

class RecordingConversations final : public ConversationRepository
{
public:
    QList<QList<ChannelUpdate>> channelUpdateBatches;
    QList<QList<Update>> handledBatches;
    QList<QList<ChannelMembership>> membershipBatches;
    QStringList fetched;
    QStringList removed;
    QList<QStringList> removedByWorkspace;
    QStringList memberIds;
    int syncCompleted = 0;
    int refreshes = 0;
    std::optional<DateTime> lastRefresh;
    QStringList joined;
    std::optional<OndrelError> failHandleUpdates;
    std::optional<OndrelError> failChannelUpdates;
    std::optional<OndrelError> failApplyMemberships;
    VoidResult refreshResult;
    std::optional<OndrelError> refreshThrows;
    // When set, `refreshConversations` waits for it.
    std::optional<Completer<void>> refreshGate;
    BehaviorSubject<int> count{0};

    QCoro::Task<VoidResult> handleChannelUpdates(QList<ChannelUpdate> updates) override
    {
        channelUpdateBatches.append(updates);
        co_return failChannelUpdates;
    }
    QCoro::Task<VoidResult> handleUpdates(QList<Update> updates, QString) override
    {
        handledBatches.append(updates);
        co_return failHandleUpdates;
    }
    QCoro::Task<Result<QStringList>> applyChannelMemberships(QList<ChannelMembership> memberships,
                                                             QString) override
    {
        membershipBatches.append(memberships);
        if (failApplyMemberships) {
            co_return failure(*failApplyMemberships);
        }
        co_return joined;
    }
    QCoro::Task<Result<Channel>> getConversation(QString id, bool) override
    {
        fetched.append(id);
        co_return Channel::make(Channel{.workspaceGuid = QStringLiteral("w1"), .channelGuid = id});
    }
    QCoro::Task<VoidResult> remove(QString id) override
    {
        removed.append(id);
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> removeConversationsByWorkspaceIds(QStringList ids) override
    {
        removedByWorkspace.append(ids);
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<DateTime>> getLastConversationRefresh() override
    {
        co_return lastRefresh;
    }
    QCoro::Task<VoidResult> refreshConversations(CallContext) override
    {
        ++refreshes;
        if (refreshThrows) {
            throw *refreshThrows;
        }
        if (refreshGate) {
            auto gate = *refreshGate;
            co_await gate.future();
        }
        co_return refreshResult;
    }
    void setMyMemberId(QString userId) override { memberIds.append(userId); }
    Stream<int> watchAllConversationsCount() override { return count.stream(); }
    QCoro::Task<void> markSyncCompleted() override
    {
        ++syncCompleted;
        co_return;
    }

    int handledEntries() const
    {
        int n = 0;
        for (const auto& batch : handledBatches) {
            n += batch.size();
        }
        return n;
    }
};

class RecordingMessages final : public MessageRepository
{
public:
    QStringList handledUpdateIds;
    QStringList removedConversations;
    QList<QStringList> removedWorkspaces;
    std::deque<NetworkOutcome> recentOutcomes;
    int recentLoads = 0;
    int notifiedLoads = 0;
    QHash<QString, Message> messages;
    std::optional<OndrelError> failHandleUpdate;

    QCoro::Task<VoidResult> handleUpdate(Update update, QString) override
    {
        handledUpdateIds.append(update.id);
        co_return failHandleUpdate;
    }
    QCoro::Task<VoidResult> removeMessagesByConversation(QString id) override
    {
        removedConversations.append(id);
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> removeMessagesByWorkspaceIds(QStringList ids) override
    {
        removedWorkspaces.append(ids);
        co_return std::nullopt;
    }
    QCoro::Task<NetworkOutcome> refreshRecentMessages(CallContext) override
    {
        ++recentLoads;
        if (recentOutcomes.empty()) {
            co_return NetworkOutcome::success();
        }
        NetworkOutcome outcome = recentOutcomes.front();
        recentOutcomes.pop_front();
        co_return outcome;
    }
    QCoro::Task<VoidResult> ensureNotifiedFromServer(Direction, CallContext) override
    {
        ++notifiedLoads;
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<Message>> getOrLoadMessage(QString id) override
    {
        const auto found = messages.constFind(id);
        co_return found == messages.constEnd() ? std::nullopt : std::optional<Message>(*found);
    }
};

class RecordingWorkspaces final : public WorkspaceRepository
{
public:
    QList<QList<Update>> handledBatches;
    QList<QList<WorkspaceMembership>> membershipBatches;
    QStringList fetched;
    QList<QStringList> removed;
    QStringList joined;
    std::optional<OndrelError> failBulkRemove;

    QCoro::Task<VoidResult> handleUpdates(QList<Update> updates) override
    {
        handledBatches.append(updates);
        co_return std::nullopt;
    }
    QCoro::Task<Result<QStringList>>
    applyWorkspaceMemberships(QList<WorkspaceMembership> memberships, QString) override
    {
        membershipBatches.append(memberships);
        co_return joined;
    }
    QCoro::Task<Result<std::optional<Workspace>>> getById(QString id) override
    {
        fetched.append(id);
        co_return std::optional<Workspace>();
    }
    std::optional<Workspace> peekWorkspace(const QString&) override { return std::nullopt; }
    Stream<Result<std::optional<Workspace>>> watchById(QString) override
    {
        return justStream(Result<std::optional<Workspace>>(std::nullopt));
    }
    QCoro::Task<Result<QList<Workspace>>> getAllWorkspaces() override
    {
        co_return QList<Workspace>();
    }
    QCoro::Task<Result<QList<Workspace>>> getNonPersonalWorkspaces() override
    {
        co_return QList<Workspace>();
    }
    QCoro::Task<VoidResult> bulkRemove(QStringList ids) override
    {
        removed.append(ids);
        co_return failBulkRemove;
    }
};

class RecordingLabels final : public LabelRepository
{
public:
    int refreshes = 0;
    QCoro::Task<VoidResult> refreshAllLabels(CallContext) override
    {
        ++refreshes;
        co_return std::nullopt;
    }
};

class RecordingAi final : public AiMagicRepository
{
public:
    int promptRefreshes = 0;
    int responseRefreshes = 0;
    QCoro::Task<VoidResult> refreshAllAiPrompts(CallContext) override
    {
        ++promptRefreshes;
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> refreshUserResponses(CallContext) override
    {
        ++responseRefreshes;
        co_return std::nullopt;
    }
};

class RecordingLive final : public LiveRepository
{
public:
    int signals_ = 0;
    void handleSettingsChanged() override { ++signals_; }
};

class RecordingFolders final : public FolderRepository
{
public:
    int fetches = 0;
    // When set, every fetch waits for it (a function that hangs).
    std::optional<Completer<void>> gate;
    QCoro::Task<VoidResult> fetchRootFiles(CallContext) override
    {
        ++fetches;
        if (gate) {
            auto waiting = *gate;
            co_await waiting.future();
        }
        co_return std::nullopt;
    }
};

class RecordingAuthentication final : public AuthenticationRepository
{
public:
    int calls = 0;
    QCoro::Task<NetworkOutcome> getUserDataOutcome(CallContext) override
    {
        ++calls;
        co_return NetworkOutcome::success();
    }
};

class RecordingUserPreferences final : public FetchUserPreferences
{
public:
    int calls = 0;
    QCoro::Task<VoidResult> call(CallContext) override
    {
        ++calls;
        co_return std::nullopt;
    }
};

class RecordingWorkspaceRefresh final : public FetchWorkspacesOrUpdates
{
public:
    int calls = 0;
    QCoro::Task<NetworkOutcome> call(CallContext) override
    {
        ++calls;
        co_return NetworkOutcome::success();
    }
};

class RecordingInbox final : public RefreshInboxNotifications
{
public:
    int calls = 0;
    QCoro::Task<Result<int>> call(CallContext) override
    {
        ++calls;
        co_return 0;
    }
};

class RecordingContacts final : public ondrel::testing::ContactRepositoryStub
{
public:
    QList<bool> refreshes;
    int clears = 0;
    QCoro::Task<VoidResult> refreshContacts(bool isPrimeSync, CallContext) override
    {
        refreshes.append(isPrimeSync);
        co_return std::nullopt;
    }
    QCoro::Task<void> clear() override
    {
        ++clears;
        co_return;
    }
    QCoro::Task<Result<QHash<QString, Contact>>> getContactsMapByIds(QStringList ids,
                                                                     bool waitOnServer) override
    {
        lookups.append({ids, waitOnServer});
        co_return QHash<QString, Contact>();
    }
    QCoro::Task<Result<QList<Contact>>> getContactsByIds(QStringList ids,
                                                         bool waitOnServer) override
    {
        lookups.append({ids, waitOnServer});
        if (!stored) {
            co_return QList<Contact>();
        }
        auto reading = stored(ids);
        co_return co_await std::move(reading);
    }
    Stream<Result<QList<Contact>>> watchByIds(QStringList ids) override
    {
        watches.append(ids);
        if (watched) {
            return watched(ids);
        }
        return justStream<Result<QList<Contact>>>(QList<Contact>{});
    }
    QCoro::Task<void> cleanUpContacts() override
    {
        ++cleanUps;
        co_return;
    }
    QList<std::pair<QStringList, bool>> lookups;
    int cleanUps = 0;
    QList<QStringList> watches;
    // What is stored, by ids (tests point these at a local contacts store); unset: nothing.
    std::function<QCoro::Task<Result<QList<Contact>>>(QStringList)> stored;
    std::function<Stream<Result<QList<Contact>>>(QStringList)> watched;
};

class RecordingSocket final : public WebSocketProvider
{
public:
    struct Emit
    {
        QString event;
        QString messageId;
        std::chrono::milliseconds position;
    };
    std::vector<Emit> emits;
    std::deque<SocketConnectionResult> results;
    Subject<MessageEvent> events;

    QCoro::Task<SocketConnectionResult> assertConnected() override
    {
        if (results.empty()) {
            co_return SocketConnectionResult::success;
        }
        const SocketConnectionResult result = results.front();
        results.pop_front();
        co_return result;
    }
    void listenToMessage(QString id, std::chrono::milliseconds position) override
    {
        emits.push_back({QStringLiteral("message:listen"), id, position});
    }
    void stopListeningToMessage(QString id, std::chrono::milliseconds position) override
    {
        emits.push_back({QStringLiteral("message:stop-listening"), id, position});
    }
    Stream<MessageEvent> messageEvents() override { return events.stream(); }
};

class RecordingSendQueue final : public MessageSendQueue
{
public:
    BehaviorSubject<QHash<QString, QString>> map{QHash<QString, QString>{}};
    Stream<QHash<QString, QString>> idSwapMap() override { return map.stream(); }
    QCoro::Task<void> startProcessing(SendQueueStartReason reason) override
    {
        started.append(reason);
        co_return;
    }
    QList<SendQueueStartReason> started;
};

// ---------------------------------------------------------------- the device

// The device's connectivity as the test sets it (`current.add(status)`); offline at first.
class FakeConnectivity final : public InternetConnectivityProvider
{
public:
    BehaviorSubject<InternetStatus> current{InternetStatus::notConnected};
    Stream<InternetStatus> watch() override { return current.stream(); }
    InternetStatus status() const override { return current.value(); }
    Stream<NetworkStatus> watchNetworkStatus() override { return {}; }
};

// ---------------------------------------------------------------- credentials

// No identity-provider session: requests are signed with the stored service token alone.
class NoSession final : public KeycloakSessionManager
{
public:
    std::optional<QString> accessToken() const override { return std::nullopt; }
    QCoro::Task<std::optional<QString>> ensureSessionRestored() override { co_return std::nullopt; }
    QCoro::Task<KeycloakRefreshOutcome> refreshSession() override
    {
        co_return KeycloakRefreshOutcome::noUser();
    }
    bool isAccessTokenExpiring() const override { return false; }
    bool hasNoSessionAfterInit() const override { return true; }
};

// A stored service token ("hv-current") and a stored profile.
class ServiceToken final : public CredentialStore
{
public:
    bool isKeycloakSession() const override { return false; }
    std::optional<QString> getHvToken() const override { return QStringLiteral("hv-current"); }
    QCoro::Task<void> removeAllTokens() override { co_return; }
    bool hasStoredProfile() const override { return true; }
    QCoro::Task<void> removeMyProfile() override { co_return; }
};

// ---------------------------------------------------------------- the feed

// Answers the feed from functions of the asked position and records every request.
class ScriptedFeed final : public UpdatesRepository
{
public:
    struct Asked
    {
        std::optional<QString> id;
        DateTime since;
    };
    struct AskedMemberships
    {
        MembershipType type;
        std::optional<QString> scope;
        std::optional<QString> membershipId;
        DateTime updatedSince;
    };
    std::function<Result<UpdatesPageResult>(const Asked&)> updates = [](const Asked&) {
        return Result<UpdatesPageResult>(UpdatesPageResult{});
    };
    std::function<Result<ChannelUpdatesPageResult>(const Asked&)> channels = [](const Asked&) {
        return Result<ChannelUpdatesPageResult>(ChannelUpdatesPageResult{});
    };
    std::function<Result<MembershipsResult>(const AskedMemberships&)> memberships =
        [](const AskedMemberships&) { return Result<MembershipsResult>(MembershipsResult{}); };
    std::vector<Asked> updateRequests;
    std::vector<Asked> channelRequests;
    std::vector<AskedMemberships> membershipRequests;

    QCoro::Task<Result<UpdatesPageResult>> fetchUpdates(std::optional<QString> id, int,
                                                        DateTime since, CallContext) override
    {
        updateRequests.push_back({id, since});
        co_return updates(updateRequests.back());
    }
    QCoro::Task<Result<ChannelUpdatesPageResult>>
    fetchChannelUpdates(std::optional<QString> channelId, int, DateTime since, CallContext) override
    {
        channelRequests.push_back({channelId, since});
        co_return channels(channelRequests.back());
    }
    QCoro::Task<Result<MembershipsResult>>
    fetchMemberships(std::optional<QString> channelId, int, std::optional<QString> membershipId,
                     MembershipType type, DateTime updatedSince, std::optional<QString> workspaceId,
                     CallContext) override
    {
        membershipRequests.push_back({type,
                                      type == MembershipType::workspace ? workspaceId : channelId,
                                      membershipId, updatedSince});
        co_return memberships(membershipRequests.back());
    }
};

} // namespace ondrel::sync_testing
