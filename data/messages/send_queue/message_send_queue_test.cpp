#include "data/messages/send_queue/message_send_queue_fixture.h"

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using send_queue_testing::SendQueueTest;

TEST_F(SendQueueTest, WithoutACircuitBreakerTheQueueIsNotMade)
{
    MessageSendQueueImpl::Deps missing = deps();
    missing.circuitBreaker = nullptr;
    Result<std::shared_ptr<MessageSendQueueImpl>> made =
        MessageSendQueueImpl::create(std::move(missing), clock);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error().message,
              QStringLiteral("NetworkCircuitBreaker has not been initialized. Call "
                             "NetworkCircuitBreaker.initialize first."));
}

TEST_F(SendQueueTest, TheGateFollowsTheBreakerTheCredentialAndTheProfile)
{
    struct Case
    {
        const char* name;
        bool breakerOpen;
        bool credential;
        bool profile;
        bool gated;
        std::optional<SendGate> blockedBy;
    };
    const Case cases[] = {
        {"signed in", false, true, true, false, std::nullopt},
        {"breaker open", true, true, true, true, SendGate::breakerOpen},
        {"awaiting a new sign-in", false, false, true, true, SendGate::awaitingReauth},
        {"signed out", false, false, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto freshBreaker = std::make_shared<NetworkCircuitBreaker>(clock, nullptr, nullptr);
        if (c.breakerOpen) {
            for (int i = 0; i < NetworkCircuitBreaker::kFailureThreshold; ++i) {
                freshBreaker->reportFailure();
            }
        }
        breaker = freshBreaker;
        testkit::runTask(preferences.repository->removeAllTokens());
        testkit::runTask(preferences.repository->removeMyProfile());
        if (c.credential || c.profile) {
            preferences.signIn(me, c.credential ? QStringLiteral("token") : QString());
        }
        queue = makeQueue();
        quiet();
        EXPECT_EQ(queue->blockedBy(), c.blockedBy);
        EXPECT_EQ(queue->updateSenderGate(), c.gated);
        EXPECT_EQ(queue->sender().gated(), c.gated);
    }
}

TEST_F(SendQueueTest, HousekeepingJoinsNoPassWhileRecordingNorOneForANewRow)
{
    for (SendQueueStartReason reason :
         {SendQueueStartReason::appInitialized, SendQueueStartReason::packetAdded,
          SendQueueStartReason::retry, SendQueueStartReason::reauthenticated}) {
        EXPECT_TRUE(queue->sweepsOn(reason))
            << enumToText(kSendQueueStartReasonNames, reason).toStdString();
    }
    EXPECT_FALSE(queue->sweepsOn(SendQueueStartReason::messageAdded));

    recorder->recording = PendingMessage{.uniqueMessageId = QStringLiteral("take")};
    for (SendQueueStartReason reason :
         {SendQueueStartReason::appInitialized, SendQueueStartReason::retry,
          SendQueueStartReason::circuitBreakerClosed}) {
        EXPECT_FALSE(queue->sweepsOn(reason));
    }

    recorder->recording.reset();
    run(queue->sendMessages(SendQueueStartReason::internetConnected));
    EXPECT_EQ(queue->lastSweepReason(), SendQueueStartReason::internetConnected);
    run(queue->sendMessages(SendQueueStartReason::messageAdded));
    EXPECT_EQ(queue->lastSweepReason(), SendQueueStartReason::internetConnected);
}

TEST_F(SendQueueTest, APendingMessageAndItsPacketsSurviveARestartAndResume)
{
    const QString id = startVoice();
    for (qint64 sequence = 0; sequence < 5; ++sequence) {
        ASSERT_TRUE(run(queue->addPacket(audio(id, sequence), 20 * (sequence + 1))));
    }

    restart();
    std::optional<PendingMessage> stored = row(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->totalPackets, 5);
    EXPECT_EQ(stored->duration, 100);
    EXPECT_EQ(stored->userGuid, me);
    EXPECT_EQ(storedPackets(id), 5);
    // Nothing of the queue's memory came back.
    EXPECT_TRUE(queue->idSwaps().value().isEmpty());
    EXPECT_TRUE(queue->sendOutcomes().value().isEmpty());
    EXPECT_FALSE(queue->sender().holds(id));

    // The take goes on where it stopped.
    ASSERT_TRUE(run(queue->addPacket(audio(id, 5))));
    ASSERT_TRUE(run(queue->addPacket(audio(id, 6))));
    run(queue->endStream(id, EndStreamReason::recordingFinished, 6));
    stored = row(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->totalPackets, 8); // seven audio packets and the end of stream
    EXPECT_EQ(stored->streamFinished, true);
    EXPECT_EQ(stored->endStreamReason, EndStreamReason::recordingFinished);
    EXPECT_TRUE(stored->completedAt);
    EXPECT_EQ(events(QStringLiteral("Pending Message Completed")), 1);

    // Started on the service and handed to the packet sender, the stored packets stream out.
    markStarted(id);
    queue->sender().messageStarted(senderMessage(id));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 7; }));
    socket->answerAll(EmitMessageResult::success);
    // The acknowledgements are written after their flush delay, then the end of stream goes.
    ASSERT_TRUE(within(10s, [&] { return queue->sendOutcomes().value().contains(id); }));
    EXPECT_EQ(socket->controls, (std::vector<QString>{QStringLiteral("socket finish s-") + id}));
    EXPECT_EQ(queue->sendOutcomes().value().value(id), MessageSendOutcome::delivered);
    EXPECT_EQ(queue->sendOutcomes().value().value(QStringLiteral("s-") + id),
              MessageSendOutcome::delivered);
    EXPECT_FALSE(row(id));
    EXPECT_EQ(storedPackets(id), 0);
    EXPECT_EQ(lastEventProperty(QStringLiteral("Pending Message Deleted"),
                                QStringLiteral("delete_reason")),
              QStringLiteral("sendingFinished"));
    // Seven acknowledged packets and the end of stream.
    EXPECT_EQ(lastEventProperty(QStringLiteral("Pending Message Deleted"),
                                QStringLiteral("packets_sent")),
              QStringLiteral("8"));
}

