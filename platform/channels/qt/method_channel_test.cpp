#include "platform/async/detached.h"
#include "platform/channels/qt/method_channel.h"
#include "platform/channels/testing/fake_host.h"
#include "platform/testkit/test_support.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace ondrel::channels {
namespace {

using testing::FakeHost;

const std::string kChannel = "com.ondrel/test";

// What a caller saw when its call came back.
struct Seen
{
    std::optional<MethodResult> result;
    QThread* thread = nullptr;
};

QCoro::Task<void> callAndNote(MethodChannel* channel, std::string method, ChannelValue arguments,
                              std::shared_ptr<Seen> seen)
{
    MethodResult result = co_await channel->invoke(std::move(method), std::move(arguments));
    seen->result = std::move(result);
    seen->thread = QThread::currentThread();
}

// The module's side as a real module has it: only the host's C table, wrapped.
struct Module
{
    explicit Module(const FakeHost& host) : client(host.messenger()) {}
    MessengerClient client;
    MethodChannel channel{kChannel, client};
};

TEST(BinaryMessenger, crossesTheCBoundaryAndEverySenderHearsBackOnce)
{
    FakeHost host;
    host.answer(kChannel, "ping", MethodResult::success(std::int32_t{7}));
    MessengerClient client(host.messenger());

    std::vector<ByteBuffer> answers;
    auto note = [&answers](ByteView answer) { answers.emplace_back(answer.begin(), answer.end()); };
    client.send(kChannel, StandardMethodCodec::encodeMethodCall({"ping", {}}), note);
    client.send(kChannel, StandardMethodCodec::encodeMethodCall({"other", {}}), note);
    client.send("com.ondrel/elsewhere", StandardMethodCodec::encodeMethodCall({"ping", {}}), note);
    client.send(kChannel, ByteBuffer{0xff}, note);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0],
              StandardMethodCodec::encodeResult(MethodResult::success(std::int32_t{7})));
    EXPECT_TRUE(answers[1].empty()); // not implemented
    EXPECT_TRUE(answers[2].empty());
    EXPECT_EQ(StandardMethodCodec::decodeResult(answers[3])->error()->code, "bad-message");
    EXPECT_EQ(host.methods(kChannel), (std::vector<std::string>{"ping", "other"}));

    // A module handler that drops its reply still answers (not implemented); one that answers
    // twice is heard once.
    client.setMessageHandler("drops", [](ByteView, BinaryReply) {});
    client.setMessageHandler("twice", [](ByteView, BinaryReply reply) {
        reply(ByteBuffer{0x00, 0x01});
        reply(ByteBuffer{0x00, 0x02});
    });
    std::vector<ByteBuffer> heard;
    auto hear = [&heard](ByteBuffer bytes) { heard.push_back(std::move(bytes)); };
    host.sendToModule("drops", ByteBuffer{0x00}, hear);
    host.sendToModule("twice", ByteBuffer{0x00}, hear);
    EXPECT_EQ(heard, (std::vector<ByteBuffer>{ByteBuffer{}, ByteBuffer{0x00, 0x01}}));

    client.setMessageHandler("drops", {});
    EXPECT_FALSE(host.hasModuleHandler("drops"));
    EXPECT_TRUE(host.hasModuleHandler("twice"));
}

TEST(BinaryMessenger, theModuleWithdrawsItsHandlersWhenItGoes)
{
    FakeHost host;
    {
        MessengerClient client(host.messenger());
        client.setMessageHandler("a", [](ByteView, BinaryReply) {});
        client.setMessageHandler("b", [](ByteView, BinaryReply) {});
        EXPECT_TRUE(host.hasModuleHandler("a"));
    }
    EXPECT_FALSE(host.hasModuleHandler("a"));
    EXPECT_FALSE(host.hasModuleHandler("b"));
}

TEST(MethodChannel, invokeGetsTheHostsValueErrorOrNotImplemented)
{
    FakeHost host;
    host.answer(kChannel, "value", MethodResult::success(ChannelMap{{"k", "v"}}));
    host.answer(kChannel, "refuse", MethodResult::failure("registry", "Could not update"));
    host.answer(kChannel, "echo",
                [](const MethodCall& call) { return MethodResult::success(call.arguments); });
    Module module(host);

    EXPECT_EQ(testkit::runTask(module.channel.invoke("value")),
              MethodResult::success(ChannelMap{{"k", "v"}}));
    EXPECT_EQ(testkit::runTask(module.channel.invoke("refuse")),
              MethodResult::failure("registry", "Could not update"));
    EXPECT_TRUE(testkit::runTask(module.channel.invoke("missing")).isNotImplemented());
    EXPECT_EQ(testkit::runTask(module.channel.invoke("echo", std::int64_t{1} << 40)),
              MethodResult::success(std::int64_t{1} << 40));
    const auto calls = host.calls(kChannel);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3], (MethodCall{"echo", std::int64_t{1} << 40}));
}

