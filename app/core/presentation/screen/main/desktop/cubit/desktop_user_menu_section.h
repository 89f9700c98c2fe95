#pragma once

namespace ondrel {

// What the desktop shell's main content shows for the user menu, in the menu's order.
enum class DesktopUserMenuSection {
    none,
    linkedIdentities,
    editProfile,
    findContacts,
    gettingStarted,
    welcomeChecklist,
    spaces,
    workspaceDetail,
    workspaceConversationVisibility,
    settings,
    settingsConversationHistory,
    settingsConversationPrivacy,
    settingsRecording,
    settingsTranslation,
    settingsManageLabels,
    settingsNotifications,
    settingsDeveloperMenu,
    settingsKeyboardShortcuts,
    settingsDataAndStorage,
    notificationsGeneral,
    notificationsMessagesConversations,
    notificationsAsyncMeeting,
    notificationsWorkspaces,
    notificationsReminders,
    help,
    helpDocs,
    helpAdditionalResources,
    integrations,
    integrationsCredentials,
    integrationsAutomations,
    integrationsConnectors,
};

} // namespace ondrel
