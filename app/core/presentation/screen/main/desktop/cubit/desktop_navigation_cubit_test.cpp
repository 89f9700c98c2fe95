#include "app/core/presentation/screen/main/desktop/cubit/desktop_destination_actions.h"
#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_cubit.h"
#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_fixture.h"
#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_wiring.h"
#include "data/preferences/local_repository_fixture.h"
#include "platform/locator/locator.h"

#include <gtest/gtest.h>
#include <limits>

namespace ondrel {
namespace {

using testing_support::FakeHomeConversationList;
using testing_support::RecordingMainScreen;

Message messageWithId(const QString& id)
{
    Message message;
    message.messageId = id;
    return message;
}

// The controller over a real preferences store in a temporary folder.
class DesktopNavigationCubitTest : public testing_support::LocalRepositoryTest
{
protected:
    std::shared_ptr<LocalRepository> preferences()
    {
        // The fixture owns the store; the controller only borrows it.
        return std::shared_ptr<LocalRepository>(repository.get(), [](LocalRepository*) {});
    }
    std::unique_ptr<DesktopNavigationCubit> makeCubit()
    {
        return std::make_unique<DesktopNavigationCubit>(preferences());
    }
    void storeWidths(double primary, double secondary)
    {
        testkit::runTask(
            platform->setDouble(QLatin1String(preference_keys::kPrimarySidebarWidth), primary));
        testkit::runTask(
            platform->setDouble(QLatin1String(preference_keys::kSecondarySidebarWidth), secondary));
    }
    std::optional<double> storedDouble(const char* key)
    {
        return platform->getDouble(QLatin1String(key));
    }

    void SetUp() override
    {
        LocalRepositoryTest::SetUp();
        cubit = makeCubit();
    }
    void TearDown() override
    {
        // Writes the controller started finish before the folder goes.
        testkit::drainEvents();
        testkit::runTask(platform->file()->flush());
    }

