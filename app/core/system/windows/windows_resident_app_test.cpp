#include "app/core/system/windows/windows_resident_app.h"
#include "data/preferences/local_repository_fixture.h"
#include "domain/core/translation_provider.h"
#include "platform/async/detached.h"
#include "platform/channels/testing/fake_host.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

using channels::ChannelMap;
using channels::MethodCall;
using channels::MethodResult;
using channels::testing::FakeHost;

const std::string kShell = WindowsShellChannel::kChannelName;

// The tray texts in the language the preferences hold, as the app shell's tables give them.
class LanguageFollowingTranslations final : public TranslationProvider
{
public:
    // The fixture's repository, which a restart replaces.
    explicit LanguageFollowingTranslations(const std::unique_ptr<LocalRepositoryImpl>& repository)
        : m_repository(repository)
    {}

    std::optional<QString> translate(const QString& key) const override
    {
        const bool french = m_repository->appLocale() == QStringLiteral("fr");
        if (key == QLatin1String("app_name")) {
            return QStringLiteral("Ondrel");
        }
        if (key == QLatin1String("tray_open")) {
            return french ? QStringLiteral("Ouvrir Ondrel") : QStringLiteral("Open Ondrel");
        }
        if (key == QLatin1String("tray_quit")) {
            return french ? QStringLiteral("Quitter") : QStringLiteral("Quit");
        }
        return std::nullopt;
    }

private:
    const std::unique_ptr<LocalRepositoryImpl>& m_repository;
};

MethodCall trayCall(const char* open, const char* quit)
{
    return {"enableTray",
            ChannelMap{{"tooltip", "Ondrel"}, {"openLabel", open}, {"quitLabel", quit}}};
}

class WindowsResidentAppTest : public testing_support::LocalRepositoryTest
{
protected:
    void SetUp() override
    {
        LocalRepositoryTest::SetUp();
        TranslationProvider::install(std::make_shared<LanguageFollowingTranslations>(repository));
        host.answer(kShell, "enableTray", MethodResult::success());
        host.answer(kShell, "setLaunchAtLogin", [this](const MethodCall&) {
            flagWhenSet.push_back(
                shared->readBool(QLatin1String("launch_at_login_default_applied")));
            return MethodResult::success();
        });
    }
    void TearDown() override { TranslationProvider::install(nullptr); }

    // A new start of the application over the same preferences.
    std::unique_ptr<WindowsResidentApp> makeApp()
    {
        return std::make_unique<WindowsResidentApp>(
            shell,
            std::shared_ptr<AppSharedPreferences>(shared.get(), [](AppSharedPreferences*) {}),
            std::shared_ptr<LocalRepository>(repository.get(), [](LocalRepository*) {}));
    }

    std::optional<bool> flag() const
    {
        return shared->readBool(QLatin1String("launch_at_login_default_applied"));
    }

    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            testkit::drainEvents();
        }
    }

    FakeHost host;
    channels::MessengerClient messenger{host.messenger()};
    std::shared_ptr<WindowsShellChannel> shell = std::make_shared<WindowsShellChannel>(messenger);
    std::vector<std::optional<bool>> flagWhenSet;
};

TEST_F(WindowsResidentAppTest,
       aFirstStartEnablesTheTrayThenSwitchesLaunchAtLoginOnThenStoresTheFlag)
{
    auto app = makeApp();
    EXPECT_EQ(testkit::runTask(app->init()), std::nullopt);

    const auto calls = host.calls(kShell);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], trayCall("Open Ondrel", "Quit"));
    // The labels go over in this order.
    const ChannelMap& labels = *calls[0].arguments.map();
    EXPECT_EQ(labels.keyAt(0), "tooltip");
    EXPECT_EQ(labels.keyAt(1), "openLabel");
    EXPECT_EQ(labels.keyAt(2), "quitLabel");
    EXPECT_EQ(calls[1], (MethodCall{"setLaunchAtLogin", true}));
    // Stored only after the host switched it on.
    EXPECT_EQ(flagWhenSet, (std::vector<std::optional<bool>>{std::nullopt}));
    EXPECT_EQ(flag(), true);

    // The next start only enables the tray.
    host.clearCalls();
    restart();
    auto next = makeApp();
    EXPECT_EQ(testkit::runTask(next->init()), std::nullopt);
    EXPECT_EQ(host.methods(kShell), (std::vector<std::string>{"enableTray"}));
}

