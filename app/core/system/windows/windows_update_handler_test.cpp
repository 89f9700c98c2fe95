#include "app/core/system/windows/windows_update_handler.h"
#include "platform/async/detached.h"
#include "platform/channels/testing/fake_host.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

using channels::MethodResult;
using channels::testing::FakeHost;

const std::string kUpdates = WindowsUpdateHandler::kChannelName;

class WindowsUpdateHandlerTest : public ::testing::Test
{
protected:
    // Everything the host's calls and the answers have set going.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            testkit::drainEvents();
        }
    }

    // Calls the module as the host's updater does, and waits for the module's answer.
    MethodResult hostCalls(const std::string& method)
    {
        std::optional<MethodResult> answer;
        host.callModule(kUpdates, {method, {}}, [&answer](MethodResult r) { answer = r; });
        EXPECT_TRUE(testkit::waitUntil([&] { return answer.has_value(); }));
        settle();
        return answer.value_or(MethodResult::notImplemented());
    }

    FakeHost host;
    channels::MessengerClient messenger{host.messenger()};
    std::shared_ptr<WindowsUpdateHandler> windows =
        std::make_shared<WindowsUpdateHandler>(messenger);
    DesktopUpdateHandler handler{windows};
    std::vector<bool> seen;
    Subscription listening =
        handler.updateAvailableStream().listen([this](bool v) { seen.push_back(v); });
};

TEST_F(WindowsUpdateHandlerTest, aSubscriberGetsTrueAfterInitWhenTheHostSaysSo)
{
    host.answer(kUpdates, "isUpdateAvailable", MethodResult::success(true));
    EXPECT_EQ(testkit::runTask(windows->init()), std::nullopt);
    settle();
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_EQ(host.methods(kUpdates), std::vector<std::string>{"isUpdateAvailable"});
}

TEST_F(WindowsUpdateHandlerTest, aFalseOrEmptyAnswerAddsNothing)
{
    host.answer(kUpdates, "isUpdateAvailable", MethodResult::success(false));
    EXPECT_EQ(testkit::runTask(windows->init()), std::nullopt);
    host.answer(kUpdates, "isUpdateAvailable", MethodResult::success());
    EXPECT_EQ(testkit::runTask(windows->init()), std::nullopt);
    settle();
    EXPECT_TRUE(seen.empty());
}

TEST_F(WindowsUpdateHandlerTest, theHostsCallsGiveTrueThenFalseAndALateSubscriberGetsNothing)
{
    host.answer(kUpdates, "isUpdateAvailable", MethodResult::success(false));
    EXPECT_FALSE(host.hasModuleHandler(kUpdates));
    EXPECT_EQ(testkit::runTask(windows->init()), std::nullopt);
    EXPECT_EQ(hostCalls("updateAvailable"), MethodResult::success());
    EXPECT_EQ(hostCalls("updateNotAvailable"), MethodResult::success());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    std::vector<bool> late;
    Subscription lateListener =
        handler.updateAvailableStream().listen([&late](bool v) { late.push_back(v); });
    settle();
    EXPECT_TRUE(late.empty());

    // Unknown methods are answered with success and change nothing.
    EXPECT_EQ(hostCalls("somethingElse"), MethodResult::success());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(late.empty());
}

TEST_F(WindowsUpdateHandlerTest, checkForUpdatesAsksTheHostAndHandsItsErrorToTheCaller)
{
    host.answer(kUpdates, "checkForUpdates", MethodResult::success());
    EXPECT_EQ(testkit::runTask(handler.checkForUpdates()), std::nullopt);
    EXPECT_EQ(host.methods(kUpdates), std::vector<std::string>{"checkForUpdates"});

    host.answer(kUpdates, "checkForUpdates", MethodResult::failure("busy", "A check is running"));
    auto failed = testkit::runTask(handler.checkForUpdates());
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(failed->isPlatform());
    EXPECT_EQ(failed->code, QStringLiteral("busy"));
    EXPECT_EQ(failed->message, QStringLiteral("A check is running"));
}

TEST_F(WindowsUpdateHandlerTest, aFailedInitIsReportedAndItsHandlerStaysInstalled)
{
    std::vector<QString> reported;
    auto previous = setDetachedFailureHandler(
        [&reported](const QString& what, std::exception_ptr) { reported.push_back(what); });
    handler.init(); // the host has no "isUpdateAvailable": not implemented
    ASSERT_TRUE(testkit::waitUntil([&] { return !reported.empty(); }));
    setDetachedFailureHandler(previous);
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("WindowsUpdateHandler.init")});
    EXPECT_TRUE(host.hasModuleHandler(kUpdates));
    EXPECT_EQ(hostCalls("updateAvailable"), MethodResult::success());
    EXPECT_EQ(seen, std::vector<bool>{true});
}

} // namespace
} // namespace ondrel
