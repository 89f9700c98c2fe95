#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_cubit.h"

#include "data/preferences/local_repository.h"
#include "platform/async/detached.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ondrel {

namespace {

using NavChanges = DesktopNavigationState::Changes;

DesktopNavigationState initialNavigationState(const LocalRepository* preferences)
{
    DesktopNavigationState initial;
    if (preferences != nullptr) {
        initial.primarySidebarWidth = preferences->primarySidebarWidth();
        initial.secondarySidebarWidth = preferences->secondarySidebarWidth();
    }
    return initial;
}

void forgetDiscussion(NavChanges& c)
{
    c.discussionParentMessage = cleared<Message>();
    c.discussionIsFromAiChat = false;
    c.discussionHasFocus = false;
}

// Opening a conversation or a recorder closes the discussion view (other panes stay) and
// forgets the discussion in every case.
void resetDiscussion(const DesktopNavigationState& current, NavChanges& c)
{
    if (current.secondarySidebarContent == DesktopSecondarySidebarContent::discussionView) {
        c.secondarySidebarContent = DesktopSecondarySidebarContent::none;
    }
    forgetDiscussion(c);
}

NavChanges attachmentViewerClosed()
{
    NavChanges c;
    c.attachmentViewerAttachments = QList<AttachmentData>{};
    c.attachmentViewerAttachmentId = cleared<QString>();
    c.attachmentViewerMessageId = cleared<QString>();
    return c;
}

// The width a sidebar takes for `width`, inside its bounds; none when nothing changes: the width
// is not a number (a broken drag) or the sidebar already has it.
std::optional<double> changedSidebarWidth(double width, double min, double max,
                                          const std::optional<double>& current)
{
    if (std::isnan(width)) {
        return std::nullopt;
    }
    const double clamped = std::clamp(width, min, max);
    if (current == clamped) {
        return std::nullopt;
    }
    return clamped;
}

NavChanges secondaryPane(DesktopSecondarySidebarContent content)
{
    NavChanges c;
    c.secondarySidebarContent = content;
    return c;
}

} // namespace

DesktopNavigationCubit::DesktopNavigationCubit(std::shared_ptr<LocalRepository> preferences)
    : OndrelCubit<DesktopNavigationState>(initialNavigationState(preferences.get())),
      m_preferences(std::move(preferences))
{}

void DesktopNavigationCubit::emitNavigation(DesktopNavigationState next)
{
    const DesktopNavigationState& current = state();
    if (!isClosed() && current.attachmentViewerAttachmentId) {
        const bool contentChanged = next.contentType != current.contentType ||
                                    next.conversationId != current.conversationId;
        if (next.attachmentViewerAttachmentId && contentChanged) {
            next = next.copyWith(attachmentViewerClosed());
        }
        if (!next.attachmentViewerAttachmentId) {
            if (auto onClose = std::exchange(m_onAttachmentViewerClosed, {})) {
                onClose();
            }
        }
    }
    emitState(std::move(next));
}

void DesktopNavigationCubit::apply(const NavChanges& changes)
{
    emitNavigation(state().copyWith(changes));
}

// --- main content

void DesktopNavigationCubit::openConversation(const QString& conversationId,
                                              const OpenConversation& options)
{
    const DesktopNavigationState& s = state();
    NavChanges c;
    c.contentType = DesktopContentType::conversation;
    c.conversationId = conversationId;
    c.workspaceId = options.workspaceId;
    c.conversationSourceWorkspace = cleared<Workspace>();
    resetDiscussion(s, c);
    c.conversationMessageId = boxed(options.messageId);
    c.conversationAutoScroll = options.autoScroll;
    if (options.messageId) {
        c.conversationScrollToken = s.conversationScrollToken + 1;
    }
    if (options.autofocusBottomBar) {
        c.bottomBarFocusToken = s.bottomBarFocusToken + 1;
    }
    c.shouldStartRecording = options.shouldStartRecording;
    c.conversationRecordingAttachments = options.attachments;
    c.currentConversationIsDerived = options.isDerivedConversation;
    c.conversationIsFromOndrelLink = options.isFromOndrelLink;
    c.previousConversationIdForBack = boxed(options.previousConversationIdForBack);
    c.previousAgentIdForBack = boxed(options.previousAgentIdForBack);
    apply(c);
}

