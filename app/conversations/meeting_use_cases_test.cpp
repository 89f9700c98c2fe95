// The meeting and typing use cases: the minute ticks of the meeting display on the virtual clock,
// the end time the service receives, the refusal of a queued opening message, and the typing
// signal's throttle, against the stand-in on real stores.
#include "app/conversations/conversation_use_case_fixture.h"
#include "app/conversations/meeting_use_cases.h"
#include "app/conversations/send_typing_signal.h"
#include "platform/testkit/scoped_time_zone.h"

using namespace ondrel;
using namespace ondrel::conversation_use_case_testing;
using namespace std::chrono_literals;

namespace {

class MeetingUseCases : public ConversationUseCaseTest
{
protected:
    // Waits until the stand-in received `count` signals, then for anything still on its way.
    std::vector<Json> signalsOnceThere(std::size_t count)
    {
        const std::string path = "/v5/conversations/c1/signal";
        EXPECT_TRUE(until([&] { return receivedBodies(path).size() >= count; }));
        EXPECT_TRUE(until([this] { return client->transport().transfersAwaitingAnswer() == 0; }));
        testkit::settle(clock);
        return receivedBodies(path);
    }
    static SysTime localTime(int hour, int minute, int second)
    {
        return DateTime::local(2030, 5, 1, hour, minute, second)->toSysTime();
    }
    // A zone east of UTC with a half-hour offset, so a local-to-UTC slip cannot hide.
    testkit::ScopedTimeZone zone{"IST-5:30"};
};

TEST_F(MeetingUseCases, TheDisplayTicksOnEveryWholeMinute)
{
    clock.setNow(localTime(10, 15, 20));
    std::vector<SysTime> computedAt;
    WatchMeetingInfo watch(clock, [&](const Channel& channel) -> std::optional<MeetingInfo> {
        computedAt.push_back(clock.now());
        if (!channel.hasMeetings()) {
            return std::nullopt;
        }
        return MeetingInfo{.time = QStringLiteral("2h left")};
    });
    Channel meeting = channelOf(QStringLiteral("m1"));
    meeting.meetings = QList<Meeting>{Meeting{.id = QStringLiteral("s1")}};

    std::vector<MeetingInfo> shown;
    bool ended = false;
    Subscription listening = watch.call(meeting).listen(
        [&](const MeetingInfo& info) { shown.push_back(info); }, [&] { ended = true; });
    clock.advance(39s);
    testkit::settle(clock);
    EXPECT_TRUE(shown.empty());
    clock.advance(1s);
    testkit::settle(clock);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].time, QStringLiteral("2h left"));
    clock.advance(59s);
    testkit::settle(clock);
    EXPECT_EQ(shown.size(), 1u);
    clock.advance(1s);
    testkit::settle(clock);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(computedAt, (std::vector<SysTime>{localTime(10, 16, 0), localTime(10, 17, 0)}));

    // A new call ends the previous stream; a conversation without meetings shows nothing.
    Channel plain = channelOf(QStringLiteral("c1"));
    std::vector<MeetingInfo> plainShown;
    bool plainEnded = false;
    Subscription again = watch.call(plain).listen(
        [&](const MeetingInfo& info) { plainShown.push_back(info); }, [&] { plainEnded = true; });
    testkit::settle(clock);
    EXPECT_TRUE(ended);
    clock.advance(3min);
    testkit::settle(clock);
    EXPECT_TRUE(plainShown.empty());
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(computedAt.size(), 5u);

    watch.cancel();
    testkit::settle(clock);
    EXPECT_TRUE(plainEnded);
    clock.advance(3min);
    testkit::settle(clock);
    EXPECT_EQ(computedAt.size(), 5u);
}

TEST_F(MeetingUseCases, TheEndIsCutToTheLocalMinuteAndSentInUtc)
{
    const DateTime end = *DateTime::local(2030, 5, 1, 14, 37, 52, 250);
    EXPECT_EQ(meetingEndOnTheMinute(end), *DateTime::utc(2030, 5, 1, 9, 7));

    storeMessages({messageOf(QStringLiteral("msg1"), QStringLiteral("c1"))});
    script("POST", "/channels/meeting", {{"body", channelAnswer(QStringLiteral("m1"))}});
    StartAsyncMeeting start(repository, messages);
    auto started = run(start.call(QStringLiteral("Plan"), end, QStringLiteral("msg1"),
                                  ConversationVisibility::workspace, QStringLiteral("w1")));
    ASSERT_TRUE(started.has_value()) << started.error().message.toStdString();
    auto sent = receivedBodies("/channels/meeting");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["end"], "2030-05-01T09:07:00.000Z");
    EXPECT_EQ(sent[0]["message_id"], "msg1");

    script("PUT", "/channels/meeting", {{"body", channelAnswer(QStringLiteral("m1"))}});
    UpdateAsyncMeeting update(repository);
    ASSERT_TRUE(run(update.call(QStringLiteral("m1"), QStringLiteral("s1"),
                                ConversationVisibility::private_, end))
                    .has_value());
    script("PUT", "/channels/meeting", {{"body", channelAnswer(QStringLiteral("m1"))}});
    ASSERT_TRUE(run(update.call(QStringLiteral("m1"), QStringLiteral("s1"),
                                ConversationVisibility::public_))
                    .has_value());
    sent = receivedBodies("/channels/meeting");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1]["span_end_date"], "2030-05-01T09:07:00.000Z");
    EXPECT_FALSE(sent[2].contains("span_end_date") && !sent[2]["span_end_date"].is_null());
}

TEST_F(MeetingUseCases, AQueuedOpeningMessageIsRefusedWithoutARequest)
{
    Message queued = messageOf(QStringLiteral("q1"), QStringLiteral("c1"));
    queued.status = MessageStatus::queued;
    storeMessages({queued});
    StartAsyncMeeting start(repository, messages);
    auto refused = run(start.call(QStringLiteral("Plan"), *DateTime::local(2030, 5, 1, 14),
                                  QStringLiteral("q1"), ConversationVisibility::workspace,
                                  QStringLiteral("w1")));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().type, OndrelErrorType::known);
    EXPECT_EQ(refused.error().code, 0);
    EXPECT_EQ(refused.error().message,
              QStringLiteral("Message not initialized on the server yet."));
    EXPECT_TRUE(received("/channels/meeting").empty());
}

TEST_F(MeetingUseCases, TypingSignalsAreThrottledPerConversationAndMessage)
{
    SendTypingSignal typing(facade.api, clock);
    typing.call(QStringLiteral("c1"));
    clock.advance(1900ms);
    typing.call(QStringLiteral("c1"));
    // With a message id the key is another one.
    typing.call(QStringLiteral("c1"), QStringLiteral("msg1"));
    EXPECT_EQ(signalsOnceThere(2).size(), 2u);

    clock.advance(100ms);
    typing.call(QStringLiteral("c1"));
    typing.call(QStringLiteral("c1"), QStringLiteral("msg1"));
    const auto bodies = signalsOnceThere(3);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0], (Json{{"signal_type", "typing"}, {"ttl_ms", 4000}}));
    EXPECT_EQ(bodies[1],
              (Json{{"signal_type", "typing"}, {"ttl_ms", 4000}, {"message_id", "msg1"}}));
    EXPECT_EQ(bodies[2], bodies[0]);
}

} // namespace