// ---------------------------------------------------------------- new rows

TEST_F(SendQueueTest, ANewVoiceRowIsStoredWithItsOptimisticCopy)
{
    conversations->channels.insert(QStringLiteral("conv"),
                                   Channel{.workspaceGuid = QStringLiteral("ws-of-conv"),
                                           .channelGuid = QStringLiteral("conv")});
    std::optional<QString> id = run(queue->startChannelMessage(QStringLiteral("conv"), {}));
    ASSERT_TRUE(id);
    std::optional<PendingMessage> stored = row(*id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, PendingMessageType::channel);
    EXPECT_EQ(stored->workspaceGuid, QStringLiteral("ws-of-conv"));
    EXPECT_EQ(stored->channelGuid, QStringLiteral("conv"));
    EXPECT_EQ(stored->status, MessageStatus::queued);
    EXPECT_EQ(stored->streamFinished, false);
    EXPECT_EQ(stored->userGuid, me);
    EXPECT_EQ(stored->audioDelivery, AudioDelivery::streaming);
    EXPECT_TRUE(messages->local.contains(*id));
    EXPECT_EQ(conversations->sorted, QStringList{QStringLiteral("conv")});
    EXPECT_EQ(events(QStringLiteral("Pending Message Added")), 1);
    EXPECT_EQ(
        lastEventProperty(QStringLiteral("Pending Message Added"), QStringLiteral("open_cubits")),
        QStringLiteral("3"));
    EXPECT_EQ(
        lastEventProperty(QStringLiteral("Pending Message Added"), QStringLiteral("content_type")),
        QStringLiteral("audio"));
    EXPECT_EQ(events(QStringLiteral("Pending Message Created In Local DB")), 1);
}

TEST_F(SendQueueTest, ASecondConversationMessageDuringTheFirstIsRefused)
{
    // The first start waits for its store when the second comes.
    auto first = std::make_shared<std::optional<std::optional<QString>>>();
    runDetached(
        [](std::shared_ptr<MessageSendQueueImpl> q,
           std::shared_ptr<std::optional<std::optional<QString>>> out) -> QCoro::Task<void> {
            MessageSendQueueImpl::ChannelMessageOptions options{.workspaceGuid =
                                                                    QStringLiteral("ws")};
            out->emplace(co_await q->startChannelMessage(QStringLiteral("conv"), options));
        }(queue, first),
        QStringLiteral("first"));
    std::optional<QString> second = run(queue->startChannelMessage(
        QStringLiteral("conv"), {.workspaceGuid = QStringLiteral("ws")}));
    EXPECT_FALSE(second);
    ASSERT_TRUE(until([&] { return first->has_value(); }));
    EXPECT_TRUE(first->value());
    Result<QList<PendingMessage>> all = run(pending->readAll());
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 1);
}