void DesktopNavigationCubit::openConversationFromWorkspace(const QString& conversationId,
                                                           const Workspace& workspace,
                                                           bool autoScroll,
                                                           const std::optional<QString>& messageId)
{
    const DesktopNavigationState& s = state();
    NavChanges c;
    c.contentType = DesktopContentType::conversation;
    c.conversationId = conversationId;
    c.conversationSourceWorkspace = boxed(std::optional<Workspace>(workspace));
    resetDiscussion(s, c);
    c.conversationMessageId = boxed(messageId);
    c.conversationAutoScroll = autoScroll;
    if (messageId) {
        c.conversationScrollToken = s.conversationScrollToken + 1;
    }
    c.bottomBarFocusToken = s.bottomBarFocusToken + 1;
    c.shouldStartRecording = false;
    apply(c);
}

void DesktopNavigationCubit::openConversationRecorder(
    const QString& conversationId, bool isFromOndrelLink,
    const std::optional<QString>& replyToMessageId, const OpenRecorder& options)
{
    NavChanges c;
    c.contentType = DesktopContentType::recording;
    c.conversationId = conversationId;
    resetDiscussion(state(), c);
    c.recordingReplyToMessageId = boxed(replyToMessageId);
    c.recordingIsFromOndrelLink = isFromOndrelLink;
    c.recordingAttachments = options.attachments;
    c.recordingRedirectUrl = boxed(options.redirectUrl);
    apply(c);
}

void DesktopNavigationCubit::restoreLastConversation()
{
    if (!state().conversationId) {
        return;
    }
    apply({.contentType = DesktopContentType::conversation, .shouldStartRecording = false});
}

void DesktopNavigationCubit::openPlaylistQueue(const Playlist& playlist)
{
    apply({.contentType = DesktopContentType::playlistQueue, .playlist = playlist});
}

void DesktopNavigationCubit::openVoiceMemosWorkspace(const QString& workspaceId)
{
    apply({.contentType = DesktopContentType::voiceMemos, .selectedWorkspaceId = workspaceId});
}

void DesktopNavigationCubit::openContacts()
{
    apply({.contentType = DesktopContentType::contacts});
}

void DesktopNavigationCubit::openNotebook()
{
    apply({.contentType = DesktopContentType::notebook});
}

void DesktopNavigationCubit::openInbox()
{
    apply({.contentType = DesktopContentType::inbox});
}

void DesktopNavigationCubit::openLive()
{
    apply({.contentType = DesktopContentType::live});
}

void DesktopNavigationCubit::openGlobalAiChats()
{
    NavChanges c;
    c.contentType = DesktopContentType::aiChats;
    c.aiChatsConversationId = cleared<QString>();
    c.secondarySidebarContent = DesktopSecondarySidebarContent::none;
    c.newAiChatToken = state().newAiChatToken + 1;
    apply(c);
}

void DesktopNavigationCubit::openAiChats(const QString& conversationId)
{
    NavChanges c;
    c.contentType = DesktopContentType::aiChats;
    c.aiChatsConversationId = boxed(std::optional<QString>(conversationId));
    apply(c);
}

void DesktopNavigationCubit::openAgents()
{
    NavChanges c;
    c.contentType = DesktopContentType::agents;
    c.secondarySidebarContent = DesktopSecondarySidebarContent::none;
    c.selectedAgentId = cleared<QString>();
    c.selectedVoiceAgentId = cleared<QString>();
    apply(c);
}

void DesktopNavigationCubit::openAgentDetails(const QString& agentId)
{
    NavChanges c;
    c.contentType = DesktopContentType::agents;
    c.selectedAgentId = boxed(std::optional<QString>(agentId));
    c.selectedVoiceAgentId = cleared<QString>();
    c.secondarySidebarContent = DesktopSecondarySidebarContent::none;
    apply(c);
}

void DesktopNavigationCubit::openVoiceAgentDetails(const QString& voiceAgentId)
{
    NavChanges c;
    c.contentType = DesktopContentType::voiceAgents;
    c.selectedVoiceAgentId = boxed(std::optional<QString>(voiceAgentId));
    c.selectedAgentId = cleared<QString>();
    c.secondarySidebarContent = DesktopSecondarySidebarContent::none;
    apply(c);
}

void DesktopNavigationCubit::openAvailableWorkspaces(
    const QList<JoinableSuggestedWorkspace>& workspaces, DesktopUserMenuSection backSection)
{
    NavChanges c;
    c.contentType = DesktopContentType::availableWorkspaces;
    c.availableWorkspaces = workspaces;
    c.availableWorkspacesBackSection = backSection;
    apply(c);
}

