#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// What the desktop shell and the navigation helpers need of the main screen's controller: its
// tab (a DesktopTab index) and the full player. MainScreenCubit answers it.
class MainScreenTabs
{
public:
    virtual ~MainScreenTabs() = default;

    // Absent before the main screen chose a tab.
    virtual std::optional<int> tabIndex() const = 0;
    virtual void onTabIndexChanged(int index) = 0;
    virtual void toggleOpenFullPlayer(bool open) = 0;
};

// What the chats destination needs of the home tab's conversation list. HomeTabCubit answers it.
class HomeConversationList
{
public:
    virtual ~HomeConversationList() = default;

    // The conversation at the top of the list; absent for an empty list.
    virtual std::optional<QString> firstConversationId() const = 0;
};

} // namespace ondrel