    std::unique_ptr<DesktopNavigationCubit> cubit;
};

TEST_F(DesktopNavigationCubitTest, TheAttachmentViewerClosesWithTheMainContentAndSaysSoOnce)
{
    int closed = 0;
    cubit->openConversation(QStringLiteral("c1"));
    cubit->openAttachmentViewer(QStringLiteral("a1"), {}, QStringLiteral("m1"), [&] { ++closed; });
    ASSERT_EQ(cubit->state().attachmentViewerAttachmentId, QStringLiteral("a1"));

    cubit->openContactDetail(QStringLiteral("u1"));
    EXPECT_EQ(cubit->state().attachmentViewerAttachmentId, QStringLiteral("a1"))
        << "a secondary pane leaves the viewer open";
    cubit->openConversation(QStringLiteral("c1"), {.autofocusBottomBar = true});
    EXPECT_TRUE(cubit->state().attachmentViewerAttachmentId) << "the same conversation again";
    EXPECT_EQ(closed, 0);

    cubit->openConversation(QStringLiteral("c2"));
    EXPECT_FALSE(cubit->state().attachmentViewerAttachmentId);
    EXPECT_FALSE(cubit->state().attachmentViewerMessageId);
    EXPECT_EQ(closed, 1);
    cubit->openContacts();
    EXPECT_EQ(closed, 1);

    // Closed by hand, twice: one call.
    cubit->openAttachmentViewer(QStringLiteral("a2"), {}, std::nullopt, [&] { ++closed; });
    cubit->closeAttachmentViewer();
    cubit->closeAttachmentViewer();
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(cubit->state().attachmentViewerAttachmentId);

    // A reset closes it too.
    cubit->openAttachmentViewer(QStringLiteral("a3"), {}, std::nullopt, [&] { ++closed; });
    cubit->clearContent();
    EXPECT_EQ(closed, 3);
}

TEST_F(DesktopNavigationCubitTest, OpeningAConversation)
{
    cubit->openConversationSettings(QStringLiteral("c0"), QStringLiteral("w0"));
    cubit->openConversation(QStringLiteral("c1"),
                            {.workspaceId = QStringLiteral("w1"),
                             .messageId = QStringLiteral("m1"),
                             .autoScroll = true,
                             .previousConversationIdForBack = QStringLiteral("c0")});
    DesktopNavigationState s = cubit->state();
    EXPECT_EQ(s.contentType, DesktopContentType::conversation);
    EXPECT_EQ(s.conversationMessageId, QStringLiteral("m1"));
    EXPECT_EQ(s.conversationScrollToken, 1);
    EXPECT_EQ(s.bottomBarFocusToken, 0);
    EXPECT_EQ(s.secondarySidebarContent, DesktopSecondarySidebarContent::conversationSettings)
        << "the settings pane stays";

    cubit->openDiscussionView(false, false, messageWithId(QStringLiteral("p1")));
    cubit->openConversation(QStringLiteral("c2"), {.autofocusBottomBar = true});
    s = cubit->state();
    EXPECT_EQ(s.secondarySidebarContent, DesktopSecondarySidebarContent::none)
        << "the discussion view closes";
    EXPECT_FALSE(s.discussionParentMessage);
    EXPECT_EQ(s.conversationScrollToken, 1) << "no message: the counter stays";
    EXPECT_FALSE(s.conversationMessageId) << "no message: the old one is cleared";
    EXPECT_EQ(s.bottomBarFocusToken, 1);
    EXPECT_EQ(s.workspaceId, QStringLiteral("w1")) << "an absent workspace keeps the previous one";
    EXPECT_FALSE(s.previousConversationIdForBack);

    // The remembered conversation comes back after another content, without a recording.
    cubit->openConversation(QStringLiteral("c2"), {.shouldStartRecording = true});
    cubit->openContacts();
    cubit->restoreLastConversation();
    EXPECT_EQ(cubit->state().contentType, DesktopContentType::conversation);
    EXPECT_EQ(cubit->state().conversationId, QStringLiteral("c2"));
    EXPECT_FALSE(cubit->state().shouldStartRecording);

    cubit->clearContent();
    cubit->restoreLastConversation();
    EXPECT_EQ(cubit->state(), DesktopNavigationState{}) << "nothing remembered after a reset";
}

TEST_F(DesktopNavigationCubitTest, TheSameDiscussionOnlyAsksForTheFocusAgain)
{
    const Message parent = messageWithId(QStringLiteral("p1"));
    cubit->openDiscussionView(true, false, parent);
    EXPECT_EQ(cubit->state().discussionBottomBarFocusToken, 1);
    const DesktopNavigationState opened = cubit->state();

    cubit->openDiscussionView(false, true, parent);
    EXPECT_EQ(cubit->state(), opened) << "without focus nothing changes";
    cubit->openDiscussionView(true, true, parent);
    DesktopNavigationState expected = opened;
    expected.discussionBottomBarFocusToken = 2;
    EXPECT_EQ(cubit->state(), expected) << "with focus only the counter rises";

    cubit->openDiscussionView(false, true, messageWithId(QStringLiteral("p2")));
    EXPECT_EQ(cubit->state().discussionParentMessage->messageId, QStringLiteral("p2"));
    EXPECT_TRUE(cubit->state().discussionIsFromAiChat);
}

TEST_F(DesktopNavigationCubitTest, BackTargetsAndFocusRequests)
{
    cubit->openUserMenuSection(DesktopUserMenuSection::welcomeChecklist);
    cubit->openUserMenuSectionFromChecklist(DesktopUserMenuSection::editProfile);
    EXPECT_EQ(cubit->state().userMenuBackSection, DesktopUserMenuSection::welcomeChecklist);
    EXPECT_FALSE(cubit->state().userMenuBackClearsContent);
    cubit->openUserMenuSectionFromChecklist(DesktopUserMenuSection::findContacts);
    EXPECT_EQ(cubit->state().userMenuBackSection, DesktopUserMenuSection::none);
    EXPECT_TRUE(cubit->state().userMenuBackClearsContent);

    cubit->openConversation(QStringLiteral("c1"));
    cubit->openAvailableWorkspaces({}, DesktopUserMenuSection::spaces);
    cubit->closeAvailableWorkspaces();
    EXPECT_EQ(cubit->state().contentType, DesktopContentType::userMenu);
    EXPECT_EQ(cubit->state().userMenuSection, DesktopUserMenuSection::spaces);
    cubit->openAvailableWorkspaces({});
    cubit->closeAvailableWorkspaces();
    EXPECT_EQ(cubit->state(), DesktopNavigationState{}) << "no back section: a reset";

    cubit->openContactDetail(QStringLiteral("u1"));
    const DesktopNavigationState contact = cubit->state();
    cubit->requestSecondaryBottomBarFocus();
    EXPECT_EQ(cubit->state(), contact);
    cubit->openMessageDetail(std::make_shared<const ui::RouteArgs>(), false);
    cubit->requestSecondaryBottomBarFocus();
    EXPECT_EQ(cubit->state().secondaryBottomBarFocusToken, 1);
}

TEST_F(DesktopNavigationCubitTest, WidthsAreClampedAndStoredOnlyWhenAsked)
{
    struct Case
    {
        bool primary;
        double asked;
        double expected;
    };
    for (const Case& c : {Case{true, 250, 300}, Case{true, 520, 500}, Case{true, 420, 420},
                          Case{false, 350, 400}, Case{false, 900, 700}, Case{false, 550, 550}}) {
        if (c.primary) {
            cubit->setPrimarySidebarWidth(c.asked);
            EXPECT_EQ(cubit->state().primarySidebarWidth, c.expected) << c.asked;
        } else {
            cubit->setSecondarySidebarWidth(c.asked);
            EXPECT_EQ(cubit->state().secondarySidebarWidth, c.expected) << c.asked;
        }
    }
    testkit::drainEvents();
    EXPECT_FALSE(storedDouble(preference_keys::kPrimarySidebarWidth)) << "setting stores nothing";
    EXPECT_FALSE(storedDouble(preference_keys::kSecondarySidebarWidth));
    cubit->setPrimarySidebarWidth(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(cubit->state().primarySidebarWidth, 420);

    cubit->persistSidebarWidths();
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return repository->secondarySidebarWidth() == std::optional<double>(550); }));
    cubit.reset();
    restart();
    cubit = makeCubit();
    EXPECT_EQ(cubit->state().primarySidebarWidth, 420) << "read again by the next run";
    EXPECT_EQ(cubit->state().secondarySidebarWidth, 550);

