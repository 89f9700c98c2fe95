#pragma once

#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_enums.h"
#include "app/core/presentation/screen/main/desktop/cubit/desktop_user_menu_section.h"
#include "domain/attachments/attachment_data.h"
#include "domain/attachments/attachment_data_group.h"
#include "domain/core/wrapped.h"
#include "domain/library/conversation_shortcut.h"
#include "domain/library/playlist.h"
#include "domain/messages/message.h"
#include "domain/users/user_profile_entry.h"
#include "domain/workspaces/suggested_workspaces.h"
#include "domain/workspaces/workspace.h"
#include "platform/ui/route_args.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace ondrel {

// Route arguments handed to a pane unchanged. Shared and never changed once made, so two states
// hold equal arguments exactly when they hold the same object.
using PaneRouteArguments = std::shared_ptr<const ui::RouteArgs>;

// Everything the desktop shell shows besides the current tab: the main content, the secondary
// sidebar's pane, the overlays, the sidebars' visibility and widths, and the one-shot requests
// (counters that the views react to). Owned by DesktopNavigationCubit.
//
// `copyWith` takes every field but `hasShownContent`. A plain argument that is omitted keeps the
// field, so a copy never clears a plain field back to absent; a boxed one (`Wrapped`) that holds
// nothing clears it. `hasShownContent` latches: a copy whose content is not `none` sets it, any
// other copy keeps it; only a new initial state is without it.
struct DesktopNavigationState
{
    DesktopContentType contentType = DesktopContentType::none;
    bool hasShownContent = false;
    // The conversation of the conversation and recording contents; kept through other contents
    // as the remembered last conversation.
    std::optional<QString> conversationId = {};
    std::optional<QString> workspaceId = {};
    std::optional<Playlist> playlist = {};
    DesktopSecondarySidebarContent secondarySidebarContent = DesktopSecondarySidebarContent::none;
    std::optional<QString> secondarySidebarConversationId = {};
    std::optional<QString> secondarySidebarWorkspaceId = {};
    std::optional<Workspace> secondarySidebarWorkspace = {};
    // The pane was opened from the conversation settings pane; its back action returns there.
    bool secondarySidebarFromSettings = false;
    std::optional<QString> secondarySidebarMessageId = {}; // boxed
    std::optional<Message> secondarySidebarMessage = {};
    QList<AttachmentData> secondarySidebarMessageAttachments = {};
    std::optional<QString> secondarySidebarUserId = {};
    std::optional<ProfileGroup> secondarySidebarProfileGroup = {};
    std::optional<UserProfileEntry> secondarySidebarProfileEntry = {}; // boxed; absent: a new one
    std::optional<PaneRouteArguments> secondarySidebarRouteArguments = {}; // boxed
    bool secondarySidebarIsFromVoiceMemos = false;
    std::optional<int> secondarySidebarWebhookSlotIndex = {};
    std::optional<ConversationShortcut> secondarySidebarWebhookShortcut = {};
    std::optional<QString> secondarySidebarWebhookConversationId = {};
    std::optional<QString> selectedWorkspaceId = {};
    QList<JoinableSuggestedWorkspace> availableWorkspaces = {};
    DesktopUserMenuSection availableWorkspacesBackSection = DesktopUserMenuSection::none;
    std::optional<Message> discussionParentMessage = {}; // boxed
    bool discussionIsFromAiChat = false;
    bool discussionHasFocus = false;
    int bottomBarFocusToken = 0;
    int discussionBottomBarFocusToken = 0;
    int secondaryBottomBarFocusToken = 0;
    DesktopUserMenuSection userMenuSection = DesktopUserMenuSection::none;
    std::optional<Workspace> userMenuWorkspace = {};
    std::optional<Workspace> conversationSourceWorkspace = {}; // boxed
    std::optional<QString> helpDocsUrl = {};
    std::optional<QString> helpDocsTitle = {};
    DesktopUserMenuSection helpDocsBackSection = DesktopUserMenuSection::help;
    DesktopUserMenuSection userMenuBackSection = DesktopUserMenuSection::none;
    bool userMenuBackClearsContent = false;
    std::optional<QString> conversationMessageId = {}; // boxed
    bool conversationAutoScroll = false;
    int conversationScrollToken = 0;
    bool shouldStartRecording = false;
    bool isSearchActive = false;
    QString searchTerm = {};
    std::optional<QString> aiChatsConversationId = {}; // boxed; absent: the global AI chats
    int newAiChatToken = 0;
    std::optional<QString> recordingReplyToMessageId = {}; // boxed
    bool recordingIsFromOndrelLink = false;
    QList<AttachmentDataGroup> recordingAttachments = {};
    QList<AttachmentDataGroup> conversationRecordingAttachments = {};
    std::optional<QString> recordingRedirectUrl = {}; // boxed
    QList<AttachmentData> attachmentViewerAttachments = {};
    // Present while the full-window attachment viewer is open.
    std::optional<QString> attachmentViewerAttachmentId = {};  // boxed
    std::optional<QString> attachmentViewerMessageId = {};     // boxed
    std::optional<QString> previousConversationIdForBack = {}; // boxed
    bool currentConversationIsDerived = false;
    bool conversationIsFromOndrelLink = false;
    std::optional<QString> selectedAgentId = {};                        // boxed
    std::optional<QString> selectedVoiceAgentId = {};                   // boxed
    std::optional<QString> agentSettingsPreselectedConversationId = {}; // boxed
    std::optional<QString> voiceAgentToolsConversationId = {};          // boxed
    std::optional<QString> voiceAgentToolsAgentName = {};               // boxed
    std::optional<QString> selectedConnectorId = {};                    // boxed
    std::optional<QString> selectedSkillId = {};                        // boxed
    std::optional<QString> voiceAgentToolsWorkspaceId = {};             // boxed
    // The agent webhook subscription, or the account automation, of their detail panes.
    std::optional<QString> secondarySidebarWebhookSubscriptionId = {}; // boxed
    std::optional<QString> previousAgentIdForBack = {};                // boxed
    // Chosen by the user, in logical pixels; absent is the default width.
    std::optional<double> primarySidebarWidth = {};   // boxed
    std::optional<double> secondarySidebarWidth = {}; // boxed
    bool isPrimarySidebarHidden = false;