void DesktopNavigationCubit::openClaimPersonalOndrelLink()
{
    apply({.contentType = DesktopContentType::claimOndrelLink});
}

void DesktopNavigationCubit::clearMainContent()
{
    NavChanges c;
    c.contentType = DesktopContentType::none;
    c.userMenuSection = DesktopUserMenuSection::none;
    c.userMenuBackSection = DesktopUserMenuSection::none;
    c.userMenuBackClearsContent = false;
    apply(c);
}

// --- user menu

void DesktopNavigationCubit::openUserMenu(DesktopUserMenuSection section, NavChanges changes)
{
    changes.contentType = DesktopContentType::userMenu;
    changes.userMenuSection = section;
    apply(changes);
}

void DesktopNavigationCubit::openUserMenuSection(DesktopUserMenuSection section)
{
    openUserMenu(section, {.userMenuBackSection = DesktopUserMenuSection::none,
                           .userMenuBackClearsContent = false});
}

void DesktopNavigationCubit::openUserMenuSectionFromChecklist(DesktopUserMenuSection section)
{
    const DesktopNavigationState& s = state();
    const bool fromChecklist = s.contentType == DesktopContentType::userMenu &&
                               s.userMenuSection == DesktopUserMenuSection::welcomeChecklist;
    openUserMenu(section,
                 {.userMenuBackSection = fromChecklist ? DesktopUserMenuSection::welcomeChecklist
                                                       : DesktopUserMenuSection::none,
                  .userMenuBackClearsContent = !fromChecklist});
}

void DesktopNavigationCubit::openUserMenuWorkspaceDetail(const Workspace& workspace)
{
    openUserMenu(DesktopUserMenuSection::workspaceDetail,
                 {.userMenuWorkspace = workspace, .userMenuBackClearsContent = false});
}

void DesktopNavigationCubit::openUserMenuWorkspaceConversationVisibility(const Workspace& workspace)
{
    openUserMenu(DesktopUserMenuSection::workspaceConversationVisibility,
                 {.userMenuWorkspace = workspace,
                  .userMenuBackSection = DesktopUserMenuSection::none,
                  .userMenuBackClearsContent = false});
}

void DesktopNavigationCubit::openHelpDocs(const QString& url, const QString& title,
                                          DesktopUserMenuSection backSection)
{
    openUserMenu(DesktopUserMenuSection::helpDocs, {.helpDocsUrl = url,
                                                    .helpDocsTitle = title,
                                                    .helpDocsBackSection = backSection,
                                                    .userMenuBackClearsContent = false});
}

void DesktopNavigationCubit::openAccountAutomations()
{
    openUserMenu(DesktopUserMenuSection::integrationsAutomations,
                 {.userMenuBackSection = DesktopUserMenuSection::integrations,
                  .userMenuBackClearsContent = false});
}

void DesktopNavigationCubit::openIntegrationsCredentials()
{
    openUserMenu(DesktopUserMenuSection::integrationsCredentials,
                 {.userMenuBackSection = DesktopUserMenuSection::integrations,
                  .userMenuBackClearsContent = false});
}

void DesktopNavigationCubit::openIntegrationsConnectors()
{
    openUserMenu(DesktopUserMenuSection::integrationsConnectors,
                 {.userMenuBackSection = DesktopUserMenuSection::integrations,
                  .userMenuBackClearsContent = false});
}

void DesktopNavigationCubit::closeAvailableWorkspaces()
{
    const DesktopUserMenuSection back = state().availableWorkspacesBackSection;
    if (back == DesktopUserMenuSection::none) {
        clearContent();
    } else {
        openUserMenuSection(back);
    }
}

// --- secondary sidebar

void DesktopNavigationCubit::openPendingMessages()
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::pendingMessages);
    c.secondarySidebarFromSettings = false;
    apply(c);
}

void DesktopNavigationCubit::openConversationSettings(const QString& conversationId,
                                                      const QString& workspaceId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::conversationSettings);
    c.secondarySidebarConversationId = conversationId;
    c.secondarySidebarWorkspaceId = workspaceId;
    apply(c);
}

