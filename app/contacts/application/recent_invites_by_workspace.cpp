#include "app/contacts/application/recent_invites_by_workspace.h"

#include "app/contacts/application/task_stream.h"
#include "data/conversations/channel_repository_impl.h"
#include "data/preferences/local_repository.h"

#include <algorithm>

namespace ondrel {

RecentInvitesByWorkspace::Recents RecentInvitesByWorkspace::prepare() const
{
    Recents recents;
    recents.sorted = m_deps.preferences->recentInvites();
    std::stable_sort(
        recents.sorted.begin(), recents.sorted.end(),
        [](const RecentItem& a, const RecentItem& b) { return a.timestamp > b.timestamp; });
    for (const RecentItem& item : std::as_const(recents.sorted)) {
        (item.type == RecentItemType::contact ? recents.contactIds : recents.conversationIds)
            .append(item.id);
    }
    return recents;
}

QCoro::Task<QList<Channel>> RecentInvitesByWorkspace::storedConversations(Deps deps,
                                                                          QStringList ids)
{
    if (ids.isEmpty()) {
        co_return QList<Channel>();
    }
    Result<QList<Channel>> stored = co_await deps.conversations->readChannelsByIds(ids, false);
    co_return stored ? *stored : QList<Channel>();
}

ContactPickerResult
RecentInvitesByWorkspace::build(const Deps& deps, const QList<Contact>& contacts,
                                const QList<Channel>& conversations, std::optional<int> limit,
                                const QList<RecentItem>& sorted, const Workspace& workspace)
{
    const bool personal = workspace.isPersonalWorkspace();
    const QString workspaceId = workspace.workspaceId;
    QHash<QString, ShareVoiceMemoInvite> people;
    for (const Contact& contact : contacts) {
        people.insert(contact.userId, ShareVoiceMemoInvite::person(contact.toInvite()));
    }
    QHash<QString, ShareVoiceMemoInvite> channels;
    for (const Channel& channel : conversations) {
        if (personal || channel.workspaceGuid == workspaceId) {
            channels.insert(channel.channelGuid, ShareVoiceMemoInvite::of(channel));
        }
    }

    ContactPickerResult::Entries recent;
    for (const RecentItem& item : sorted) {
        if (item.type == RecentItemType::contact) {
            const auto it = people.constFind(item.id);
            if (it != people.cend() &&
                (personal || it->invite->workspaceIds.contains(workspaceId))) {
                recent.insert(item.id, *it);
            }
        } else if (const auto it = channels.constFind(item.id); it != channels.cend()) {
            recent.insert(item.id, *it);
        }
    }

    ContactPickerResult result;
    if (!personal) {
        const std::optional<MyProfile> me = deps.preferences->getMyProfile();
        for (const Contact& contact : contacts) {
            if (contact.workspaceIds.contains(workspaceId) || (me && contact.userId == me->id)) {
                bool guest = false;
                for (const WorkspaceRole& role : contact.workspaceRoles) {
                    guest = guest || (role.workspaceId == workspaceId && role.userIsGuest());
                }
                result.isGuestMap.insert(contact.userId, guest);
            } else {
                result.outOfWorkspaceContacts.insert(
                    contact.userId, ShareVoiceMemoInvite::person(contact.toInvite()));
            }
        }
    }
    result.contactWorkspaces = GetContactsWorkspaceIds::of(contacts);
    const int take = limit.value_or(kDefaultLimit);
    for (const QString& key : recent.keys()) {
        if (result.contacts.size() >= take) {
            break;
        }
        result.contacts.insert(key, recent.value(key));
    }
    return result;
}

Stream<ContactPickerResult> WatchRecentInvitesByWorkspace::call(Workspace workspace,
                                                                std::optional<int> limit)
{
    const Recents recents = prepare();
    const Deps deps = m_deps;
    Stream<QList<Channel>> conversations =
        streamOfTask(storedConversations(deps, recents.conversationIds),
                     QStringLiteral("WatchRecentInvitesByWorkspace conversations"));
    return conversations.switchMap([deps, recents, workspace,
                                    limit](const QList<Channel>& channels) {
        if (recents.contactIds.isEmpty()) {
            return justStream(build(deps, {}, channels, limit, recents.sorted, workspace));
        }
        return deps.contacts->watchByIds(recents.contactIds)
            .where([](const Result<QList<Contact>>& value) { return value.has_value(); })
            .map([deps, recents, workspace, limit, channels](const Result<QList<Contact>>& value) {
                return build(deps, *value, channels, limit, recents.sorted, workspace);
            });
    });
}

QCoro::Task<ContactPickerResult> GetRecentInvitesByWorkspace::call(Workspace workspace,
                                                                   std::optional<int> limit)
{
    const Recents recents = prepare();
    QList<Contact> contacts;
    if (!recents.contactIds.isEmpty()) {
        Result<QList<Contact>> fetched = co_await m_deps.contacts->getByIds(recents.contactIds);
        if (fetched) {
            contacts = *fetched;
        }
    }
    const QList<Channel> channels = co_await storedConversations(m_deps, recents.conversationIds);
    co_return build(m_deps, contacts, channels, limit, recents.sorted, workspace);
}

} // namespace ondrel
