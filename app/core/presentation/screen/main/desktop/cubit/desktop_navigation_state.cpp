#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_state.h"

namespace ondrel {

DesktopNavigationState DesktopNavigationState::copyWith(const Changes& c) const
{
    DesktopNavigationState copy = *this;
    copy.contentType = pick(c.contentType, contentType);
    copy.conversationId = keepOr(c.conversationId, conversationId);
    copy.workspaceId = keepOr(c.workspaceId, workspaceId);
    copy.playlist = keepOr(c.playlist, playlist);
    copy.secondarySidebarContent = pick(c.secondarySidebarContent, secondarySidebarContent);
    copy.secondarySidebarConversationId =
        keepOr(c.secondarySidebarConversationId, secondarySidebarConversationId);
    copy.secondarySidebarWorkspaceId =
        keepOr(c.secondarySidebarWorkspaceId, secondarySidebarWorkspaceId);
    copy.secondarySidebarWorkspace = keepOr(c.secondarySidebarWorkspace, secondarySidebarWorkspace);
    copy.secondarySidebarFromSettings =
        pick(c.secondarySidebarFromSettings, secondarySidebarFromSettings);
    copy.secondarySidebarMessageId = pick(c.secondarySidebarMessageId, secondarySidebarMessageId);
    copy.secondarySidebarMessage = keepOr(c.secondarySidebarMessage, secondarySidebarMessage);
    copy.secondarySidebarMessageAttachments =
        pick(c.secondarySidebarMessageAttachments, secondarySidebarMessageAttachments);
    copy.secondarySidebarUserId = keepOr(c.secondarySidebarUserId, secondarySidebarUserId);
    copy.secondarySidebarProfileGroup =
        keepOr(c.secondarySidebarProfileGroup, secondarySidebarProfileGroup);
    copy.secondarySidebarProfileEntry =
        pick(c.secondarySidebarProfileEntry, secondarySidebarProfileEntry);
    copy.secondarySidebarRouteArguments =
        pick(c.secondarySidebarRouteArguments, secondarySidebarRouteArguments);
    copy.secondarySidebarIsFromVoiceMemos =
        pick(c.secondarySidebarIsFromVoiceMemos, secondarySidebarIsFromVoiceMemos);
    copy.secondarySidebarWebhookSlotIndex =
        keepOr(c.secondarySidebarWebhookSlotIndex, secondarySidebarWebhookSlotIndex);
    copy.secondarySidebarWebhookShortcut =
        keepOr(c.secondarySidebarWebhookShortcut, secondarySidebarWebhookShortcut);
    copy.secondarySidebarWebhookConversationId =
        keepOr(c.secondarySidebarWebhookConversationId, secondarySidebarWebhookConversationId);
    copy.selectedWorkspaceId = keepOr(c.selectedWorkspaceId, selectedWorkspaceId);
    copy.availableWorkspaces = pick(c.availableWorkspaces, availableWorkspaces);
    copy.availableWorkspacesBackSection =
        pick(c.availableWorkspacesBackSection, availableWorkspacesBackSection);
    copy.discussionParentMessage = pick(c.discussionParentMessage, discussionParentMessage);
    copy.discussionIsFromAiChat = pick(c.discussionIsFromAiChat, discussionIsFromAiChat);
    copy.discussionHasFocus = pick(c.discussionHasFocus, discussionHasFocus);
    copy.bottomBarFocusToken = pick(c.bottomBarFocusToken, bottomBarFocusToken);
    copy.discussionBottomBarFocusToken =
        pick(c.discussionBottomBarFocusToken, discussionBottomBarFocusToken);
    copy.secondaryBottomBarFocusToken =
        pick(c.secondaryBottomBarFocusToken, secondaryBottomBarFocusToken);
    copy.userMenuSection = pick(c.userMenuSection, userMenuSection);
    copy.userMenuWorkspace = keepOr(c.userMenuWorkspace, userMenuWorkspace);
    copy.conversationSourceWorkspace =
        pick(c.conversationSourceWorkspace, conversationSourceWorkspace);
    copy.helpDocsUrl = keepOr(c.helpDocsUrl, helpDocsUrl);
    copy.helpDocsTitle = keepOr(c.helpDocsTitle, helpDocsTitle);
    copy.helpDocsBackSection = pick(c.helpDocsBackSection, helpDocsBackSection);
    copy.userMenuBackSection = pick(c.userMenuBackSection, userMenuBackSection);
    copy.userMenuBackClearsContent = pick(c.userMenuBackClearsContent, userMenuBackClearsContent);
    copy.conversationMessageId = pick(c.conversationMessageId, conversationMessageId);
    copy.conversationAutoScroll = pick(c.conversationAutoScroll, conversationAutoScroll);
    copy.conversationScrollToken = pick(c.conversationScrollToken, conversationScrollToken);
    copy.shouldStartRecording = pick(c.shouldStartRecording, shouldStartRecording);
    copy.isSearchActive = pick(c.isSearchActive, isSearchActive);
    copy.searchTerm = pick(c.searchTerm, searchTerm);
    copy.aiChatsConversationId = pick(c.aiChatsConversationId, aiChatsConversationId);
    copy.newAiChatToken = pick(c.newAiChatToken, newAiChatToken);
    copy.recordingReplyToMessageId = pick(c.recordingReplyToMessageId, recordingReplyToMessageId);
    copy.recordingIsFromOndrelLink = pick(c.recordingIsFromOndrelLink, recordingIsFromOndrelLink);
    copy.recordingAttachments = pick(c.recordingAttachments, recordingAttachments);
    copy.conversationRecordingAttachments =
        pick(c.conversationRecordingAttachments, conversationRecordingAttachments);
    copy.recordingRedirectUrl = pick(c.recordingRedirectUrl, recordingRedirectUrl);
    copy.attachmentViewerAttachments =
        pick(c.attachmentViewerAttachments, attachmentViewerAttachments);
    copy.attachmentViewerAttachmentId =
        pick(c.attachmentViewerAttachmentId, attachmentViewerAttachmentId);
    copy.attachmentViewerMessageId = pick(c.attachmentViewerMessageId, attachmentViewerMessageId);
    copy.previousConversationIdForBack =
        pick(c.previousConversationIdForBack, previousConversationIdForBack);
    copy.currentConversationIsDerived =
        pick(c.currentConversationIsDerived, currentConversationIsDerived);
    copy.conversationIsFromOndrelLink =
        pick(c.conversationIsFromOndrelLink, conversationIsFromOndrelLink);
    copy.selectedAgentId = pick(c.selectedAgentId, selectedAgentId);
    copy.selectedVoiceAgentId = pick(c.selectedVoiceAgentId, selectedVoiceAgentId);
    copy.agentSettingsPreselectedConversationId =
        pick(c.agentSettingsPreselectedConversationId, agentSettingsPreselectedConversationId);
    copy.voiceAgentToolsConversationId =
        pick(c.voiceAgentToolsConversationId, voiceAgentToolsConversationId);
    copy.voiceAgentToolsAgentName = pick(c.voiceAgentToolsAgentName, voiceAgentToolsAgentName);
    copy.selectedConnectorId = pick(c.selectedConnectorId, selectedConnectorId);
    copy.selectedSkillId = pick(c.selectedSkillId, selectedSkillId);
    copy.voiceAgentToolsWorkspaceId =
        pick(c.voiceAgentToolsWorkspaceId, voiceAgentToolsWorkspaceId);
    copy.secondarySidebarWebhookSubscriptionId =
        pick(c.secondarySidebarWebhookSubscriptionId, secondarySidebarWebhookSubscriptionId);
    copy.previousAgentIdForBack = pick(c.previousAgentIdForBack, previousAgentIdForBack);
    copy.primarySidebarWidth = pick(c.primarySidebarWidth, primarySidebarWidth);
    copy.secondarySidebarWidth = pick(c.secondarySidebarWidth, secondarySidebarWidth);
    copy.isPrimarySidebarHidden = pick(c.isPrimarySidebarHidden, isPrimarySidebarHidden);
    // Latches: once any content was shown, only a new initial state is without it.
    copy.hasShownContent = copy.contentType != DesktopContentType::none || hasShownContent;
    return copy;
}

} // namespace ondrel
