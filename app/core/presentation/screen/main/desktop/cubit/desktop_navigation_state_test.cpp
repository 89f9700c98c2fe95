#include "app/core/presentation/screen/main/desktop/cubit/conversation_route_target.h"
#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_state.h"
#include "app/core/presentation/values/app_strings.h"
#include "domain/conversations/channel.h"
#include "platform/ui/route_stack.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

TEST(DesktopNavigationStateTest, BoxedFieldsClearOnlyWithAnEmptyBoxAndPlainFieldsNeverClear)
{
    const DesktopNavigationState opened = DesktopNavigationState{}.copyWith(
        {.contentType = DesktopContentType::conversation,
         .conversationId = QStringLiteral("c1"),
         .conversationMessageId = boxed(std::optional<QString>(QStringLiteral("m1"))),
         .selectedAgentId = boxed(std::optional<QString>(QStringLiteral("a1"))),
         .primarySidebarWidth = boxed(std::optional<double>(320.0))});

    EXPECT_EQ(opened.copyWith({}), opened) << "no argument keeps every field";

    const DesktopNavigationState cleared =
        opened.copyWith({.conversationMessageId = ondrel::cleared<QString>(),
                         .primarySidebarWidth = ondrel::cleared<double>()});
    EXPECT_FALSE(cleared.conversationMessageId);
    EXPECT_FALSE(cleared.primarySidebarWidth);
    EXPECT_EQ(cleared.selectedAgentId, QStringLiteral("a1")) << "an omitted box keeps its field";

    // The remembered conversation survives every other content; an absent plain argument keeps.
    const DesktopNavigationState contacts = opened.copyWith(
        {.contentType = DesktopContentType::contacts, .conversationId = std::nullopt});
    EXPECT_EQ(contacts.conversationId, QStringLiteral("c1"));
    EXPECT_EQ(contacts.copyWith({.contentType = DesktopContentType::userMenu}).conversationId,
              QStringLiteral("c1"));
}

TEST(DesktopNavigationStateTest, HasShownContentLatchesOnTheFirstContent)
{
    const DesktopNavigationState initial;
    EXPECT_FALSE(initial.hasShownContent);
    EXPECT_FALSE(initial.copyWith({.isSearchActive = true}).hasShownContent)
        << "no content yet: a copy keeps it false";

    const DesktopNavigationState shown =
        initial.copyWith({.contentType = DesktopContentType::inbox});
    EXPECT_TRUE(shown.hasShownContent);
    EXPECT_TRUE(shown.copyWith({.contentType = DesktopContentType::none}).hasShownContent)
        << "back to no content through a copy";
    EXPECT_FALSE(DesktopNavigationState{}.hasShownContent) << "only a new initial state resets it";
}

