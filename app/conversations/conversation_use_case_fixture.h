#pragma once

// The conversation use cases on real parts: the conversation repository and the message
// repository on files in a temp folder, against the stand-in service. Workspaces, contacts and
// the neighbouring use cases that are not built yet are fakes.
#include "data/conversations/channel_repository_fixture.h"
#include "data/core/local_request_time_info_data_source_impl.h"
#include "data/messages/remote/local_message_interaction_data_source_impl.h"
#include "data/messages/remote/remote_message_data_source.h"
#include "data/messages/repository/message_repository_impl.h"
#include "data/messages/store/local_message_data_source_impl.h"
#include "data/messages/store/message_store_fixture.h"
#include "data/messages/store/messages_database.h"
#include "domain/contacts/contact_repository_stub_fixture.h"
#include "domain/contacts/get_my_profile.h"
#include "domain/messages/fetch_initial_conversation_messages.h"
#include "domain/workspaces/workspace_repository.h"
#include "platform/async/just_stream.h"

#include <QHash>

namespace ondrel::conversation_use_case_testing {

using Json = nlohmann::ordered_json;
using conversation_answers_testing::channelAnswer;
using conversation_store_testing::channelOf;
using conversation_store_testing::member;
using conversation_store_testing::run;
using message_store_testing::messageOf;
using message_store_testing::richMessage;

// The workspaces as a store and a service would hold them.
class FakeWorkspaces final : public WorkspaceRepository
{
public:
    // What the store holds, in order.
    QList<Workspace> stored;
    // What memory holds.
    QHash<QString, Workspace> cached;
    // A failure for every read while set.
    std::optional<OndrelError> failure;
    QStringList fetched;

    QCoro::Task<VoidResult> handleUpdates(QList<Update>) override { co_return std::nullopt; }
    QCoro::Task<Result<QStringList>> applyWorkspaceMemberships(QList<WorkspaceMembership>,
                                                               QString) override
    {
        co_return QStringList();
    }
    QCoro::Task<Result<std::optional<Workspace>>> getById(QString workspaceId) override
    {
        fetched.append(workspaceId);
        if (failure) {
            co_return std::unexpected(*failure);
        }
        for (const Workspace& workspace : stored) {
            if (workspace.workspaceId == workspaceId) {
                co_return std::optional<Workspace>(workspace);
            }
        }
        co_return std::optional<Workspace>();
    }
    Stream<Result<std::optional<Workspace>>> watchById(QString workspaceId) override
    {
        return justStream(Result<std::optional<Workspace>>(peekWorkspace(workspaceId)));
    }
    std::optional<Workspace> peekWorkspace(const QString& workspaceId) override
    {
        const auto found = cached.constFind(workspaceId);
        return found == cached.constEnd() ? std::nullopt : std::optional<Workspace>(*found);
    }
    QCoro::Task<Result<QList<Workspace>>> getAllWorkspaces() override
    {
        if (failure) {
            co_return std::unexpected(*failure);
        }
        co_return stored;
    }
    QCoro::Task<Result<QList<Workspace>>> getNonPersonalWorkspaces() override
    {
        if (failure) {
            co_return std::unexpected(*failure);
        }
        QList<Workspace> out;
        for (const Workspace& workspace : stored) {
            if (!workspace.isPersonalWorkspace()) {
                out.append(workspace);
            }
        }
        co_return out;
    }
    QCoro::Task<VoidResult> bulkRemove(QStringList) override { co_return std::nullopt; }
};

inline Workspace workspaceOf(const QString& id,
                             std::optional<QString> role = QStringLiteral("member"))
{
    return Workspace{.workspaceId = id,
                     .workspaceName = QStringLiteral("Space ") + id,
                     .roleCd = std::move(role)};
}

// The entries of `known` under the ids.
template <typename T>
QHash<QString, T> knownAmong(const QHash<QString, T>& known, const QStringList& ids)
{
    QHash<QString, T> found;
    for (const QString& id : ids) {
        if (known.contains(id)) {
            found.insert(id, known.value(id));
        }
    }
    return found;
}

inline QStringList idsOf(const QList<Channel>& channels)
{
    QStringList ids;
    for (const Channel& channel : channels) {
        ids.append(channel.channelGuid);
    }
    return ids;
}

// The contacts a contact store would hold.
class FakeContacts final : public ondrel::testing::ContactRepositoryStub
{
public:
    QHash<QString, Contact> known;
    QList<QStringList> lookups;
    int cleanUps = 0;

