#include "app/core/websocket/pending_stream_control_calls.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using Json = nlohmann::ordered_json;

Json exceptionAbout(const char* pattern, const char* streamKey)
{
    return Json{{"message", "refused"},
                {"cause", {{"pattern", pattern}, {"data", {{"streamKey", streamKey}}}}}};
}

TEST(PendingStreamControlCallsTest, AnExceptionEndsTheLatestCallOfItsEventAndStreamOnly)
{
    PendingStreamControlCalls calls;
    const auto earlier = calls.registerCall(u"message:pause"_qs, u"sk"_qs);
    const auto later = calls.registerCall(u"message:pause"_qs, u"sk"_qs);
    const auto finish = calls.registerCall(u"message:finishV2"_qs, u"sk"_qs);
    EXPECT_EQ(calls.size(), 2u);

    EXPECT_FALSE(calls.handleExceptionEvent(exceptionAbout("message:resume", "sk")));
    EXPECT_FALSE(calls.handleExceptionEvent(exceptionAbout("message:pause", "other")));
    for (const Json& malformed :
         {Json("x"), Json{{"cause", "x"}}, Json{{"cause", {{"pattern", 1}}}},
          Json{{"cause", {{"pattern", "message:pause"}, {"data", {{"streamKey", 2}}}}}}}) {
        EXPECT_FALSE(calls.handleExceptionEvent(malformed));
    }
    EXPECT_TRUE(calls.handleExceptionEvent(exceptionAbout("message:pause", "sk")));
    EXPECT_TRUE(later.completion.isCompleted());
    EXPECT_FALSE(earlier.completion.isCompleted());
    EXPECT_FALSE(calls.handleExceptionEvent(exceptionAbout("message:pause", "sk")));

    // The earlier call ends by its own answer; it never withdraws another registration.
    calls.complete(earlier, EmitMessageResult::success);
    EXPECT_EQ(calls.size(), 1u);
    calls.abandon(finish);
    EXPECT_EQ(calls.size(), 0u);
    EXPECT_EQ(testkit::runTask(finish.completion.future()), EmitMessageResult::retry);
    EXPECT_EQ(testkit::runTask(later.completion.future()), EmitMessageResult::retry);
    EXPECT_EQ(testkit::runTask(earlier.completion.future()), EmitMessageResult::success);
}

} // namespace
} // namespace ondrel