void DesktopNavigationCubit::openActionItems(const QString& conversationId,
                                             const QString& workspaceId, bool fromSettings)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::actionItems);
    c.secondarySidebarConversationId = conversationId;
    c.secondarySidebarWorkspaceId = workspaceId;
    c.secondarySidebarFromSettings = fromSettings;
    apply(c);
}

void DesktopNavigationCubit::openConversationAttachments(const QString& conversationId,
                                                         const QString& workspaceId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::conversationAttachments);
    c.secondarySidebarConversationId = conversationId;
    c.secondarySidebarWorkspaceId = workspaceId;
    c.secondarySidebarFromSettings = true;
    apply(c);
}

void DesktopNavigationCubit::openConversationReminders(const QString& conversationId,
                                                       const QString& workspaceId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::conversationReminders);
    c.secondarySidebarConversationId = conversationId;
    c.secondarySidebarWorkspaceId = workspaceId;
    c.secondarySidebarFromSettings = true;
    apply(c);
}

void DesktopNavigationCubit::openConversationWebhookSettings(const QString& conversationId,
                                                             const QString& workspaceId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::webhookSettings);
    c.secondarySidebarWebhookConversationId = conversationId;
    c.secondarySidebarConversationId = conversationId;
    c.secondarySidebarWorkspaceId = workspaceId;
    c.secondarySidebarFromSettings = true;
    apply(c);
}

void DesktopNavigationCubit::openWebhookSettings(int slotIndex,
                                                 const ConversationShortcut& shortcut)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::webhookSettings);
    c.secondarySidebarWebhookSlotIndex = slotIndex;
    c.secondarySidebarWebhookShortcut = shortcut;
    apply(c);
}

void DesktopNavigationCubit::openWorkspace(const Workspace& workspace)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::workspaceSettings);
    c.secondarySidebarWorkspaceId = workspace.workspaceId;
    c.secondarySidebarWorkspace = workspace;
    c.secondarySidebarFromSettings = false;
    apply(c);
}

void DesktopNavigationCubit::openWorkspaceSettings(const QString& conversationId,
                                                   const QString& workspaceId,
                                                   const Workspace& workspace, bool fromSettings)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::workspaceSettings);
    c.secondarySidebarConversationId = conversationId;
    c.secondarySidebarWorkspaceId = workspaceId;
    c.secondarySidebarWorkspace = workspace;
    c.secondarySidebarFromSettings = fromSettings;
    apply(c);
}

void DesktopNavigationCubit::openMessageAttachments(const QList<AttachmentData>& attachments,
                                                    const std::optional<QString>& messageId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::messageAttachments);
    c.secondarySidebarMessageAttachments = attachments;
    c.secondarySidebarMessageId = boxed(messageId);
    apply(c);
}

void DesktopNavigationCubit::openVoiceMemoDetail(const Message& message)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::voiceMemoDetail);
    c.secondarySidebarMessageId = boxed(std::optional<QString>(message.messageId));
    c.secondarySidebarMessage = message;
    apply(c);
}

void DesktopNavigationCubit::openContactDetail(const QString& userId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::contactDetail);
    c.secondarySidebarUserId = userId;
    apply(c);
}

void DesktopNavigationCubit::openProfileEntry(ProfileGroup group,
                                              const std::optional<UserProfileEntry>& entry)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::profileEntry);
    c.secondarySidebarProfileGroup = group;
    c.secondarySidebarProfileEntry = boxed(entry);
    apply(c);
}

void DesktopNavigationCubit::openForwardedMessageDetail(PaneRouteArguments arguments)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::forwardedMessageDetail);
    c.secondarySidebarRouteArguments =
        boxed(std::optional<PaneRouteArguments>(std::move(arguments)));
    apply(c);
}

void DesktopNavigationCubit::openMessageDetail(PaneRouteArguments arguments, bool fromVoiceMemos)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::messageDetail);
    c.secondarySidebarRouteArguments =
        boxed(std::optional<PaneRouteArguments>(std::move(arguments)));
    c.secondarySidebarIsFromVoiceMemos = fromVoiceMemos;
    apply(c);
}

void DesktopNavigationCubit::openConversationFeed(const QString& conversationId,
                                                  const std::optional<QString>& messageId,
                                                  const std::optional<QString>& workspaceId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::conversationFeed);
    c.secondarySidebarConversationId = conversationId;
    c.secondarySidebarWorkspaceId = workspaceId;
    c.secondarySidebarMessageId = boxed(messageId);
    c.secondarySidebarFromSettings = false;
    apply(c);
}

