#pragma once

#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_state.h"
#include "domain/core/ondrel_cubit.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace ondrel {

class LocalRepository;

// The named arguments of DesktopNavigationCubit::openConversation.
struct DesktopOpenConversation
{
    std::optional<QString> workspaceId = {}; // absent keeps the previous one
    std::optional<QString> messageId = {};
    bool autoScroll = false;
    bool autofocusBottomBar = false;
    bool isDerivedConversation = false;
    bool isFromOndrelLink = false;
    bool shouldStartRecording = false;
    QList<AttachmentDataGroup> attachments = {};
    std::optional<QString> previousConversationIdForBack = {};
    std::optional<QString> previousAgentIdForBack = {};
};

// The named arguments of DesktopNavigationCubit::openConversationRecorder.
struct DesktopOpenRecorder
{
    QList<AttachmentDataGroup> attachments = {};
    std::optional<QString> redirectUrl = {};
};

// The state machine of the desktop shell: one operation per thing the shell can show. On wide
// windows the navigation helpers and the features call these instead of pushing routes; the
// shell's views only read the state. One instance for the whole process (the locator's lazy
// singleton): it survives the narrow layout and is never closed; logout resets it with
// `clearContent`.
//
// Every operation computes a copy of the current state and emits it through one step that keeps
// the attachment viewer from outliving a change of the main content: when the viewer is open and
// the new main content differs (another content type, or another conversation), the viewer is
// closed in the new state; whenever the viewer goes from open to closed, its close callback runs
// once and is forgotten.
class DesktopNavigationCubit final : public OndrelCubit<DesktopNavigationState>
{
public:
    static constexpr double kPrimarySidebarMinWidth = 300;
    static constexpr double kPrimarySidebarMaxWidth = 500;
    static constexpr double kSecondarySidebarMinWidth = 400;
    static constexpr double kSecondarySidebarMaxWidth = 700;

    // Starts with the sidebar widths stored in `preferences` (absent unless above 0).
    explicit DesktopNavigationCubit(std::shared_ptr<LocalRepository> preferences);

    // --- main content
    using OpenConversation = DesktopOpenConversation;
    void openConversation(const QString& conversationId, const OpenConversation& options = {});
    void openConversationFromWorkspace(const QString& conversationId, const Workspace& workspace,
                                       bool autoScroll,
                                       const std::optional<QString>& messageId = std::nullopt);
    using OpenRecorder = DesktopOpenRecorder;
    void openConversationRecorder(const QString& conversationId, bool isFromOndrelLink,
                                  const std::optional<QString>& replyToMessageId = std::nullopt,
                                  const OpenRecorder& options = {});
    // Shows the remembered conversation again; nothing without one.
    void restoreLastConversation();
    void openPlaylistQueue(const Playlist& playlist);
    void openVoiceMemosWorkspace(const QString& workspaceId);
    void openContacts();
    void openNotebook();
    void openInbox();
    void openLive();
    void openGlobalAiChats();
    void openAiChats(const QString& conversationId);
    void openAgents();
    void openAgentDetails(const QString& agentId);
    void openVoiceAgentDetails(const QString& voiceAgentId);
    void openAvailableWorkspaces(const QList<JoinableSuggestedWorkspace>& workspaces,
                                 DesktopUserMenuSection backSection = DesktopUserMenuSection::none);
    void openClaimPersonalOndrelLink();
    void clearMainContent();

    // --- user menu
    void openUserMenuSection(DesktopUserMenuSection section);
    void openUserMenuSectionFromChecklist(DesktopUserMenuSection section);
    void openUserMenuWorkspaceDetail(const Workspace& workspace);
    void openUserMenuWorkspaceConversationVisibility(const Workspace& workspace);
    void openHelpDocs(const QString& url, const QString& title,
                      DesktopUserMenuSection backSection = DesktopUserMenuSection::help);
    void openAccountAutomations();
    void openIntegrationsCredentials();
    void openIntegrationsConnectors();
    // Back from the available workspaces: the section they came from, or a reset.
    void closeAvailableWorkspaces();