    cubit->resetSecondarySidebarWidth();
    EXPECT_FALSE(cubit->state().secondarySidebarWidth);
    ASSERT_TRUE(testkit::waitUntil([&] {
        return storedDouble(preference_keys::kSecondarySidebarWidth) == std::optional<double>(-1);
    }));
    EXPECT_FALSE(makeCubit()->state().secondarySidebarWidth);
    cubit->clearContent();
    EXPECT_FALSE(cubit->state().primarySidebarWidth) << "a reset does not read the store again";
}

TEST_F(DesktopNavigationCubitTest, StoredWidthsThatAreNoWidthReadAsNone)
{
    for (const double stored : {0.0, -1.0, -20.0, std::numeric_limits<double>::quiet_NaN()}) {
        storeWidths(stored, stored);
        const auto fresh = makeCubit();
        EXPECT_FALSE(fresh->state().primarySidebarWidth) << stored;
        EXPECT_FALSE(fresh->state().secondarySidebarWidth) << stored;
    }
    storeWidths(310, 480);
    EXPECT_EQ(makeCubit()->state().primarySidebarWidth, 310);
}

TEST_F(DesktopNavigationCubitTest, ClosedControllerChangesNothing)
{
    cubit->close();
    cubit->openContacts();
    cubit->setPrimarySidebarWidth(400);
    EXPECT_EQ(cubit->state(), DesktopNavigationState{});
}

