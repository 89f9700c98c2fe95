#pragma once

// The contact use cases on real parts: the conversation repository's set-up (stores on files,
// the preferences store signed in as "me", the facade against the stand-in in a scope of the
// test's own) with the contacts database, its store and the contact repository over the same
// facade.
#include "app/contacts/application/contact_use_cases.h"
#include "app/contacts/application/recent_invites_by_workspace.h"
#include "data/contacts/contact_repository_impl.h"
#include "data/contacts/contacts_database.h"
#include "data/conversations/channel_repository_fixture.h"
#include "data/settings/remote_user_profile_data_source_impl.h"

#include <QDir>

namespace ondrel::contact_use_case_testing {

using conversation_store_testing::collect;
using conversation_store_testing::run;

class ContactUseCaseTest : public conversation_store_testing::ChannelRepositoryTest
{
protected:
    void SetUp() override
    {
        ChannelRepositoryTest::SetUp();
        contactsDb = contacts_db::open(folder.path(), clock);
        contactStore = LocalContactDataSourceImpl::create({.database = contactsDb});
        contacts = ContactRepositoryImpl::create(
            {.remote = std::make_shared<SwaggerRemoteContactDataSource>(facade.api),
             .local = contactStore,
             .lookup = nullptr,
             .cursors = cursors,
             .userProfiles = std::make_shared<RemoteUserProfileDataSourceImpl>(facade.api),
             .triggerManaged = {},
             .logger = nullptr},
            clock);
        invitesDeps = {.contacts = contacts,
                       .conversations = repository,
                       .preferences = preferences.repository,
                       .workspaceIds = std::make_shared<GetContactsWorkspaceIds>()};
    }
    void TearDown() override
    {
        EXPECT_TRUE(testkit::waitUntil(
            [this] { return client->transport().transfersAwaitingAnswer() == 0; }));
        testkit::drainEvents();
        contacts.reset();
        contactStore.reset();
        run(contactsDb->close());
        ChannelRepositoryTest::TearDown();
    }

    // A person of the given workspaces, each with its role text.
    static Contact person(const QString& id, const QList<std::pair<QString, QString>>& roles = {},
                          const QString& first = QStringLiteral("Ann"))
    {
        Contact fields;
        fields.userId = id;
        fields.hasOndrelAccount = true;
        for (const auto& [workspaceId, role] : roles) {
            fields.workspaceIds.append(workspaceId);
            fields.workspaceRoles.append(WorkspaceRole{.workspaceId = workspaceId, .role = role});
        }
        return Contact::make(fields, first, QStringLiteral("Lee"), std::nullopt);
    }
    void store(const QList<Contact>& people)
    {
        ASSERT_FALSE(run(contactStore->bulkUpsert(people)).has_value());
    }
    // The service knows these people, of workspace "w1".
    void serveContacts(const QStringList& ids)
    {
        Json list = Json::array();
        for (const QString& id : ids) {
            list.push_back(
                {{"user_guid", id.toStdString()},
                 {"first_name", "Served"},
                 {"last_name", "Lee"},
                 {"created_at", "2024-01-01T00:00:00.000Z"},
                 {"is_allowed_to_receive_notification", true},
                 {"workspace_guids", Json::array({"w1"})},
                 {"workspace_roles", Json::array({{{"workspace_id", "w1"}, {"role", "member"}}})}});
        }
        call(QStringLiteral("POST"), QStringLiteral("/__control/contacts"), {{"contacts", list}});
    }
    std::vector<QStringList> contactPosts()
    {
        std::vector<QStringList> posts;
        for (const Json& body : receivedBodies("POST", "/contacts")) {
            QStringList ids;
            for (const auto& id : body.value("user_guids", Json::array())) {
                ids.append(QString::fromStdString(id.get<std::string>()));
            }
            posts.push_back(ids);
        }
        return posts;
    }
    void recents(const QList<RecentItem>& items)
    {
        run(preferences.repository->saveRecentItems(items));
    }
    static RecentItem recentContact(const QString& id, qint64 at)
    {
        return RecentItem{.type = RecentItemType::contact, .id = id, .timestamp = at};
    }
    static RecentItem recentConversation(const QString& id, qint64 at)
    {
        return RecentItem{.type = RecentItemType::conversation, .id = id, .timestamp = at};
    }
    static Workspace workspace(const QString& id)
    {
        Workspace w;
        w.workspaceId = id;
        return w;
    }
    // A preferences store in a folder of its own, nobody signed in.
    std::shared_ptr<LocalRepository> signedOut()
    {
        const QString path = folder.path() + QStringLiteral("/signed-out");
        QDir().mkpath(path);
        outside = std::make_unique<sync_testing::Preferences>(path);
        return outside->repository;
    }

    std::shared_ptr<sqlite::Database> contactsDb;
    std::shared_ptr<LocalContactDataSourceImpl> contactStore;
    std::shared_ptr<ContactRepositoryImpl> contacts;
    RecentInvitesByWorkspace::Deps invitesDeps;
    std::unique_ptr<sync_testing::Preferences> outside;
};

} // namespace ondrel::contact_use_case_testing
