#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_enums.h"

#include "domain/core/enum_table.h"
#include "domain/core/string_extensions.h"

#include <array>

namespace ondrel {

namespace {

struct DestinationRow
{
    DesktopDestination destination;
    DesktopTab tab;
    const char* id;
};

// Rail order.
constexpr std::array<DestinationRow, 10> kDestinations{{
    {DesktopDestination::chats, DesktopTab::chats, "chats"},
    {DesktopDestination::live, DesktopTab::live, "live"},
    {DesktopDestination::voiceMemos, DesktopTab::voiceMemos, "voice_memos"},
    {DesktopDestination::playlists, DesktopTab::playlists, "playlists"},
    {DesktopDestination::contacts, DesktopTab::contacts, "contacts"},
    {DesktopDestination::notebook, DesktopTab::notebook, "notebook"},
    {DesktopDestination::agents, DesktopTab::agents, "agents"},
    {DesktopDestination::aiChats, DesktopTab::aiChats, "ai_chats"},
    {DesktopDestination::inbox, DesktopTab::inbox, "inbox"},
    {DesktopDestination::settings, DesktopTab::userMenu, "settings"},
}};

constexpr std::array<DesktopTab, 10> kTabs{
    DesktopTab::chats,    DesktopTab::voiceMemos, DesktopTab::contacts, DesktopTab::userMenu,
    DesktopTab::notebook, DesktopTab::playlists,  DesktopTab::agents,   DesktopTab::inbox,
    DesktopTab::aiChats,  DesktopTab::live,
};

constexpr EnumTable<PermalinkType, 6> kPermalinkTypeNames{{
    {PermalinkType::message, "PermalinkType.message"},
    {PermalinkType::conversation, "PermalinkType.conversation"},
    {PermalinkType::workspace, "PermalinkType.workspace"},
    {PermalinkType::shareLink, "PermalinkType.shareLink"},
    {PermalinkType::actionItem, "PermalinkType.actionItem"},
    {PermalinkType::unknown, "PermalinkType.unknown"},
}};

const DestinationRow& rowOf(DesktopDestination destination)
{
    for (const auto& row : kDestinations) {
        if (row.destination == destination) {
            return row;
        }
    }
    return kDestinations.front();
}

} // namespace

int tabIndexOf(DesktopTab tab)
{
    return static_cast<int>(tab);
}

std::optional<DesktopTab> desktopTabFromIndex(std::optional<int> index)
{
    if (!index) {
        return std::nullopt;
    }
    for (const DesktopTab tab : kTabs) {
        if (tabIndexOf(tab) == *index) {
            return tab;
        }
    }
    return DesktopTab::chats;
}

DesktopTab tabOf(DesktopDestination destination)
{
    return rowOf(destination).tab;
}

QString idOf(DesktopDestination destination)
{
    return QString::fromUtf8(rowOf(destination).id);
}

QString titleOf(DesktopDestination destination)
{
    return tr(idOf(destination));
}

std::optional<DesktopDestination> desktopDestinationFromId(const QString& id)
{
    for (const auto& row : kDestinations) {
        if (id == QLatin1String(row.id)) {
            return row.destination;
        }
    }
    return std::nullopt;
}

QList<DesktopDestination> availableDesktopDestinations(bool profileLoaded, bool liveAvailable)
{
    QList<DesktopDestination> available;
    for (const auto& row : kDestinations) {
        if (row.destination == DesktopDestination::settings && !profileLoaded) {
            continue;
        }
        if (row.destination == DesktopDestination::live && !liveAvailable) {
            continue;
        }
        available.push_back(row.destination);
    }
    return available;
}

std::optional<DesktopDestination> desktopDestinationForTabIndex(std::optional<int> index)
{
    if (!index) {
        return std::nullopt;
    }
    for (const auto& row : kDestinations) {
        if (tabIndexOf(row.tab) == *index) {
            return row.destination;
        }
    }
    return std::nullopt;
}

QString permalinkTypeText(PermalinkType type)
{
    return enumToText(kPermalinkTypeNames, type);
}

PermalinkType permalinkTypeFromText(const QString& text)
{
    return enumFromText(kPermalinkTypeNames, text).value_or(PermalinkType::conversation);
}

} // namespace ondrel