TEST_F(SendQueueTest, RepliesGoOneLevelDeepAndStayInTheirConversation)
{
    messages->local.insert(
        QStringLiteral("root"),
        Message{.messageId = QStringLiteral("root"), .conversationId = QStringLiteral("conv")});
    messages->local.insert(QStringLiteral("reply"),
                           Message{.messageId = QStringLiteral("reply"),
                                   .conversationId = QStringLiteral("conv"),
                                   .parentMessageId = QStringLiteral("root")});
    messages->local.insert(QStringLiteral("elsewhere"),
                           Message{.messageId = QStringLiteral("elsewhere"),
                                   .conversationId = QStringLiteral("other")});
    struct Case
    {
        const char* replyTo;
        std::optional<QString> stored;
    };
    const Case cases[] = {
        {"root", QStringLiteral("root")},
        {"reply", QStringLiteral("root")},
        {"elsewhere", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replyTo);
        std::optional<QString> id = run(queue->startChannelMessage(
            QStringLiteral("conv"), {.replyToMessageGuid = QString::fromUtf8(c.replyTo),
                                     .workspaceGuid = QStringLiteral("ws")}));
        ASSERT_TRUE(id);
        EXPECT_EQ(row(*id)->parentMessageGuid, c.stored);
    }
}

TEST_F(SendQueueTest, MentionsJoinTheTaggedUsersOnceAndLeaveNoMarkup)
{
    std::optional<QString> id = run(queue->sendTextMessage(
        QStringLiteral("conv"), std::nullopt, QStringLiteral("hi @[Ann](u-ann) and @[Bob](u-bob)"),
        {}, {QStringLiteral("u-bob"), QStringLiteral("u-cat")}));
    // Without the conversation or a workspace nothing is stored.
    EXPECT_FALSE(id);
    conversations->channels.insert(
        QStringLiteral("conv"),
        Channel{.workspaceGuid = QStringLiteral("ws"), .channelGuid = QStringLiteral("conv")});
    id = run(queue->sendTextMessage(QStringLiteral("conv"), std::nullopt,
                                    QStringLiteral("hi @[Ann](u-ann) and @[Bob](u-bob)"), {},
                                    {QStringLiteral("u-bob"), QStringLiteral("u-cat")}));
    ASSERT_TRUE(id);
    std::optional<PendingMessage> stored = row(*id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->transcriptionText, QStringLiteral("hi @Ann and @Bob"));
    EXPECT_EQ(stored->taggedUserIds, (QStringList{QStringLiteral("u-bob"), QStringLiteral("u-cat"),
                                                  QStringLiteral("u-ann")}));
    EXPECT_EQ(stored->isTextMessage, true);
    EXPECT_EQ(stored->streamFinished, true);
    EXPECT_EQ(
        log->count('e', QStringLiteral("Failed to send text message because channel was null")), 1);
}

TEST_F(SendQueueTest, AStoredRowIsAnsweredEvenWhenItsAttachmentsCouldNotMove)
{
    attachments->rows.insert(QStringLiteral("a1"),
                             AttachmentData{.attachmentId = QStringLiteral("a1")});
    attachments->failBulkUpsert = true;
    std::optional<QString> id = run(queue->startChannelMessage(
        QStringLiteral("conv"), {.attachments = {AttachmentDataGroup{
                                     .attachment = attachments->rows.value(QStringLiteral("a1"))}},
                                 .workspaceGuid = QStringLiteral("ws")}));
    // The row is stored and will be sent, so the caller must not start it again.
    ASSERT_TRUE(id);
    EXPECT_TRUE(row(*id));
    EXPECT_EQ(log->count('e', QStringLiteral("Failed to create message")), 1);
    EXPECT_TRUE(attachmentQueue->tracked.isEmpty());

    attachments->failBulkUpsert = false;
    std::optional<QString> next = run(queue->startChannelMessage(
        QStringLiteral("conv"), {.attachments = {AttachmentDataGroup{
                                     .attachment = attachments->rows.value(QStringLiteral("a1"))}},
                                 .workspaceGuid = QStringLiteral("ws")}));
    ASSERT_TRUE(next);
    EXPECT_EQ(attachments->rows.value(QStringLiteral("a1")).messageId, *next);
    EXPECT_EQ(attachmentQueue->tracked, QStringList{*next});
}