void DesktopNavigationCubit::openExternalLink(const QString& url)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::externalLink);
    c.helpDocsUrl = url;
    c.secondarySidebarFromSettings = false;
    apply(c);
}

void DesktopNavigationCubit::openAgentConversationsSidebar(const QString& agentId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::agentConversations);
    c.contentType = DesktopContentType::agents;
    c.selectedAgentId = boxed(std::optional<QString>(agentId));
    apply(c);
}

void DesktopNavigationCubit::openAgentContactsSidebar(const QString& agentId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::agentContacts);
    c.contentType = DesktopContentType::agents;
    c.selectedAgentId = boxed(std::optional<QString>(agentId));
    apply(c);
}

void DesktopNavigationCubit::openAgentSettingsSidebar(
    const QString& agentId, const std::optional<QString>& preselectedConversationId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::agentSettings);
    c.selectedAgentId = boxed(std::optional<QString>(agentId));
    c.agentSettingsPreselectedConversationId = boxed(preselectedConversationId);
    apply(c);
}

void DesktopNavigationCubit::openAgentWebhookDetailsSidebar(
    const QString& agentId, const std::optional<QString>& subscriptionId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::agentWebhookDetails);
    c.selectedAgentId = boxed(std::optional<QString>(agentId));
    c.secondarySidebarWebhookSubscriptionId = boxed(subscriptionId);
    apply(c);
}

void DesktopNavigationCubit::openAgentConnectionDetailsSidebar(const QString& connectorId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::agentConnectionDetails);
    c.selectedConnectorId = boxed(std::optional<QString>(connectorId));
    apply(c);
}

void DesktopNavigationCubit::openSkillDetailsSidebar(const QString& skillId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::skillDetails);
    c.selectedSkillId = boxed(std::optional<QString>(skillId));
    apply(c);
}

void DesktopNavigationCubit::openVoiceAgentToolsSidebar(const QString& agentName,
                                                        const QString& conversationId,
                                                        const QString& workspaceId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::voiceAgentTools);
    c.voiceAgentToolsAgentName = boxed(std::optional<QString>(agentName));
    c.voiceAgentToolsConversationId = boxed(std::optional<QString>(conversationId));
    c.voiceAgentToolsWorkspaceId = boxed(std::optional<QString>(workspaceId));
    apply(c);
}

void DesktopNavigationCubit::openAccountAutomationDetailsSidebar(
    const std::optional<QString>& automationId)
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::accountAutomationDetails);
    c.secondarySidebarWebhookSubscriptionId = boxed(automationId);
    apply(c);
}

void DesktopNavigationCubit::closeSecondarySidebar()
{
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::none);
    forgetDiscussion(c);
    apply(c);
}

void DesktopNavigationCubit::openDiscussionView(bool hasFocus, bool fromAiChat,
                                                const Message& parentMessage)
{
    const DesktopNavigationState& s = state();
    if (s.secondarySidebarContent == DesktopSecondarySidebarContent::discussionView &&
        s.discussionParentMessage &&
        s.discussionParentMessage->messageId == parentMessage.messageId) {
        if (hasFocus) {
            apply({.discussionBottomBarFocusToken = s.discussionBottomBarFocusToken + 1});
        }
        return;
    }
    NavChanges c = secondaryPane(DesktopSecondarySidebarContent::discussionView);
    c.discussionParentMessage = boxed(std::optional<Message>(parentMessage));
    c.discussionIsFromAiChat = fromAiChat;
    c.discussionHasFocus = hasFocus;
    if (hasFocus) {
        c.discussionBottomBarFocusToken = s.discussionBottomBarFocusToken + 1;
    }
    apply(c);
}

// --- attachment viewer, search, sidebars, focus and recording

void DesktopNavigationCubit::openAttachmentViewer(const QString& attachmentId,
                                                  const QList<AttachmentData>& attachments,
                                                  const std::optional<QString>& messageId,
                                                  std::function<void()> onClose)
{
    if (isClosed()) {
        return;
    }
    m_onAttachmentViewerClosed = std::move(onClose);
    NavChanges c;
    c.attachmentViewerAttachments = attachments;
    c.attachmentViewerAttachmentId = boxed(std::optional<QString>(attachmentId));
    c.attachmentViewerMessageId = boxed(messageId);
    apply(c);
}

