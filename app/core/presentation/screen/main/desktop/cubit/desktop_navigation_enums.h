#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

// What the desktop shell's main content shows.
enum class DesktopContentType {
    none,
    conversation,
    recording,
    playlistQueue,
    voiceMemos,
    contacts,
    notebook,
    userMenu,
    inbox,
    aiChats,
    agents,
    voiceAgents,
    availableWorkspaces,
    claimOndrelLink,
    live,
};

// The pane of the shell's secondary sidebar; `none` hides the sidebar.
enum class DesktopSecondarySidebarContent {
    none,
    pendingMessages,
    conversationSettings,
    actionItems,
    conversationAttachments,
    workspaceSettings,
    conversationReminders,
    messageAttachments,
    voiceMemoDetail,
    contactDetail,
    profileEntry,
    forwardedMessageDetail,
    messageDetail,
    webhookSettings,
    conversationFeed,
    externalLink,
    discussionView,
    agentConversations,
    agentContacts,
    agentSettings,
    agentWebhookDetails,
    voiceAgentTools,
    agentConnectionDetails,
    skillDetails,
    accountAutomationDetails,
};

// The shell panel that has keyboard focus.
enum class DesktopPanel { none, navigation, primary, main, secondary };

// The primary tab; its index (`tabIndexOf`) is what the main screen controller stores.
enum class DesktopTab {
    chats,
    voiceMemos,
    contacts,
    userMenu,
    notebook,
    playlists,
    agents,
    inbox,
    aiChats,
    live,
};

int tabIndexOf(DesktopTab tab);
// Absent for an absent index; `chats` for an index no tab has.
std::optional<DesktopTab> desktopTabFromIndex(std::optional<int> index);

// A destination of the navigation rail, in rail order.
enum class DesktopDestination {
    chats,
    live,
    voiceMemos,
    playlists,
    contacts,
    notebook,
    agents,
    aiChats,
    inbox,
    settings, // the user menu, shown as the user's avatar
};

// The tab the destination selects.
DesktopTab tabOf(DesktopDestination destination);
// Its unique text id, also the translation key of its title.
QString idOf(DesktopDestination destination);
// The translation of the id.
QString titleOf(DesktopDestination destination);
// The first destination in rail order whose id is `id`.
std::optional<DesktopDestination> desktopDestinationFromId(const QString& id);
// The destinations in rail order, without `settings` unless the profile is loaded and without
// `live` unless live mode is available.
QList<DesktopDestination> availableDesktopDestinations(bool profileLoaded, bool liveAvailable);
// The first destination whose tab has the index; absent for an absent index or none.
std::optional<DesktopDestination> desktopDestinationForTabIndex(std::optional<int> index);

// The kind of object a permanent link points to.
enum class PermalinkType { message, conversation, workspace, shareLink, actionItem, unknown };

// "PermalinkType." and the value's name.
QString permalinkTypeText(PermalinkType type);
// The value whose text form is `text`; `conversation` for any other text.
PermalinkType permalinkTypeFromText(const QString& text);

// The step of the delete-account flow.
enum class DeleteFlowPanel { verifyKeyword, confirmationCode };

} // namespace ondrel