TEST_F(SendQueueTest, TheOtherStartsFillTheirRows)
{
    struct Case
    {
        const char* name;
        std::function<QCoro::Task<Result<QString>>()> start;
        PendingMessageType type;
        QString workspace;
        bool streamFinished;
    };
    const Case cases[] = {
        {"welcome", [this] { return queue->startWelcomeMessage(QStringLiteral("w1")); },
         PendingMessageType::welcome, QStringLiteral("w1"), false},
        {"prerecorded", [this] { return queue->startPrerecordedMessage(); },
         PendingMessageType::preRecorded, QStringLiteral("personal"), false},
        {"voice memo",
         [this] { return queue->startVoiceMemoMessage(QStringLiteral("f1"), std::nullopt); },
         PendingMessageType::voiceMemo, QStringLiteral("personal"), true},
        {"labeled",
         [this] { return queue->startLabeledMessage(QStringLiteral("l1"), QStringLiteral("w2")); },
         PendingMessageType::labeled, QStringLiteral("w2"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result<QString> id = run(c.start());
        ASSERT_TRUE(id);
        std::optional<PendingMessage> stored = row(*id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->type, c.type);
        EXPECT_EQ(stored->workspaceGuid, c.workspace);
        EXPECT_EQ(stored->streamFinished, c.streamFinished);
        EXPECT_EQ(stored->isPrerecordedMessage, c.type == PendingMessageType::preRecorded);
        EXPECT_TRUE(messages->local.contains(*id));
    }
    EXPECT_EQ(row(QStringLiteral("c3"))->folderId, QStringLiteral("f1"));
    EXPECT_EQ(row(QStringLiteral("c4"))->label, QStringLiteral("l1"));
}

TEST_F(SendQueueTest, ASupportMessageGoesToTheLinksWebContactConversation)
{
    EXPECT_FALSE(run(queue->startSupportMessage(std::nullopt)));
    links->link = OndrelLinkData{.workspaceId = QStringLiteral("support-ws")};
    conversations->webContact = QStringLiteral("web-conv");
    testkit::runTask(preferences.repository->saveUserProfile(MyProfile{
        .id = me, .firstName = QStringLiteral("Ann"), .lastName = QStringLiteral("Lee")}));
    conversations->channels.insert(QStringLiteral("web-conv"),
                                   Channel{.workspaceGuid = QStringLiteral("support-ws"),
                                           .channelGuid = QStringLiteral("web-conv")});
    std::optional<QString> id =
        run(queue->startSupportMessage(MessageData{.utmSource = QStringLiteral("app")}));
    ASSERT_TRUE(id);
    EXPECT_EQ(links->asked.last(), QStringLiteral("support"));
    EXPECT_EQ(conversations->webContactAsked.last(), QStringLiteral("support-ws/Ann Lee"));
    EXPECT_EQ(row(*id)->channelGuid, QStringLiteral("web-conv"));
    EXPECT_EQ(row(*id)->messageData->utmSource, QStringLiteral("app"));
}

// ---------------------------------------------------------------- packets

TEST_F(SendQueueTest, EveryPacketIsCountedAndAStoredControlPacketOnlyOnce)
{
    const QString id = startVoice();
    ASSERT_TRUE(run(queue->addPacket(audio(id, 0))));
    ASSERT_TRUE(run(queue->addPacket(StreamingPacket::endStream(id))));
    EXPECT_EQ(row(id)->totalPackets, 2);
    EXPECT_EQ(row(id)->streamFinished, true);

    // Again, now with the last sequence: stored once, the sequence written.
    ASSERT_TRUE(run(queue->addPacket(StreamingPacket::endStream(id, 0))));
    EXPECT_EQ(row(id)->totalPackets, 2);
    Result<QList<StreamingPacket>> unsent = run(packets->readUnsentPackets({id}, std::nullopt, 10));
    ASSERT_TRUE(unsent);
    ASSERT_EQ(unsent->size(), 2);
    EXPECT_EQ(unsent->first().endStreamLastSequence(), 0);
    EXPECT_EQ(log->countContaining('d', QStringLiteral("already queued for ") + id), 1);

    // An audio packet handed in again counts again, and a late one reopens the stream.
    ASSERT_TRUE(run(queue->addPacket(audio(id, 0))));
    ASSERT_TRUE(run(queue->addPacket(audio(id, 1))));
    EXPECT_EQ(row(id)->totalPackets, 4);
    EXPECT_EQ(row(id)->streamFinished, false);
}

TEST_F(SendQueueTest, PacketsOfADeletedRowAreDroppedButItsCancel)
{
    const QString id = startVoice();
    markStarted(id);
    ASSERT_FALSE(run(queue->deleteMessage(id, DeleteReason::userDeleted)));
    EXPECT_EQ(row(id)->status, MessageStatus::canceled);
    const qint64 total = row(id)->totalPackets;
    EXPECT_FALSE(run(queue->addPacket(audio(id, 7))));
    EXPECT_FALSE(run(queue->addPacket(StreamingPacket::endStream(id))));
    EXPECT_EQ(row(id)->totalPackets, total);
    EXPECT_TRUE(run(packets->contains(StreamingPacket::cancel(id))).value_or(false));
    EXPECT_FALSE(run(queue->addPacket(audio(QStringLiteral("unknown"), 0))));
    EXPECT_EQ(log->count('e', QStringLiteral("addPacket failed, pendingMessage was not found")), 1);
}

TEST_F(SendQueueTest, AnAudioPacketOfTheTakeBeingRecordedMakesItLive)
{
    const QString id = startVoice();
    recorder->recording = row(id);
    ASSERT_TRUE(run(queue->addPacket(audio(id, 0))));
    EXPECT_EQ(queue->sender().liveMessageId(), id);
}

// ---------------------------------------------------------------- deletes

TEST_F(SendQueueTest, ARowNeverStartedIsRemovedAtOnceWithItsFile)
{
    const QString id = startVoice();
    const QString file = recordings.file(QStringLiteral("take.webm"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("audio");
    }
    run(pending->updateFields(id, {.filePath = file}));
    ASSERT_TRUE(run(queue->addPacket(audio(id, 0))));

    EXPECT_FALSE(run(queue->deleteMessage(id, DeleteReason::userDeleted)));
    EXPECT_FALSE(row(id));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(storedPackets(id), 0);
    EXPECT_TRUE(socket->controls.empty());
    EXPECT_EQ(messages->deletes, QStringList{id});
    EXPECT_EQ(queue->sendOutcomes().value().value(id), MessageSendOutcome::givenUp);
    EXPECT_EQ(attachmentQueue->deleted, QStringList{id});
    EXPECT_EQ(events(QStringLiteral("Pending Message Cancel Queued")), 0);
}

TEST_F(SendQueueTest, ADeletedStartedRowWaitsForItsCancelAndIsReportedOnce)
{
    const QString id = startVoice();
    ASSERT_TRUE(run(queue->addPacket(audio(id, 0))));
    markStarted(id);
    EXPECT_FALSE(run(queue->deleteMessage(id, DeleteReason::userDeleted)));
    EXPECT_EQ(row(id)->status, MessageStatus::canceled);
    EXPECT_EQ(storedPackets(id), 1); // the cancel packet alone
    EXPECT_TRUE(run(packets->contains(StreamingPacket::cancel(id))).value_or(false));
    EXPECT_EQ(lastEventProperty(QStringLiteral("Pending Message Cancel Queued"),
                                QStringLiteral("start_state")),
              QStringLiteral("succeeded"));

    // Again: the local copy went with the first delete, the row waits as it was.
    run(queue->deleteMessage(id, DeleteReason::userDeleted));
    EXPECT_EQ(events(QStringLiteral("Pending Message Cancel Queued")), 1);
    EXPECT_EQ(row(id)->status, MessageStatus::canceled);
    EXPECT_TRUE(row(id));
}

TEST_F(SendQueueTest, ADeleteWhileAStartMayHaveReachedTheServiceQueuesTheCancelForOnePass)
{
    const QString id = startVoice();
    run(pending->updateStartAttempt(id, StartAttemptState::inFlight, std::nullopt));
    EXPECT_FALSE(run(queue->deleteMessage(id, DeleteReason::userDeleted)));
    EXPECT_EQ(row(id)->status, MessageStatus::canceled);
    EXPECT_EQ(messages->deletes, QStringList{id + QStringLiteral(" offline")});
    EXPECT_EQ(lastEventProperty(QStringLiteral("Pending Message Cancel Queued"),
                                QStringLiteral("start_state")),
              QStringLiteral("timedOut"));
    EXPECT_EQ(queue->deletesInProgress(), 0);
    EXPECT_FALSE(queue->passAfterDeletes()); // taken by the pass asked for after the delete
    EXPECT_EQ(
        log->count('d', QStringLiteral("Scheduling _sendMessages - retry - cancel after start")),
        1);
}

TEST_F(SendQueueTest, ADeleteWithoutALocalCopyStillDeletesTheAttachments)
{
    const QString id = startVoice();
    messages->local.remove(id);
    VoidResult answer = run(queue->deleteMessage(id, DeleteReason::userDeleted));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->message, QString::fromUtf8(OndrelError::kUnknownMessage));
    EXPECT_EQ(answer->code, -1);
    EXPECT_FALSE(row(id));
    EXPECT_EQ(attachmentQueue->deleted, QStringList{id});
}

// ---------------------------------------------------------------- queries

TEST_F(SendQueueTest, AttachmentsGoToTheServerIdOnceThereIsOne)
{
    EXPECT_EQ(run(queue->serverMessageForAttachments(QStringLiteral("s-elsewhere"))),
              AttachmentMessageAddress(AttachmentMessageOnServer{QStringLiteral("s-elsewhere")}));
    const QString id = startVoice();
    EXPECT_EQ(run(queue->serverMessageForAttachments(id)),
              AttachmentMessageAddress(AttachmentMessageBeingCreated{}));
    run(pending->updateFields(id, {.status = MessageStatus::failed}));
    EXPECT_EQ(run(queue->serverMessageForAttachments(id)),
              AttachmentMessageAddress(AttachmentMessageCreateFailed{}));
    markStarted(id);
    EXPECT_EQ(toString(run(queue->serverMessageForAttachments(id))),
              QStringLiteral("AttachmentMessageOnServer(s-") + id + QStringLiteral(")"));
}

TEST_F(SendQueueTest, CleanupKeepsPausedAndCanceledRows)
{
    const QString kept = startVoice();
    const QString paused = startVoice();
    const QString canceled = startVoice();
    const QString orphan = startVoice();
    run(pending->updateFields(paused, {.status = MessageStatus::paused}));
    run(pending->updateFields(canceled, {.status = MessageStatus::canceled}));
    for (const QString& id : {paused, canceled, orphan}) {
        messages->local.remove(id);
    }
    run(queue->cleanupDeletedMessages());
    EXPECT_TRUE(row(kept));
    EXPECT_TRUE(row(paused));
    EXPECT_TRUE(row(canceled));
    EXPECT_FALSE(row(orphan));
}

TEST_F(SendQueueTest, PauseAndResumeReachOnlyAStartedStreamOfTheSignedInUser)
{
    const QString id = startVoice();
    run(queue->pauseStream(*row(id)));
    EXPECT_TRUE(queueSocket->emits.isEmpty());
    markStarted(id);
    run(queue->pauseStream(*row(id)));
    run(queue->resumeStream(*row(id)));
    EXPECT_EQ(queueSocket->emits, (QStringList{QStringLiteral("pause k-%1 s-%1").arg(id),
                                               QStringLiteral("resume k-%1 s-%1").arg(id)}));
    EXPECT_EQ(
        log->count('d', QStringLiteral("pause stream ") + id + QStringLiteral(" result success")),
        1);
}

TEST_F(SendQueueTest, TheSizeCountsRowsAndAudioAndClearingEmptiesAllThreeStores)
{
    const QString id = startVoice();
    ASSERT_TRUE(run(queue->addPacket(audio(id, 0))));
    EXPECT_GT(run(queue->getPendingMessagesSize()), 0);
    EXPECT_TRUE(run(queue->hasPendingMessage(id)));
    run(queue->clearMessages());
    EXPECT_FALSE(run(queue->hasPendingMessage(id)));
    EXPECT_EQ(storedPackets(id), 0);
}

} // namespace
} // namespace ondrel