TEST_F(WindowsResidentAppTest, aRegistryErrorIsLoggedAndTheNextStartTriesAgain)
{
    host.answer(kShell, "setLaunchAtLogin",
                MethodResult::failure("registry", "Could not update the Run entry"));
    auto app = makeApp();
    EXPECT_EQ(testkit::runTask(app->init()), std::nullopt);
    const QStringList logged =
        log.matching(QStringLiteral("Could not apply the launch-at-login default"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(QLatin1String("e "))) << logged[0].toStdString();
    EXPECT_EQ(flag(), std::nullopt);

    host.answer(kShell, "setLaunchAtLogin", MethodResult::success());
    host.clearCalls();
    auto next = makeApp();
    EXPECT_EQ(testkit::runTask(next->init()), std::nullopt);
    EXPECT_EQ(host.methods(kShell), (std::vector<std::string>{"enableTray", "setLaunchAtLogin"}));
    EXPECT_EQ(flag(), true);
}

TEST_F(WindowsResidentAppTest, aHostErrorOnTheTrayIsLoggedAndTheStartGoesOn)
{
    host.answer(kShell, "enableTray",
                MethodResult::failure("bad-arguments", "enableTray expects a map"));
    auto app = makeApp();
    EXPECT_EQ(testkit::runTask(app->init()), std::nullopt);
    EXPECT_EQ(log.matching(QStringLiteral("Could not enable the Windows tray icon")).size(), 1);
    EXPECT_EQ(host.methods(kShell), (std::vector<std::string>{"enableTray", "setLaunchAtLogin"}));
}

TEST_F(WindowsResidentAppTest, aLanguageChangeRelabelsTheTrayAndTheSameLanguageDoesNothing)
{
    testkit::runTask(repository->saveAppLocale(QStringLiteral("en")));
    auto app = makeApp();
    EXPECT_EQ(testkit::runTask(app->init()), std::nullopt);
    // A second init starts no second listener.
    EXPECT_EQ(testkit::runTask(app->init()), std::nullopt);
    EXPECT_TRUE(app->languageListenerStarted());
    settle();
    host.clearCalls();

    testkit::runTask(repository->saveAppLocale(QStringLiteral("fr")));
    ASSERT_TRUE(testkit::waitUntil([&] { return !host.calls(kShell).empty(); }));
    settle();
    EXPECT_EQ(host.calls(kShell), (std::vector<MethodCall>{trayCall("Ouvrir Ondrel", "Quitter")}));

    host.clearCalls();
    testkit::runTask(repository->saveAppLocale(QStringLiteral("fr")));
    settle();
    EXPECT_TRUE(host.calls(kShell).empty());
}

TEST_F(WindowsResidentAppTest, aHostWithoutTheChannelIsReportedNotThrown)
{
    FakeHost bare; // answers every call "not implemented"
    channels::MessengerClient bareMessenger(bare.messenger());
    shell = std::make_shared<WindowsShellChannel>(bareMessenger);
    std::vector<QString> reported;
    auto previous =
        setDetachedFailureHandler([&reported](const QString& what, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                reported.push_back(what + QStringLiteral(": ") + QString::fromUtf8(e.what()));
            }
        });
    auto app = makeApp();
    auto failed = testkit::runTask(app->init());
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->kind, PlatformChannelFailure::Kind::missingImplementation);
    EXPECT_EQ(failed->method, QStringLiteral("enableTray"));

    app->start();
    ASSERT_TRUE(testkit::waitUntil([&] { return !reported.empty(); }));
    setDetachedFailureHandler(previous);
    EXPECT_EQ(reported, (std::vector<QString>{QStringLiteral(
                            "WindowsResidentApp.init: No implementation found for method "
                            "enableTray on channel com.ondrel/windows_shell")}));
    // Not a host error: nothing was logged as one, and the default was not tried.
    EXPECT_TRUE(log.matching(QStringLiteral("Could not")).isEmpty());
    EXPECT_EQ(bare.methods(kShell), (std::vector<std::string>{"enableTray", "enableTray"}));
}

TEST_F(WindowsResidentAppTest, launchAtLoginReadsTrueOnlyWhenTheHostSaysSo)
{
    EXPECT_FALSE(testkit::runTask(shell->isLaunchAtLoginEnabled()).has_value());
    host.answer(kShell, "isLaunchAtLoginEnabled", MethodResult::success());
    EXPECT_EQ(testkit::runTask(shell->isLaunchAtLoginEnabled()), false);
    host.answer(kShell, "isLaunchAtLoginEnabled", MethodResult::success(true));
    EXPECT_EQ(testkit::runTask(shell->isLaunchAtLoginEnabled()), true);
}

} // namespace
} // namespace ondrel
