#include "data/messages/send_queue/message_send_queue_fixture.h"

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using send_queue_testing::FakePacketSocket;
using send_queue_testing::SendQueueTest;

class SendQueueOutcomeTest : public SendQueueTest
{
protected:
    int finishFailures() const
    {
        return log->count('e', QStringLiteral("Could not finish a delivered message"));
    }
};

TEST_F(SendQueueOutcomeTest, ADeliveredTakeIsRemovedOnceWithItsOutcomeUnderBothIds)
{
    // Another take is being recorded: no pass sweeps, so the progress stays to be read.
    recorder->recording = PendingMessage{.uniqueMessageId = QStringLiteral("elsewhere")};
    const QString id = startVoice();
    handOff(id, 3);
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 3; }));
    socket->answerAll(EmitMessageResult::success);
    // The acknowledgements are written after their flush delay, then the end of stream goes.
    ASSERT_TRUE(within(10s, [&] { return queue->sendOutcomes().value().contains(id); }));
    ASSERT_TRUE(queue->lastPacketAcknowledgedAt().value());
    EXPECT_LE(*queue->lastPacketAcknowledgedAt().value(), clock.epochMilliseconds());
    EXPECT_GE(*queue->lastPacketAcknowledgedAt().value(), clock.epochMilliseconds() - 10 * 1000);
    EXPECT_EQ(queue->progress().packetsSent, 3);
    EXPECT_EQ(queue->sendOutcomes().value(),
              (QHash<QString, MessageSendOutcome>{
                  {id, MessageSendOutcome::delivered},
                  {QStringLiteral("s-") + id, MessageSendOutcome::delivered}}));
    EXPECT_EQ(pending->removes, 1);
    EXPECT_EQ(events(QStringLiteral("Pending Message End Of Stream Sent")), 1);
    EXPECT_EQ(events(QStringLiteral("Pending Message Deleted")), 1);
    EXPECT_EQ(lastEventProperty(QStringLiteral("Pending Message Deleted"),
                                QStringLiteral("packets_sent")),
              QStringLiteral("4"));
    EXPECT_EQ(events(QStringLiteral("Deleted Packets")), 0); // nothing unsent was thrown away
}

