#pragma once

#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_ports.h"

#include <QList>
#include <QString>
#include <optional>

namespace ondrel::testing_support {

// Records what is asked of the main screen; its tab is what the last change set.
class RecordingMainScreen final : public MainScreenTabs
{
public:
    std::optional<int> tab = {};
    QList<int> tabChanges = {};
    QList<bool> fullPlayerToggles = {};

    std::optional<int> tabIndex() const override { return tab; }
    void onTabIndexChanged(int index) override
    {
        tab = index;
        tabChanges.push_back(index);
    }
    void toggleOpenFullPlayer(bool open) override { fullPlayerToggles.push_back(open); }
};

class FakeHomeConversationList final : public HomeConversationList
{
public:
    std::optional<QString> first = {};

    std::optional<QString> firstConversationId() const override { return first; }
};

} // namespace ondrel::testing_support
