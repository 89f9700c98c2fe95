#include "platform/ui/app_root.h"
#include "platform/ui/route_stack_fixture.h"
#include "platform/ui/scope.h"
#include "platform/ui/services/file_dialog_service.h"
#include "platform/ui/services/url_launcher.h"
#include "platform/ui/services/web_view.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace ondrel::ui::test {
namespace {

TEST(UrlLauncherTest, OpensOnlyTheAllowedSchemes)
{
    struct Case
    {
        QString address;
        bool opens;
    };
    const std::vector<Case> cases{
        {"https://example.com/a?b=c", true},
        {"http://example.com", true},
        {"HTTPS://Example.com", true},
        {"mailto:someone@example.com", true},
        {"tel:+15551234567", true},
        {"sms:+15551234567", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"ondrel://a/home", false}, // the product's own links go to the in-app router
        {"ms-settings:privacy", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        RecordingUrlLauncher launcher;
        const LaunchResult result = launcher.launch(QUrl(c.address));
        EXPECT_EQ(result.has_value(), c.opens);
        EXPECT_EQ(launcher.opened.size(), c.opens ? 1u : 0u)
            << "a refused address never reaches the system";
        if (!c.opens) {
            EXPECT_EQ(result.error().message, "Could not launch " + QUrl(c.address).toString());
        }
    }

    RecordingUrlLauncher failing;
    failing.answer = false;
    const LaunchResult failed = failing.launch(QUrl("https://example.com"));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().message, "Could not launch https://example.com");
}

class AppRootTest : public ::testing::Test
{
protected:
    AppRoot* start()
    {
        auto* app = new AppRoot(harness.root(),
                                {.services = harness.services().bundle(),
                                 .initialRoute = RouteRequest{.name = RouteName{.path = "/"}}});
        app->setGeometry(harness.root()->rect());
        app->show();
        harness.pumpFrames();
        return app;
    }

    UiHarness harness;
};

TEST_F(AppRootTest, ProvidesItsServicesAndLaysTheDebugSlotOverTheNavigator)
{
    AppRoot* app = start();
    QWidget* screen = app->navigator().topScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Scope::find<Clipboard>(screen), harness.services().clipboard.get());
    EXPECT_EQ(Scope::find<UrlLauncher>(screen), harness.services().urlLauncher.get());
    EXPECT_EQ(Scope::find<FileDialogService>(screen), harness.services().fileDialogs.get());
    EXPECT_EQ(Scope::find<VideoPlayerFactory>(screen), harness.services().videoPlayers.get());
    EXPECT_EQ(Scope::find<AppLifecycle>(screen), &app->lifecycle());
    EXPECT_EQ(Router::root(screen), &app->router());

    QWidget& slot = app->debugOverlaySlot();
    EXPECT_EQ(slot.geometry(), app->rect());
    EXPECT_TRUE(slot.testAttribute(Qt::WA_TransparentForMouseEvents));
    app->router().push(RouteRequest{.name = RouteName{.path = "/a/home"}});
    harness.pumpFrames();
    const QObjectList& children = app->children();
    EXPECT_EQ(children.indexOf(&slot), children.size() - 1) << "the slot stays above the pages";
}

QCoro::Task<bool> agree(bool answer, std::shared_ptr<QStringList> asked, QString who)
{
    asked->append(who);
    co_return answer;
}

TEST_F(AppRootTest, LifecycleFollowsTheWindowAndExitAsksEveryHook)
{
    AppRoot* app = start();
    AppLifecycle& lifecycle = app->lifecycle();
    std::vector<AppLifecycleState> seen;
    auto subscription =
        lifecycle.states().stream().listen([&](AppLifecycleState s) { seen.push_back(s); });
    harness.pumpFrames();
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::resumed);

    harness.root()->hide();
    harness.pumpFrames();
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::hidden);
    harness.root()->show();
    harness.pumpFrames();
    harness.root()->setWindowState(Qt::WindowMinimized);
    harness.pumpFrames();
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::hidden);
    harness.root()->setWindowState(Qt::WindowNoState);
    harness.pumpFrames();
    EXPECT_EQ(seen,
              (std::vector<AppLifecycleState>{AppLifecycleState::resumed, AppLifecycleState::hidden,
                                              AppLifecycleState::resumed, AppLifecycleState::hidden,
                                              AppLifecycleState::resumed}));

    auto asked = std::make_shared<QStringList>();
    lifecycle.addExitHook([asked] { return agree(true, asked, "player"); });
    lifecycle.addExitHook([asked] { return agree(false, asked, "recorder"); });
    lifecycle.addExitHook([asked] { return agree(true, asked, "never asked"); });
    auto exit = awaitDetached<bool>(lifecycle.requestExit());
    harness.pumpFrames();
    ASSERT_TRUE(exit->done);
    EXPECT_FALSE(exit->value) << "a refusal keeps the application running";
    EXPECT_EQ(*asked, QStringList({"player", "recorder"}));
}

TEST_F(AppRootTest, AwaitingTheFakeFileDialogRunsNoLoopOfItsOwn)
{
    FakeFileDialogService& dialogs = *harness.services().fileDialogs;
    auto picked = awaitDetached<std::optional<QString>>(
        dialogs.pickFile({.title = "Attach", .nameFilters = {"Images (*.png)"}}));
    harness.pumpFrames();
    ASSERT_TRUE(dialogs.isOpen());
    EXPECT_FALSE(picked->done);
    dialogs.answer({"/tmp/a.png"});
    harness.pumpFrames();
    ASSERT_TRUE(picked->done);
    EXPECT_EQ(picked->value, QString("/tmp/a.png"));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].loopLevel, 0);
    EXPECT_EQ(dialogs.resumedAtLoopLevel, std::vector<int>{0});
}

TEST_F(AppRootTest, TheQtFileDialogIsOpenedAndAwaitedWithoutANestedLoop)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("voice.ogg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QtFileDialogService dialogs(harness.root());
    auto picked = awaitDetached<std::optional<QString>>(
        dialogs.pickFile({.title = "Attach", .directory = folder.path()}));
    // Had the service run the dialog's own loop, the call would not have come back here.
    auto* dialog = harness.root()->findChild<QFileDialog*>("file_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QThread::currentThread()->loopLevel(), 0);
    EXPECT_FALSE(picked->done);
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own is protected
    harness.pumpFrames();
    ASSERT_TRUE(picked->done);
    EXPECT_EQ(picked->value, path);

    auto cancelled = awaitDetached<std::optional<QString>>(dialogs.pickFile({}));
    auto* second = harness.root()->findChild<QFileDialog*>("file_dialog");
    ASSERT_NE(second, nullptr);
    second->reject();
    harness.pumpFrames();
    ASSERT_TRUE(cancelled->done);
    EXPECT_EQ(cancelled->value, std::nullopt);
}

TEST_F(AppRootTest, TheWebViewPlaceholderOffersTheBrowserForWebAddressesOnly)
{
    auto launcher = harness.services().urlLauncher;
    PlaceholderWebViewFactory factory(launcher);
    QWidget* web = factory.create(harness.root(), QUrl("https://example.com/help"));
    web->show();
    harness.pumpFrames();
    harness.click(web->findChild<QPushButton*>("web_view_open_in_browser"));
    ASSERT_EQ(launcher->opened.size(), 1u);
    EXPECT_EQ(launcher->opened[0], QUrl("https://example.com/help"));

    QWidget* other = factory.create(harness.root(), QUrl("file:///etc/passwd"));
    EXPECT_EQ(other->findChild<QPushButton*>("web_view_open_in_browser"), nullptr);
}

} // namespace
} // namespace ondrel::ui::test