    QCoro::Task<Result<QHash<QString, Contact>>> getContactsMapByIds(QStringList ids, bool) override
    {
        lookups.append(ids);
        co_return knownAmong(known, ids);
    }
    QCoro::Task<Result<QList<Contact>>> getContactsByIds(QStringList ids, bool) override
    {
        lookups.append(ids);
        co_return knownAmong(known, ids).values();
    }
    Stream<Result<QList<Contact>>> watchByIds(QStringList ids) override
    {
        return justStream<Result<QList<Contact>>>(knownAmong(known, ids).values());
    }
    QCoro::Task<void> cleanUpContacts() override
    {
        ++cleanUps;
        co_return;
    }
};

class RecordingInitialMessages final : public FetchInitialConversationMessages
{
public:
    QList<std::pair<QString, int>> calls;
    QCoro::Task<VoidResult> call(QString conversationId, int limit) override
    {
        calls.append({conversationId, limit});
        co_return std::nullopt;
    }
};

// The stored profile of the preferences store.
class StoredProfile final : public MyProfileSource
{
public:
    explicit StoredProfile(std::shared_ptr<LocalRepository> local) : m_local(std::move(local)) {}
    std::optional<MyProfile> getMyProfile() const override { return m_local->getMyProfile(); }

private:
    std::shared_ptr<LocalRepository> m_local;
};

class ConversationUseCaseTest : public conversation_store_testing::ChannelRepositoryTest
{
protected:
    void SetUp() override
    {
        ChannelRepositoryTest::SetUp();
        messageDb = messages_db::open(folder.path(), clock);
        messageStore = LocalMessageDataSourceImpl::create(
            {.database = messageDb,
             .legacyDatabase = document,
             .documentCursors = std::make_shared<LocalRequestTimeInfoDataSourceImpl>(document),
             .pendingIds = &noPendingIds,
             .logger = nullptr},
            clock);
        run(messageStore->legacyCarriedOver());
        messages = MessageRepositoryImpl::create(
            {.local = messageStore,
             .localInteractions = std::make_shared<LocalMessageInteractionDataSourceImpl>(document),
             .remote = std::make_shared<SwaggerRemoteMessageDataSource>(facade.api),
             .audioCache = nullptr,
             .localRepository = preferences.repository,
             .conversations = repository,
             .requestTimeInfo = cursors,
             .analytics = analytics,
             .triggerManaged = {},
             .logger = nullptr,
             .clock = clock});
    }
    void TearDown() override
    {
        messages.reset();
        run(messageStore->dispose());
        messageStore.reset();
        run(messageDb->close());
        messageDb.reset();
        ChannelRepositoryTest::TearDown();
    }

    static QCoro::Task<Result<QSet<QString>>> noPendingIds() { co_return QSet<QString>(); }

    void storeMessages(const QList<Message>& list)
    {
        auto stored = run(messages->storeList(list));
        ASSERT_TRUE(stored.has_value()) << stored.error().message.toStdString();
    }

    std::shared_ptr<sqlite::Database> messageDb;
    std::shared_ptr<LocalMessageDataSourceImpl> messageStore;
    std::shared_ptr<MessageRepositoryImpl> messages;
    std::shared_ptr<FakeWorkspaces> workspaces = std::make_shared<FakeWorkspaces>();
    std::shared_ptr<FakeContacts> people = std::make_shared<FakeContacts>();
    std::shared_ptr<const GetMyProfile> getMyProfile = std::make_shared<const GetMyProfile>(
        std::make_shared<const StoredProfile>(preferences.repository));
};

} // namespace ondrel::conversation_use_case_testing
