#include "data/messages/send_queue/message_send_queue_fixture.h"

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using send_queue_testing::FakeCalls;
using send_queue_testing::SendQueueTest;

class SendQueueStartTest : public SendQueueTest
{
protected:
    void process()
    {
        connectivity->current.add(InternetStatus::connectedWifi);
        run(queue->startProcessing(SendQueueStartReason::appInitialized));
        quiet();
    }
    QString text(const QString& body)
    {
        std::optional<QString> id = run(queue->startChannelMessage(
            QStringLiteral("conv"),
            {.isTextMessage = true, .transcript = body, .workspaceGuid = QStringLiteral("ws")}));
        EXPECT_TRUE(id);
        return id.value_or(QString());
    }
};

TEST(SendQueueRetryAfterTest, AHeaderIsReadAsWholeSecondsWithinItsRange)
{
    const struct
    {
        std::optional<QString> header;
        std::optional<std::chrono::seconds> wait;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("  "), std::nullopt},
        {QStringLiteral("7"), 7s},
        {QStringLiteral(" 7 "), 7s},
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("-5"), std::nullopt},
        {QStringLiteral("1.5"), 120s},
        {QStringLiteral("Wed, 21 Oct 2015 07:28:00 GMT"), 120s},
        {QStringLiteral("31536000"), kMaxRetryAfter},
        {QStringLiteral("31536001"), kMaxRetryAfter},
        {QStringLiteral("99999999999999999999999999"), kMaxRetryAfter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(parseStartRetryAfter(c.header), c.wait);
    }
}

TEST_F(SendQueueStartTest, AFarRetryTimeIsReachedADayAtATimeWithoutAnEarlyPass)
{
    process();
    calls->answers.append(FakeCalls::refused(503, kMaxRetryAfter));
    const QString id = text(QStringLiteral("later"));
    ASSERT_TRUE(until([&] { return queue->retryPassAt().has_value(); }));
    const SysTime armedFor = clock.now() + kMaxRetryAfter;
    EXPECT_EQ(*queue->retryPassAt(), armedFor);
    EXPECT_EQ(calls->starts.size(), 1);
    for (int day = 0; day < 3; ++day) {
        advance(24h);
    }
    EXPECT_EQ(calls->starts.size(), 1);
    EXPECT_EQ(queue->retryPassAt(), armedFor);
    EXPECT_TRUE(row(id));
}

TEST_F(SendQueueStartTest, TimeOutsWidenThreefoldBelowAMinuteAndAQuickAnswerShrinksThem)
{
    process();
    calls->holdStarts = true;
    const QString id = startVoice();
    ASSERT_TRUE(until([&] { return calls->starts.size() == 1; }));
    EXPECT_EQ(queue->startTimeout(false), 3s);
    advance(3s);
    ASSERT_TRUE(until([&] { return calls->starts.size() == 2; }));
    EXPECT_EQ(queue->startTimeout(false), 9s);
    advance(9s);
    ASSERT_TRUE(until([&] { return calls->starts.size() == 3; }));
    EXPECT_EQ(queue->startTimeout(false), 27s);
    advance(27s);
    // 81 s would pass a minute: the time-out stays.
    ASSERT_TRUE(within(2s, [&] { return row(id) && row(id)->sendAttempts == 1; }));
    EXPECT_EQ(queue->startTimeout(false), 27s);
    EXPECT_EQ(queue->startTimeout(true), 6s);
    EXPECT_EQ(row(id)->startAttemptState, StartAttemptState::timedOut);
    EXPECT_EQ(log->count('d', QStringLiteral("Holding the rest of conv after ") + id +
                                  QStringLiteral(": no response")),
              1);

    // The next pass's first attempt answered after 3.5 s: 1.1 times that is below half of 27 s.
    calls->release();
    calls->holdStarts = true;
    queue->scheduleSendMessages(SendQueueStartReason::retry, QStringLiteral("test"));
    ASSERT_TRUE(until([&] { return calls->starts.size() == 4; }));
    advance(3500ms);
    calls->holdStarts = false;
    calls->release();
    ASSERT_TRUE(until([&] { return queue->idSwaps().value().contains(id); }));
    EXPECT_EQ(queue->startTimeout(false), 3850ms);
    EXPECT_EQ(queue->currentTimeout().value(), 3850);
}

} // namespace
} // namespace ondrel