    // --- secondary sidebar
    void openPendingMessages();
    void openConversationSettings(const QString& conversationId, const QString& workspaceId);
    void openActionItems(const QString& conversationId, const QString& workspaceId,
                         bool fromSettings = false);
    void openConversationAttachments(const QString& conversationId, const QString& workspaceId);
    void openConversationReminders(const QString& conversationId, const QString& workspaceId);
    void openConversationWebhookSettings(const QString& conversationId, const QString& workspaceId);
    void openWebhookSettings(int slotIndex, const ConversationShortcut& shortcut);
    void openWorkspace(const Workspace& workspace);
    void openWorkspaceSettings(const QString& conversationId, const QString& workspaceId,
                               const Workspace& workspace, bool fromSettings = true);
    void openMessageAttachments(const QList<AttachmentData>& attachments,
                                const std::optional<QString>& messageId = std::nullopt);
    void openVoiceMemoDetail(const Message& message);
    void openContactDetail(const QString& userId);
    void openProfileEntry(ProfileGroup group,
                          const std::optional<UserProfileEntry>& entry = std::nullopt);
    void openForwardedMessageDetail(PaneRouteArguments arguments);
    void openMessageDetail(PaneRouteArguments arguments, bool fromVoiceMemos);
    void openConversationFeed(const QString& conversationId,
                              const std::optional<QString>& messageId = std::nullopt,
                              const std::optional<QString>& workspaceId = std::nullopt);
    void openExternalLink(const QString& url);
    void openAgentConversationsSidebar(const QString& agentId);
    void openAgentContactsSidebar(const QString& agentId);
    void openAgentSettingsSidebar(
        const QString& agentId,
        const std::optional<QString>& preselectedConversationId = std::nullopt);
    void openAgentWebhookDetailsSidebar(const QString& agentId,
                                        const std::optional<QString>& subscriptionId);
    void openAgentConnectionDetailsSidebar(const QString& connectorId);
    void openSkillDetailsSidebar(const QString& skillId);
    void openVoiceAgentToolsSidebar(const QString& agentName, const QString& conversationId,
                                    const QString& workspaceId);
    void openAccountAutomationDetailsSidebar(const std::optional<QString>& automationId);
    void closeSecondarySidebar();
    // A second request for the discussion already shown only asks again for the focus.
    void openDiscussionView(bool hasFocus, bool fromAiChat, const Message& parentMessage);

    // --- attachment viewer, search, sidebars, focus and recording
    // `onClose` replaces a stored callback; it runs once when the viewer closes.
    void openAttachmentViewer(const QString& attachmentId, const QList<AttachmentData>& attachments,
                              const std::optional<QString>& messageId = std::nullopt,
                              std::function<void()> onClose = {});
    void closeAttachmentViewer();
    void openSearch();
    void closeSearch();
    void updateSearchTerm(const QString& term);
    void showPrimarySidebar();
    void togglePrimarySidebar();
    void requestMainBottomBarFocus();
    void requestSecondaryBottomBarFocus();
    void consumeShouldStartRecording();
    // The initial state: nothing remembered, widths absent (the stored ones are not read again).
    void clearContent();

    // --- sidebar widths, in logical pixels; only `persistSidebarWidths` and the resets store
    void setPrimarySidebarWidth(double width);
    void setSecondarySidebarWidth(double width);
    void resetPrimarySidebarWidth();
    void resetSecondarySidebarWidth();
    void persistSidebarWidths();

private:
    void emitNavigation(DesktopNavigationState next);
    void apply(const DesktopNavigationState::Changes& changes);
    void openUserMenu(DesktopUserMenuSection section, DesktopNavigationState::Changes changes);

    std::shared_ptr<LocalRepository> m_preferences;
    std::function<void()> m_onAttachmentViewerClosed;
};

// The shell's keyboard focus; one per desktop shell view, closed with it.
class DesktopPanelFocusCubit final : public OndrelCubit<DesktopPanelFocusState>
{
public:
    DesktopPanelFocusCubit() : OndrelCubit<DesktopPanelFocusState>(DesktopPanelFocusState{}) {}

    void focusPanel(DesktopPanel panel);
    void unfocus();
    void setNavItemIndex(int index);
    void setPrimaryListIndex(int index);
};

} // namespace ondrel