TEST(MethodChannel, aReplyFromAnotherThreadResumesTheCallerOnItsOwnLoop)
{
    FakeHost host;
    host.answer(kChannel, "ping", MethodResult::success(true));
    host.holdReplies(true);
    Module module(host);
    auto seen = std::make_shared<Seen>();
    runDetached(callAndNote(&module.channel, "ping", {}, seen), QStringLiteral("ping"));
    ASSERT_EQ(host.heldReplies(), 1u);

    std::thread hostThread([&host] { host.releaseReplies(); });
    hostThread.join();
    // Never inside the host's call: the caller resumes from its loop.
    EXPECT_FALSE(seen->result.has_value());
    ASSERT_TRUE(testkit::waitUntil([&] { return seen->result.has_value(); }));
    EXPECT_EQ(*seen->result, MethodResult::success(true));
    EXPECT_EQ(seen->thread, QCoreApplication::instance()->thread());
}

TEST(MethodChannel, aReplyAfterTheChannelsOwnerIsGoneIsDropped)
{
    FakeHost host;
    host.answer(kChannel, "slow", MethodResult::success(true));
    host.holdReplies(true);
    auto seen = std::make_shared<Seen>();
    {
        Module owner(host);
        runDetached(callAndNote(&owner.channel, "slow", {}, seen), QStringLiteral("slow"));
        ASSERT_EQ(host.heldReplies(), 1u);
    }
    // The reply lands on a channel that no longer exists: nothing of it is touched (ASan would
    // say), and the caller that went with it is not resumed.
    host.releaseReplies();
    testkit::drainEvents();
    testkit::drainEvents();
    EXPECT_FALSE(seen->result.has_value());
}

QCoro::Task<MethodResult> echoHandler(MethodCall call)
{
    if (call.method != "echo") {
        co_return MethodResult::failure("unsupported", "Unrecognized JSON message");
    }
    co_return MethodResult::success(call.arguments);
}

TEST(MethodChannel, theHandlerServesHostCallsOnTheChannelsLoop)
{
    FakeHost host;
    Module module(host);
    EXPECT_FALSE(host.hasModuleHandler(kChannel));

    std::vector<MethodResult> results;
    auto note = [&results](MethodResult r) { results.push_back(std::move(r)); };
    host.callModule(kChannel, {"echo", "hi"}, note);
    EXPECT_EQ(results, (std::vector<MethodResult>{MethodResult::notImplemented()}));
    results.clear();

    QThread* servedOn = nullptr;
    module.channel.setMethodCallHandler([&servedOn](MethodCall call) {
        servedOn = QThread::currentThread();
        return echoHandler(std::move(call));
    });
    std::thread hostThread([&] {
        host.callModule(kChannel, {"echo", "hi"}, note);
        host.callModule(kChannel, {"other", {}}, note);
        host.sendToModule(kChannel, ByteBuffer{0x07, 0x09}, [&note](ByteBuffer bytes) {
            note(*StandardMethodCodec::decodeResult(bytes));
        });
    });
    hostThread.join();
    ASSERT_TRUE(testkit::waitUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(servedOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(results[0], MethodResult::success("hi"));
    EXPECT_EQ(results[1], MethodResult::failure("unsupported", "Unrecognized JSON message"));
    ASSERT_TRUE(results[2].isError());
    EXPECT_EQ(results[2].error()->code, "bad-message");
}

TEST(MethodChannel, oneHandlerPerChannelAndNoneOnceItIsGone)
{
    FakeHost host;
    std::vector<MethodResult> results;
    auto note = [&results](MethodResult r) { results.push_back(std::move(r)); };
    {
        Module module(host);
        module.channel.setMethodCallHandler([](MethodCall) -> QCoro::Task<MethodResult> {
            co_return MethodResult::success("first");
        });
        module.channel.setMethodCallHandler([](MethodCall) -> QCoro::Task<MethodResult> {
            co_return MethodResult::success("second");
        });
        host.callModule(kChannel, {"any", {}}, note);
        ASSERT_TRUE(testkit::waitUntil([&] { return results.size() == 1; }));
        EXPECT_EQ(results[0], MethodResult::success("second"));

        // A call still waiting for the loop when the channel goes is answered all the same.
        host.callModule(kChannel, {"any", {}}, note);
        EXPECT_EQ(results.size(), 1u);
    }
    EXPECT_FALSE(host.hasModuleHandler(kChannel));
    testkit::drainEvents();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].isNotImplemented());
}

} // namespace
} // namespace ondrel::channels
