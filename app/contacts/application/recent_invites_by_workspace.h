#pragma once

#include "app/contacts/application/contact_use_cases.h"
#include "app/search/contact_picker_result.h"
#include "domain/contacts/recent_item.h"
#include "domain/workspaces/workspace.h"

#include <memory>
#include <optional>

namespace ondrel {

class ChannelRepositoryImpl;

// The people and conversations the user picked recently in one workspace, as a picker's
// result: the newest entries of the workspace first (at most `limit`, 10 by default; in the
// personal space "personal" every recent person and conversation), the recent people outside
// the workspace, who of the workspace is a guest, and each person's workspaces. Conversations
// are only read from the store, never fetched. Failures leave entries out; the result's error
// is always none.
class RecentInvitesByWorkspace
{
public:
    static constexpr int kDefaultLimit = 10;

    struct Deps
    {
        std::shared_ptr<ContactRepository> contacts;
        std::shared_ptr<ChannelRepositoryImpl> conversations;
        std::shared_ptr<LocalRepository> preferences;
        std::shared_ptr<GetContactsWorkspaceIds> workspaceIds;
    };

    // The recent items newest first, split into contact ids and conversation ids.
    struct Recents
    {
        QList<RecentItem> sorted = {};
        QStringList contactIds = {};
        QStringList conversationIds = {};
    };

    explicit RecentInvitesByWorkspace(Deps deps) : m_deps(std::move(deps)) {}

protected:
    Recents prepare() const;
    // The stored conversations of the ids (a failed read: none). Holds nothing of the use case,
    // so a stream may outlive it.
    static QCoro::Task<QList<Channel>> storedConversations(Deps deps, QStringList ids);
    static ContactPickerResult build(const Deps& deps, const QList<Contact>& contacts,
                                     const QList<Channel>& conversations, std::optional<int> limit,
                                     const QList<RecentItem>& sorted, const Workspace& workspace);

    Deps m_deps;
};

// Follows the stored contacts: rebuilt whenever they change, so a recent person fetched late
// shows up in a later value.
class WatchRecentInvitesByWorkspace final : public RecentInvitesByWorkspace
{
public:
    using RecentInvitesByWorkspace::RecentInvitesByWorkspace;

    Stream<ContactPickerResult> call(Workspace workspace, std::optional<int> limit = std::nullopt);
};

// Once: the stored recent people and the fetched missing ones (a failed fetch: no people).
class GetRecentInvitesByWorkspace final : public RecentInvitesByWorkspace
{
public:
    using RecentInvitesByWorkspace::RecentInvitesByWorkspace;

    QCoro::Task<ContactPickerResult> call(Workspace workspace,
                                          std::optional<int> limit = std::nullopt);
};

} // namespace ondrel