void DesktopNavigationCubit::closeAttachmentViewer()
{
    if (!state().attachmentViewerAttachmentId) {
        return;
    }
    apply(attachmentViewerClosed());
}

void DesktopNavigationCubit::openSearch()
{
    apply({.isSearchActive = true, .searchTerm = QString()});
}

void DesktopNavigationCubit::closeSearch()
{
    apply({.isSearchActive = false, .searchTerm = QString()});
}

void DesktopNavigationCubit::updateSearchTerm(const QString& term)
{
    apply({.searchTerm = term});
}

void DesktopNavigationCubit::showPrimarySidebar()
{
    if (state().isPrimarySidebarHidden) {
        apply({.isPrimarySidebarHidden = false});
    }
}

void DesktopNavigationCubit::togglePrimarySidebar()
{
    apply({.isPrimarySidebarHidden = !state().isPrimarySidebarHidden});
}

void DesktopNavigationCubit::requestMainBottomBarFocus()
{
    apply({.bottomBarFocusToken = state().bottomBarFocusToken + 1});
}

void DesktopNavigationCubit::requestSecondaryBottomBarFocus()
{
    const DesktopNavigationState& s = state();
    switch (s.secondarySidebarContent) {
    case DesktopSecondarySidebarContent::voiceMemoDetail:
    case DesktopSecondarySidebarContent::messageDetail:
        apply({.secondaryBottomBarFocusToken = s.secondaryBottomBarFocusToken + 1});
        return;
    case DesktopSecondarySidebarContent::discussionView:
        apply({.discussionBottomBarFocusToken = s.discussionBottomBarFocusToken + 1});
        return;
    default:
        return;
    }
}

void DesktopNavigationCubit::consumeShouldStartRecording()
{
    if (state().shouldStartRecording) {
        apply({.shouldStartRecording = false});
    }
}

void DesktopNavigationCubit::clearContent()
{
    emitNavigation(DesktopNavigationState{});
}

// --- sidebar widths

void DesktopNavigationCubit::setPrimarySidebarWidth(double width)
{
    if (const auto changed = changedSidebarWidth(
            width, kPrimarySidebarMinWidth, kPrimarySidebarMaxWidth, state().primarySidebarWidth)) {
        apply({.primarySidebarWidth = boxed(changed)});
    }
}

void DesktopNavigationCubit::setSecondarySidebarWidth(double width)
{
    if (const auto changed =
            changedSidebarWidth(width, kSecondarySidebarMinWidth, kSecondarySidebarMaxWidth,
                                state().secondarySidebarWidth)) {
        apply({.secondarySidebarWidth = boxed(changed)});
    }
}

void DesktopNavigationCubit::resetPrimarySidebarWidth()
{
    if (isClosed()) {
        return;
    }
    apply({.primarySidebarWidth = cleared<double>()});
    runDetached(m_preferences->savePrimarySidebarWidth(std::nullopt),
                QStringLiteral("reset the primary sidebar width"));
}

void DesktopNavigationCubit::resetSecondarySidebarWidth()
{
    if (isClosed()) {
        return;
    }
    apply({.secondarySidebarWidth = cleared<double>()});
    runDetached(m_preferences->saveSecondarySidebarWidth(std::nullopt),
                QStringLiteral("reset the secondary sidebar width"));
}

void DesktopNavigationCubit::persistSidebarWidths()
{
    if (isClosed()) {
        return;
    }
    runDetached(m_preferences->savePrimarySidebarWidth(state().primarySidebarWidth),
                QStringLiteral("store the primary sidebar width"));
    runDetached(m_preferences->saveSecondarySidebarWidth(state().secondarySidebarWidth),
                QStringLiteral("store the secondary sidebar width"));
}

// --- DesktopPanelFocusCubit

void DesktopPanelFocusCubit::focusPanel(DesktopPanel panel)
{
    emitState(state().copyWith({.focusedPanel = panel}));
}

void DesktopPanelFocusCubit::unfocus()
{
    emitState(state().copyWith({.focusedPanel = DesktopPanel::none}));
}

void DesktopPanelFocusCubit::setNavItemIndex(int index)
{
    emitState(state().copyWith({.navItemIndex = index}));
}

void DesktopPanelFocusCubit::setPrimaryListIndex(int index)
{
    emitState(state().copyWith({.primaryListIndex = index}));
}

} // namespace ondrel