TEST(DesktopNavigationStateTest, TabsAndDestinations)
{
    EXPECT_EQ(desktopTabFromIndex(42), DesktopTab::chats);
    EXPECT_EQ(desktopTabFromIndex(std::nullopt), std::nullopt);
    EXPECT_EQ(desktopTabFromIndex(9), DesktopTab::live);
    EXPECT_EQ(tabIndexOf(DesktopTab::userMenu), 3);

    const QList<DesktopDestination> few = availableDesktopDestinations(false, false);
    EXPECT_EQ(few.size(), 8);
    EXPECT_FALSE(few.contains(DesktopDestination::settings));
    EXPECT_FALSE(few.contains(DesktopDestination::live));
    const QList<DesktopDestination> all = availableDesktopDestinations(true, true);
    const QList<DesktopDestination> railOrder{
        DesktopDestination::chats,     DesktopDestination::live,     DesktopDestination::voiceMemos,
        DesktopDestination::playlists, DesktopDestination::contacts, DesktopDestination::notebook,
        DesktopDestination::agents,    DesktopDestination::aiChats,  DesktopDestination::inbox,
        DesktopDestination::settings};
    EXPECT_EQ(all, railOrder);

    EXPECT_EQ(desktopDestinationForTabIndex(3), DesktopDestination::settings);
    EXPECT_EQ(desktopDestinationForTabIndex(99), std::nullopt);
    EXPECT_EQ(desktopDestinationForTabIndex(std::nullopt), std::nullopt);

    // Every id is unique, names its own destination and has an English title.
    const TranslationMapPtr english = AppStrings::keys().find(QStringLiteral("en_US"));
    ASSERT_TRUE(english);
    for (const DesktopDestination destination : all) {
        EXPECT_EQ(desktopDestinationFromId(idOf(destination)), destination);
        EXPECT_NE(english->find(idOf(destination)), nullptr) << idOf(destination).toStdString();
    }
    EXPECT_EQ(desktopDestinationFromId(QStringLiteral("nowhere")), std::nullopt);
    EXPECT_EQ(idOf(DesktopDestination::settings), QStringLiteral("settings"));

    EXPECT_EQ(permalinkTypeText(PermalinkType::shareLink),
              QStringLiteral("PermalinkType.shareLink"));
    EXPECT_EQ(permalinkTypeFromText(QStringLiteral("PermalinkType.actionItem")),
              PermalinkType::actionItem);
    EXPECT_EQ(permalinkTypeFromText(QStringLiteral("actionItem")), PermalinkType::conversation);
}

ui::Route pageRoute(const QString& name, ui::RouteArgs args = {},
                    ui::RouteKind kind = ui::RouteKind::page)
{
    return ui::Route{.name = ui::RouteName::parse(name), .args = std::move(args), .kind = kind};
}

TEST(ConversationRouteTargetTest, ReadsTheConversationOfANarrowRoute)
{
    struct Case
    {
        const char* what;
        ui::Route route;
        std::optional<ConversationRouteTarget> expected;
    };
    Channel channel;
    channel.channelGuid = QStringLiteral("from-record");
    const std::vector<Case> cases{
        {"an empty cid falls back to the conversation_id query",
         pageRoute(QStringLiteral("/a/messages?cid=&conversation_id=c2&workspace_id=w1")),
         ConversationRouteTarget{.conversationId = QStringLiteral("c2"),
                                 .workspaceId = QStringLiteral("w1")}},
        {"an empty workspace id is absent",
         pageRoute(QStringLiteral("/a/messages_fade?cid=c1&workspace_id=")),
         ConversationRouteTarget{.conversationId = QStringLiteral("c1")}},
        {"the argument goes first, then the record",
         pageRoute(QStringLiteral("/a/conversation?cid=c1"),
                   ui::RouteArgs()
                       .set(QStringLiteral("conversation_id"), QStringLiteral("arg"))
                       .set(QStringLiteral("conversation"), channel)),
         ConversationRouteTarget{.conversationId = QStringLiteral("arg")}},
        {"a conversation record",
         pageRoute(QStringLiteral("/a/conversation?cid=c1"),
                   ui::RouteArgs().set(QStringLiteral("conversation"), channel)),
         ConversationRouteTarget{.conversationId = QStringLiteral("from-record")}},
        {"the flags",
         pageRoute(QStringLiteral(
             "/a/messages?cid=c1&is_derived_conversation=true&is_from_ondrellink=true")),
         ConversationRouteTarget{.conversationId = QStringLiteral("c1"),
                                 .isDerivedConversation = true,
                                 .isFromOndrelLink = true}},
        {"home is no conversation", pageRoute(QStringLiteral("/a/home?cid=c1")), std::nullopt},
        {"no id at all", pageRoute(QStringLiteral("/a/messages?cid=")), std::nullopt},
        {"only pages are read",
         pageRoute(QStringLiteral("/a/messages?cid=c1"), {}, ui::RouteKind::sheet), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConversationRouteTarget::tryParse(c.route), c.expected) << c.what;
    }
}

} // namespace
} // namespace ondrel
