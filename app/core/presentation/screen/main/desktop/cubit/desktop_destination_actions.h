#pragma once

#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_enums.h"

#include <functional>

namespace ondrel {

class DesktopNavigationCubit;
class HomeConversationList;
class MainScreenTabs;

// The shell's controllers that a rail destination acts on, as the calling view finds them.
struct DesktopDestinationScope
{
    DesktopNavigationCubit& navigation;
    MainScreenTabs& mainScreen;
    const HomeConversationList& homeList;
    // Turns live mode on with the source "desktop tab"; empty: nothing to turn on.
    std::function<void()> turnLiveModeOn = {};
    // Asks the notebook tab to show its action items; empty: nothing to ask.
    std::function<void()> showNotebookActionItems = {};
};

// Closes the secondary pane, shows the primary sidebar, opens the destination's content (chats:
// the remembered conversation, else the first of the home list, else nothing at all) and selects
// its tab on the main screen.
void activate(DesktopDestination destination, const DesktopDestinationScope& scope);
// On the destination of the current tab only hides or shows the primary sidebar; elsewhere
// `activate`.
void selectFromRail(DesktopDestination destination, const DesktopDestinationScope& scope);

} // namespace ondrel
