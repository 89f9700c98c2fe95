#include "app/core/presentation/screen/main/desktop/cubit/desktop_destination_actions.h"

#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_cubit.h"
#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_ports.h"

namespace ondrel {

void activate(DesktopDestination destination, const DesktopDestinationScope& scope)
{
    DesktopNavigationCubit& navigation = scope.navigation;
    navigation.closeSecondarySidebar();
    navigation.showPrimarySidebar();
    switch (destination) {
    case DesktopDestination::chats:
        if (navigation.state().conversationId) {
            navigation.restoreLastConversation();
        } else if (const auto first = scope.homeList.firstConversationId()) {
            navigation.openConversation(*first);
        } else {
            navigation.clearContent();
        }
        break;
    case DesktopDestination::live:
        navigation.openLive();
        if (scope.turnLiveModeOn) {
            scope.turnLiveModeOn();
        }
        break;
    case DesktopDestination::voiceMemos:
    case DesktopDestination::playlists:
    case DesktopDestination::settings:
        // The main content stays; the tab's primary sidebar leads on.
        break;
    case DesktopDestination::contacts:
        navigation.openContacts();
        break;
    case DesktopDestination::notebook:
        navigation.openNotebook();
        if (scope.showNotebookActionItems) {
            scope.showNotebookActionItems();
        }
        break;
    case DesktopDestination::agents:
        navigation.openAgents();
        break;
    case DesktopDestination::aiChats:
        navigation.openGlobalAiChats();
        break;
    case DesktopDestination::inbox:
        navigation.openInbox();
        break;
    }
    scope.mainScreen.onTabIndexChanged(tabIndexOf(tabOf(destination)));
}

void selectFromRail(DesktopDestination destination, const DesktopDestinationScope& scope)
{
    const DesktopTab current =
        desktopTabFromIndex(scope.mainScreen.tabIndex()).value_or(DesktopTab::chats);
    if (current == tabOf(destination)) {
        scope.navigation.togglePrimarySidebar();
        return;
    }
    activate(destination, scope);
}

} // namespace ondrel
