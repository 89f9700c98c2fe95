#pragma once

// The player and the seen line together on the real stores: the player of the queue-run fixture
// (real message store and repository, heard-position queue, play queues) and the real conversation
// repository over its own database against the same stand-in, with the seen-line use cases over
// both and the listener that lets the line follow the player.
#include "app/player/repository_seen_line_messages.h"
#include "app/player/seen_line_playback_listener.h"
#include "app/player/start_unseen_queue.h"
#include "data/conversations/channel_repository_impl.h"
#include "data/conversations/conversation_answers_fixture.h"
#include "data/conversations/conversations_database.h"
#include "data/conversations/local_conversation_data_source_impl.h"
#include "data/conversations/remote_conversation_data_source.h"
#include "data/conversations/seen_line.h"
#include "data/core/request_time_info_repository.h"
#include "data/player/integration/queue_run_fixture.h"
#include "data/sync/events/global_event_pipe.h"

namespace ondrel::player_testing {

class SeenLinePlaybackTest : public QueueRunTest
{
protected:
    void SetUp() override
    {
        QueueRunTest::SetUp();
        conversationDb = conversations_db::open(conversationFolder.path(), clock);
        conversationStore =
            LocalConversationDataSourceImpl::create({.database = conversationDb,
                                                     .legacyDatabase = {},
                                                     .dataFolder = conversationFolder.path(),
                                                     .clock = clock});
        conversationCursors = std::make_shared<RequestTimeInfoRepositoryImpl>(
            buildRequestTimeInfoChain({.conversations = conversationDb}));
        channels = ChannelRepositoryImpl::create(ChannelRepositoryImpl::Deps{
            .local = conversationStore,
            .remote = std::make_shared<SwaggerRemoteConversationDataSource>(serviceFacade().api),
            .cursors = conversationCursors,
            .localRepository = preferences.repository,
            .api = serviceFacade().api,
            .analytics = analytics,
            .events = events,
            .offlineQueue = nullptr,
            .newRequestId = [this] { return QStringLiteral("r-%1").arg(++requestIds); },
            .clock = clock});
        channels->setMyMemberId(QStringLiteral("me"));
        const SeenLineDeps deps{.conversations = channels,
                                .messages =
                                    std::make_shared<RepositorySeenLineMessages>(repository),
                                .localRepository = preferences.repository,
                                .completed = completed,
                                .plusOneBadge = {}};
        move = std::make_shared<MoveSeenSequenceLine>(deps);
        advance = std::make_shared<AdvanceSeenLineOverCompleted>(deps, move);
        record = std::make_shared<RecordMessageHeard>(completed, advance);
        startUnseen = std::make_shared<StartUnseenQueue>(player, completed, repository, advance);
        listener = std::make_unique<SeenLinePlaybackListener>(SeenLinePlaybackListener::Deps{
            .player = player,
            .delivered = delivered.stream(),
            .messages = repository,
            .recordMessageHeard = record,
            .listenLaterLabelId = listenLater.stream(),
            .setMessageLabel = [this](QString labelId, QString workspaceId, Message labelled) {
                labelWrites.push_back({labelId, workspaceId, labelled.messageId});
                return writeLabels(repository, labelled, failLabelWrites);
            }});
        listener->init();
    }
    void TearDown() override
    {
        if (player) {
            finish(player->cancel());
        }
        listener.reset();
        if (channels) {
            finish(channels->seenSeqWritesSettled(QStringLiteral("c1")));
        }
        startUnseen.reset();
        record.reset();
        advance.reset();
        move.reset();
        channels.reset();
        conversationCursors.reset();
        conversationStore.reset();
        if (conversationDb) {
            finish(conversationDb->close());
        }
        QueueRunTest::TearDown();
    }

    // The service holds conversation c1 with its line at `seenSeq`, and the store has it.
    void storeConversation(qint64 seenSeq, qint64 maxSequence)
    {
        call(QStringLiteral("POST"), QStringLiteral("/__control/conversations"),
             {{"channels",
               message_remote_testing::Json::array({conversation_answers_testing::channelAnswer(
                   QStringLiteral("c1"), {{"seen_seq", seenSeq},
                                          {"max_sequence_number", maxSequence},
                                          {"unread_cnt", maxSequence - seenSeq}})})}});
        ASSERT_TRUE(finish(channels->getConversation(QStringLiteral("c1"), false)).has_value());
    }
    qint64 storedLine()
    {
        const auto read = finish(conversationStore->read(QStringLiteral("c1")));
        return read && *read ? (*read)->seenSeq : -1;
    }

    // The service's facade (the audio one has the plain name here).
    ondrel::testing::FacadeOverClient& serviceFacade()
    {
        return message_remote_testing::MessageStandInTest::facade;
    }
    // A message of c1 without audio (and no text the player could read).
    static Message withoutAudio(int sequence)
    {
        Message m = inConversation(sequence);
        m.audio.reset();
        m.transcript.reset();
        return m;
    }

    struct LabelWrite
    {
        QString labelId;
        QString workspaceId;
        QString messageId;
        bool operator==(const LabelWrite&) const = default;
    };

    testkit::TempFolder conversationFolder;
    std::shared_ptr<sqlite::Database> conversationDb;
    std::shared_ptr<LocalConversationDataSourceImpl> conversationStore;
    std::shared_ptr<RequestTimeInfoRepositoryImpl> conversationCursors;
    GlobalEventPipe events{clock};
    int requestIds = 0;
    std::shared_ptr<ChannelRepositoryImpl> channels;
    std::shared_ptr<CompletedPlaybackSet> completed = std::make_shared<CompletedPlaybackSet>();
    std::shared_ptr<MoveSeenSequenceLine> move;
    std::shared_ptr<AdvanceSeenLineOverCompleted> advance;
    std::shared_ptr<RecordMessageHeard> record;
    std::shared_ptr<StartUnseenQueue> startUnseen;
    Subject<PendingMessage> delivered;
    BehaviorSubject<std::optional<QString>> listenLater{std::optional<QString>(u"later"_qs)};
    std::vector<LabelWrite> labelWrites;
    bool failLabelWrites = false;
    std::unique_ptr<SeenLinePlaybackListener> listener;

private:
    // The label on the stored message, as the label use case writes it first.
    static QCoro::Task<VoidResult> writeLabels(std::shared_ptr<MessageRepositoryImpl> messages,
                                               Message labelled, bool fail)
    {
        if (fail) {
            co_return OndrelError{.message = QStringLiteral("label refused")};
        }
        // Bound first: g++ 12 destroys an aggregate written inside a co_await twice.
        const MessageFieldUpdate fields{.labelIds = labelled.labelIds};
        co_return co_await messages->update(labelled.messageId, fields);
    }
};

} // namespace ondrel::player_testing