    bool operator==(const DesktopNavigationState&) const = default;

    struct Changes
    {
        std::optional<DesktopContentType> contentType = {};
        std::optional<QString> conversationId = {};
        std::optional<QString> workspaceId = {};
        std::optional<Playlist> playlist = {};
        std::optional<DesktopSecondarySidebarContent> secondarySidebarContent = {};
        std::optional<QString> secondarySidebarConversationId = {};
        std::optional<QString> secondarySidebarWorkspaceId = {};
        std::optional<Workspace> secondarySidebarWorkspace = {};
        std::optional<bool> secondarySidebarFromSettings = {};
        std::optional<Wrapped<QString>> secondarySidebarMessageId = {};
        std::optional<Message> secondarySidebarMessage = {};
        std::optional<QList<AttachmentData>> secondarySidebarMessageAttachments = {};
        std::optional<QString> secondarySidebarUserId = {};
        std::optional<ProfileGroup> secondarySidebarProfileGroup = {};
        std::optional<Wrapped<UserProfileEntry>> secondarySidebarProfileEntry = {};
        std::optional<Wrapped<PaneRouteArguments>> secondarySidebarRouteArguments = {};
        std::optional<bool> secondarySidebarIsFromVoiceMemos = {};
        std::optional<int> secondarySidebarWebhookSlotIndex = {};
        std::optional<ConversationShortcut> secondarySidebarWebhookShortcut = {};
        std::optional<QString> secondarySidebarWebhookConversationId = {};
        std::optional<QString> selectedWorkspaceId = {};
        std::optional<QList<JoinableSuggestedWorkspace>> availableWorkspaces = {};
        std::optional<DesktopUserMenuSection> availableWorkspacesBackSection = {};
        std::optional<Wrapped<Message>> discussionParentMessage = {};
        std::optional<bool> discussionIsFromAiChat = {};
        std::optional<bool> discussionHasFocus = {};
        std::optional<int> bottomBarFocusToken = {};
        std::optional<int> discussionBottomBarFocusToken = {};
        std::optional<int> secondaryBottomBarFocusToken = {};
        std::optional<DesktopUserMenuSection> userMenuSection = {};
        std::optional<Workspace> userMenuWorkspace = {};
        std::optional<Wrapped<Workspace>> conversationSourceWorkspace = {};
        std::optional<QString> helpDocsUrl = {};
        std::optional<QString> helpDocsTitle = {};
        std::optional<DesktopUserMenuSection> helpDocsBackSection = {};
        std::optional<DesktopUserMenuSection> userMenuBackSection = {};
        std::optional<bool> userMenuBackClearsContent = {};
        std::optional<Wrapped<QString>> conversationMessageId = {};
        std::optional<bool> conversationAutoScroll = {};
        std::optional<int> conversationScrollToken = {};
        std::optional<bool> shouldStartRecording = {};
        std::optional<bool> isSearchActive = {};
        std::optional<QString> searchTerm = {};
        std::optional<Wrapped<QString>> aiChatsConversationId = {};
        std::optional<int> newAiChatToken = {};
        std::optional<Wrapped<QString>> recordingReplyToMessageId = {};
        std::optional<bool> recordingIsFromOndrelLink = {};
        std::optional<QList<AttachmentDataGroup>> recordingAttachments = {};
        std::optional<QList<AttachmentDataGroup>> conversationRecordingAttachments = {};
        std::optional<Wrapped<QString>> recordingRedirectUrl = {};
        std::optional<QList<AttachmentData>> attachmentViewerAttachments = {};
        std::optional<Wrapped<QString>> attachmentViewerAttachmentId = {};
        std::optional<Wrapped<QString>> attachmentViewerMessageId = {};
        std::optional<Wrapped<QString>> previousConversationIdForBack = {};
        std::optional<bool> currentConversationIsDerived = {};
        std::optional<bool> conversationIsFromOndrelLink = {};
        std::optional<Wrapped<QString>> selectedAgentId = {};
        std::optional<Wrapped<QString>> selectedVoiceAgentId = {};
        std::optional<Wrapped<QString>> agentSettingsPreselectedConversationId = {};
        std::optional<Wrapped<QString>> voiceAgentToolsConversationId = {};
        std::optional<Wrapped<QString>> voiceAgentToolsAgentName = {};
        std::optional<Wrapped<QString>> selectedConnectorId = {};
        std::optional<Wrapped<QString>> selectedSkillId = {};
        std::optional<Wrapped<QString>> voiceAgentToolsWorkspaceId = {};
        std::optional<Wrapped<QString>> secondarySidebarWebhookSubscriptionId = {};
        std::optional<Wrapped<QString>> previousAgentIdForBack = {};
        std::optional<Wrapped<double>> primarySidebarWidth = {};
        std::optional<Wrapped<double>> secondarySidebarWidth = {};
        std::optional<bool> isPrimarySidebarHidden = {};
    };
    DesktopNavigationState copyWith(const Changes& c) const;
};

// Clears a boxed field of `copyWith`.
template <class T> Wrapped<T> cleared()
{
    return Wrapped<T>{};
}
// Sets a boxed field of `copyWith` to `value`, clearing it when `value` is absent.
template <class T> Wrapped<T> boxed(std::optional<T> value)
{
    return Wrapped<T>{std::move(value)};
}

// The shell's keyboard focus: the focused panel and the selected rows of the rail and of the
// primary sidebar's list (-1: none).
struct DesktopPanelFocusState
{
    DesktopPanel focusedPanel = DesktopPanel::none;
    int navItemIndex = 0;
    int primaryListIndex = -1;

    bool operator==(const DesktopPanelFocusState&) const = default;

    struct Changes
    {
        std::optional<DesktopPanel> focusedPanel = {};
        std::optional<int> navItemIndex = {};
        std::optional<int> primaryListIndex = {};
    };
    DesktopPanelFocusState copyWith(const Changes& c) const
    {
        return DesktopPanelFocusState{.focusedPanel = pick(c.focusedPanel, focusedPanel),
                                      .navItemIndex = pick(c.navItemIndex, navItemIndex),
                                      .primaryListIndex =
                                          pick(c.primaryListIndex, primaryListIndex)};
    }
};

} // namespace ondrel