TEST_F(DesktopNavigationCubitTest, RailDestinations)
{
    RecordingMainScreen mainScreen;
    FakeHomeConversationList homeList;
    int liveTurnedOn = 0;
    int notebookAsked = 0;
    const DesktopDestinationScope scope{.navigation = *cubit,
                                        .mainScreen = mainScreen,
                                        .homeList = homeList,
                                        .turnLiveModeOn = [&] { ++liveTurnedOn; },
                                        .showNotebookActionItems = [&] { ++notebookAsked; }};

    // Chats with nothing remembered and an empty list: nothing at all.
    cubit->openContactDetail(QStringLiteral("u1"));
    cubit->togglePrimarySidebar();
    mainScreen.tab = tabIndexOf(DesktopTab::contacts);
    activate(DesktopDestination::chats, scope);
    EXPECT_EQ(cubit->state(), DesktopNavigationState{});
    EXPECT_EQ(mainScreen.tabChanges, QList<int>{0});

    homeList.first = QStringLiteral("top");
    activate(DesktopDestination::chats, scope);
    EXPECT_EQ(cubit->state().conversationId, QStringLiteral("top"));
    EXPECT_EQ(cubit->state().contentType, DesktopContentType::conversation);

    // Selecting the current tab from the rail only hides or shows the primary sidebar.
    const DesktopNavigationState before = cubit->state();
    selectFromRail(DesktopDestination::chats, scope);
    EXPECT_TRUE(cubit->state().isPrimarySidebarHidden);
    selectFromRail(DesktopDestination::chats, scope);
    EXPECT_EQ(cubit->state(), before);

    selectFromRail(DesktopDestination::live, scope);
    EXPECT_EQ(cubit->state().contentType, DesktopContentType::live);
    EXPECT_EQ(liveTurnedOn, 1);
    EXPECT_EQ(mainScreen.tab, tabIndexOf(DesktopTab::live));

    selectFromRail(DesktopDestination::settings, scope);
    EXPECT_EQ(cubit->state().contentType, DesktopContentType::live) << "the content stays";
    EXPECT_EQ(mainScreen.tab, tabIndexOf(DesktopTab::userMenu));

    selectFromRail(DesktopDestination::notebook, scope);
    EXPECT_EQ(notebookAsked, 1);
    activate(DesktopDestination::chats, scope);
    EXPECT_EQ(cubit->state().conversationId, QStringLiteral("top")) << "the remembered one";
    EXPECT_EQ(cubit->state().contentType, DesktopContentType::conversation);
}

TEST_F(DesktopNavigationCubitTest, OneSharedControllerFromTheLocator)
{
    Locator locator;
    locator.registerSingleton<LocalRepository>(preferences());
    registerDesktopNavigation(locator);
    const auto first = locator.get<DesktopNavigationCubit>();
    first->openInbox();
    EXPECT_EQ(locator.get<DesktopNavigationCubit>(), first);
    locator.reset();
    EXPECT_FALSE(first->isClosed()) << "nothing closes it";
}

TEST(DesktopPanelFocusCubitTest, EmitsOnlyChanges)
{
    DesktopPanelFocusCubit focus;
    EXPECT_EQ(focus.state(), (DesktopPanelFocusState{DesktopPanel::none, 0, -1}));
    focus.focusPanel(DesktopPanel::primary);
    focus.setPrimaryListIndex(3);
    focus.setNavItemIndex(2);
    EXPECT_EQ(focus.state(), (DesktopPanelFocusState{DesktopPanel::primary, 2, 3}));
    focus.unfocus();
    EXPECT_EQ(focus.state().focusedPanel, DesktopPanel::none);
    EXPECT_EQ(focus.state().primaryListIndex, 3);
}

} // namespace
} // namespace ondrel