TEST_F(SendQueueOutcomeTest, AFailedCompletionIsRetriedAfterTwoToThirtyTwoSecondsThenGivenUp)
{
    struct Case
    {
        const char* name;
        int failures;
        // Seconds after the report at which each retry runs.
        std::vector<int> retriesAt;
        bool removed;
    };
    const Case cases[] = {
        {"at once", 0, {}, true},
        {"after one retry", 1, {2}, true},
        {"after three retries", 3, {2, 6, 14}, true},
        {"never", 99, {2, 6, 14, 30, 62}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->records.clear();
        const QString id = startVoice();
        pending->failRemoves = c.failures;
        pending->removes = 0;
        handOff(id, 0);
        ASSERT_TRUE(until([&] { return pending->removes == 1; }));
        int elapsed = 0;
        for (std::size_t retry = 0; retry < c.retriesAt.size(); ++retry) {
            advance(std::chrono::seconds(c.retriesAt[retry] - elapsed) - 1ms);
            EXPECT_EQ(pending->removes, int(retry) + 1) << "too early: retry " << retry;
            advance(1ms);
            EXPECT_EQ(pending->removes, int(retry) + 2) << "retry " << retry;
            elapsed = c.retriesAt[retry];
        }
        advance(10min);
        EXPECT_EQ(pending->removes, int(c.retriesAt.size()) + 1);
        EXPECT_EQ(finishFailures(), std::min(c.failures, 6));
        std::optional<PendingMessage> left = row(id);
        EXPECT_EQ(!left, c.removed);
        EXPECT_EQ(queue->sendOutcomes().value().contains(id), c.removed);
        if (left) {
            // The end of stream counted as sent exactly once, whatever the retries.
            EXPECT_EQ(left->packetsSent, 1);
        }
        pending->failRemoves = 0;
    }
}

TEST_F(SendQueueOutcomeTest, AStatusCheckRunsOnceAMinuteAndActsOnTheServicesAnswer)
{
    // Another take is being recorded: no pass sweeps, so only the status checks ask the service.
    recorder->recording = PendingMessage{.uniqueMessageId = QStringLiteral("elsewhere")};
    struct Case
    {
        const char* name;
        Result<Message> answer;
        bool rowKept;
        bool senderDropped;
        std::optional<MessageSendOutcome> outcome;
    };
    const auto message = [](MessageStatus status) -> Result<Message> {
        return Message{.messageId = QStringLiteral("server"), .status = status};
    };
    const auto refusal = [](OndrelErrorType type, int code) -> Result<Message> {
        return failure(
            OndrelError{.message = QStringLiteral("refused"), .type = type, .code = code});
    };
    const Case cases[] = {
        {"processing", message(MessageStatus::processing), false, true,
         MessageSendOutcome::delivered},
        {"active", message(MessageStatus::active), false, true, MessageSendOutcome::delivered},
        {"canceled", message(MessageStatus::canceled), false, true, MessageSendOutcome::givenUp},
        {"still streaming", message(MessageStatus::inprogress), true, false, std::nullopt},
        {"not found", refusal(OndrelErrorType::notFound, 404), true, true, std::nullopt},
        {"forbidden", refusal(OndrelErrorType::forbidden, 403), true, true, std::nullopt},
        // The single-message read labels a 401 as an api error with 403.
        {"expired credential", refusal(OndrelErrorType::apiError, 403), true, false, std::nullopt},
        {"server error", refusal(OndrelErrorType::apiError, 500), true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = startVoice();
        const QString server = QStringLiteral("s-") + id;
        messages->remote.insert(server, c.answer);
        messages->loads.clear();
        handOff(id, 2);
        ASSERT_TRUE(until([&] { return socket->waitingFor(server) == 2; }));
        for (FakePacketSocket::Sent* sent : socket->waiting()) {
            if (sent->serverGuid == server && sent->sequence == 0) {
                sent->answer.complete(EmitMessageResult::failed);
            }
        }
        ASSERT_TRUE(until([&] { return messages->loads.size() == 1; }));
        quiet();
        EXPECT_EQ(bool(row(id)), c.rowKept);
        EXPECT_EQ(queue->sender().wasDropped(id), c.senderDropped);
        EXPECT_EQ(queue->sendOutcomes().value().contains(id), c.outcome.has_value());
        if (c.outcome) {
            EXPECT_EQ(queue->sendOutcomes().value().value(id), *c.outcome);
            EXPECT_EQ(queue->sendOutcomes().value().value(server), *c.outcome);
        }
        if (!c.rowKept || c.senderDropped) {
            continue;
        }
        // A second report within the minute asks nothing; one after it asks again.
        for (FakePacketSocket::Sent* sent : socket->waiting()) {
            if (sent->serverGuid == server) {
                sent->answer.complete(EmitMessageResult::failed);
            }
        }
        quiet();
        EXPECT_EQ(messages->loads.size(), 1);
        advance(60s);
        ASSERT_TRUE(until([&] { return socket->waitingFor(server) > 0; }));
        for (FakePacketSocket::Sent* sent : socket->waiting()) {
            if (sent->serverGuid == server) {
                sent->answer.complete(EmitMessageResult::failed);
            }
        }
        ASSERT_TRUE(until([&] { return messages->loads.size() == 2; }));
        socket->answerAll(EmitMessageResult::success);
        quiet();
    }
}

TEST_F(SendQueueOutcomeTest, AConfirmedCancelGivesUpTheMessageUnderBothIds)
{
    const QString id = startVoice();
    handOff(id, 2);
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 2; }));
    ASSERT_FALSE(run(queue->deleteMessage(id, DeleteReason::userCanceled)));
    socket->answerAll(EmitMessageResult::retry);
    ASSERT_TRUE(until([&] { return queue->sendOutcomes().value().contains(id); }));
    EXPECT_EQ(queue->sendOutcomes().value().value(id), MessageSendOutcome::givenUp);
    EXPECT_EQ(queue->sendOutcomes().value().value(QStringLiteral("s-") + id),
              MessageSendOutcome::givenUp);
    EXPECT_FALSE(row(id));
    EXPECT_EQ(storedPackets(id), 0);
    EXPECT_EQ(events(QStringLiteral("Pending Message Cancel Sent")), 1);
    EXPECT_EQ(lastEventProperty(QStringLiteral("Pending Message Cancel Succeeded"),
                                QStringLiteral("was_not_found")),
              QStringLiteral("false"));
    EXPECT_EQ(lastEventProperty(QStringLiteral("Pending Message Deleted"),
                                QStringLiteral("delete_reason")),
              QStringLiteral("userCanceled"));
}

TEST_F(SendQueueOutcomeTest, MilestonesFollowTheDeliveredMessages)
{
    testkit::runTask(preferences.repository->setConversationMessageCount(3));
    LocalRepository& prefs = *preferences.repository;
    // The milestones run once the delivered row is gone.
    const auto sent = [&](qint64 count) {
        deliver(startVoice());
        return untilWritten([&] { return prefs.conversationMessageCount() == count; });
    };
    ASSERT_TRUE(sent(4));
    EXPECT_EQ(deepLinks->events, QStringList{QStringLiteral("SENT_FIRST_MESSAGE")});
    EXPECT_FALSE(prefs.isFirstConversationMessage());
    ASSERT_TRUE(sent(5));
    ASSERT_TRUE(sent(6));
    EXPECT_EQ(deepLinks->events, (QStringList{QStringLiteral("SENT_FIRST_MESSAGE"),
                                              QStringLiteral("SENT_FIFTH_MESSAGE")}));

    // Without tracking the preference still moves on, and nothing is sent.
    deepLinks->tracks = false;
    Result<QString> memo = run(queue->startVoiceMemoMessage(std::nullopt, std::nullopt));
    ASSERT_TRUE(memo);
    EXPECT_TRUE(prefs.isFirstVoiceMemo());
    deliver(*memo);
    EXPECT_TRUE(untilWritten([&] { return !prefs.isFirstVoiceMemo(); }));
    EXPECT_EQ(deepLinks->events.size(), 2);
    EXPECT_EQ(prefs.conversationMessageCount(), 6);
}

} // namespace
} // namespace ondrel
