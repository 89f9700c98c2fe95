// The repository's instrumented wrapper over the real repository and store: every operation
// answers what the repository answers, writes and the ports act on the one repository, an error
// comes back as the repository gave it, and `watchByIds` handed on as a value still goes through
// the wrapper.
#include "data/messages/repository/message_repository_fixture.h"
#include "data/messages/store/message_answer_text_fixture.h"

using namespace ondrel;
using namespace ondrel::message_repository_testing;
using ondrel::message_store_testing::run;
using ondrel::message_store_testing::text;
using namespace std::chrono_literals;

namespace {

class InstrumentedMessageRepositoryTest : public MessageRepositoryTest
{
protected:
    void SetUp() override
    {
        MessageRepositoryTest::SetUp();
        wrapper = std::make_shared<InstrumentedMessageRepository>(repository, registry);
    }
    void TearDown() override
    {
        wrapper.reset();
        MessageRepositoryTest::TearDown();
    }

    template <typename T> QString answer(QCoro::Task<T> task)
    {
        return text(settled(std::move(task)));
    }
    // The first value of a watch.
    template <typename T> QString first(Stream<T> stream)
    {
        auto seen = std::make_shared<std::optional<QString>>();
        Subscription listening = stream.listen([seen](const T& value) {
            if (!*seen) {
                *seen = text(value);
            }
        });
        EXPECT_TRUE(testkit::waitUntil([&] {
            clock.advance(50ms);
            return seen->has_value();
        }));
        return seen->value_or(QStringLiteral("no value"));
    }

    // c1: m1 (u1), m2 (reply to m1, u2, notes, label l1, an attachment), m3 (u1 voice memo of m1),
    // m5 (u2, in progress); sequence 4 missing.
    void seed()
    {
        auto m = [](const char* id, qint64 sequence, const char* creator) {
            Message message =
                message_store_testing::messageOf(QString::fromUtf8(id), QStringLiteral("c1"),
                                                 sequence, 1'700'000'000'000 + sequence);
            message.creatorId = QString::fromUtf8(creator);
            message.type = MessageType::channel;
            message.notify = true;
            return message;
        };
        QList<Message> messages{m("m1", 1, "u1"), m("m2", 2, "u2"), m("m3", 3, "u1"),
                                m("m5", 5, "u2")};
        messages[0].clientId = QStringLiteral("client-m1");
        messages[0].audio = MessageAudio{.id = QStringLiteral("au1")};
        messages[1].parentMessageId = QStringLiteral("m1");
        messages[1].notes = QStringLiteral("remember");
        messages[1].labelIds = {QStringLiteral("l1")};
        messages[1].attachments = {Attachment{.link = QStringLiteral("https://example.com/f"),
                                              .guid = QStringLiteral("f1"),
                                              .filename = QStringLiteral("f.pdf")}};
        messages[2].type = MessageType::voicememo;
        messages[2].sourceMessageId = QStringLiteral("m1");
        messages[3].status = MessageStatus::inprogress;
        ASSERT_FALSE(run(store->bulkUpsert(messages)).has_value());
        ASSERT_FALSE(run(store->primeConversationIndex(QStringLiteral("c1"))).has_value());
    }

    QString storedNotes(const QString& id)
    {
        auto read = run(store->read(id));
        return read && *read ? (*read)->notes.value_or(QString()) : QStringLiteral("not stored");
    }

    // One operation, run on the repository and on the wrapper.
    struct Case
    {
        const char* name;
        std::function<QString(MessageRepositoryImpl&)> direct;
        std::function<QString(InstrumentedMessageRepository&)> wrapped;
    };
    template <typename F> static Case both(const char* name, F operation)
    {
        return Case{name, operation, operation};
    }

    std::shared_ptr<InstrumentedMessageRepository> wrapper;
};

TEST_F(InstrumentedMessageRepositoryTest, EveryOperationAnswersWhatTheRepositoryAnswers)
{
    seed();
    const QString c1 = QStringLiteral("c1");
    const QString m1 = QStringLiteral("m1");
    const QString u1 = QStringLiteral("u1");
    const DateTime epoch = DateTime::fromMillisecondsSinceEpoch(0, true);
    const std::vector<Case> cases{
        // Reads.
        both("readOne", [&](auto& r) { return answer(r.readOne(m1)); }),
        both("getById", [&](auto& r) { return answer(r.getById("m2")); }),
        both("getOrLoadMessage", [&](auto& r) { return answer(r.getOrLoadMessage(m1)); }),
        both("getMessageByClientId",
             [&](auto& r) { return answer(r.getMessageByClientId("client-m1")); }),
        both("isMessageStored", [&](auto& r) { return answer(r.isMessageStored("m3")); }),
        both("getMessagesByIds",
             [&](auto& r) {
                 return answer(r.getMessagesByIds({"m3", m1}));
             }),
        both("getAllMessages", [&](auto& r) { return answer(r.getAllMessages()); }),
        both("getConversationMessages",
             [&](auto& r) { return answer(r.getConversationMessages(c1)); }),
        both("readChannelMessagesWithFilters",
             [&](auto& r) { return answer(r.readChannelMessagesWithFilters(c1, true)); }),
        both("getMessagesAfter", [&](auto& r) { return answer(r.getMessagesAfter(c1, 2, 2)); }),
        both("getBySequence", [&](auto& r) { return answer(r.getBySequence(c1, 3)); }),
        both("getLastMessageByConversation",
             [&](auto& r) { return answer(r.getLastMessageByConversation(c1)); }),
        both("readLastMessageDate", [&](auto& r) { return answer(r.readLastMessageDate(c1)); }),
        both("conversationHasMessages",
             [&](auto& r) { return answer(r.conversationHasMessages(c1)); }),
        both("getMaxLoadedSequence", [&](auto& r) { return answer(r.getMaxLoadedSequence(c1)); }),
        both("getLastLiveSequenceAtOrBelow",
             [&](auto& r) { return answer(r.getLastLiveSequenceAtOrBelow(c1, 4)); }),
        both("getUnseenMessages", [&](auto& r) { return answer(r.getUnseenMessages(c1, u1, 1)); }),
        both("getNotifiedCount", [&](auto& r) { return answer(r.getNotifiedCount(c1)); }),
        both("getNotifiedMessagesUpToSequence",
             [&](auto& r) { return answer(r.getNotifiedMessagesUpToSequence(c1, u1, 5)); }),
        both("getDiscussionMessages", [&](auto& r) { return answer(r.getDiscussionMessages(m1)); }),
        both("getMessageReplies", [&](auto& r) { return answer(r.getMessageReplies(m1)); }),
        both("getInProgressMessageList",
             [&](auto& r) { return answer(r.getInProgressMessageList(u1)); }),
        both("readVoiceMemosWithFilters",
             [&](auto& r) { return answer(r.readVoiceMemosWithFilters(u1, epoch)); }),
        both("searchMessages",
             [&](auto& r) {
                 return answer(r.searchMessages(
                     SearchFilter{.searchTerm = QStringLiteral("hello m")}, false));
             }),
        both("getLocalMessagesCount", [&](auto& r) { return answer(r.getLocalMessagesCount()); }),
        both("readMessageInteractions",
             [&](auto& r) { return answer(r.readMessageInteractions(m1)); }),
        // Answered at once.
        both("peekMessage", [&](auto& r) { return text(r.peekMessage(m1)); }),
        both("peekBySequence", [&](auto& r) { return text(r.peekBySequence(c1, 2)); }),
        both("peekMaxLoadedSequence", [&](auto& r) { return text(r.peekMaxLoadedSequence(c1)); }),
        both("peekMaxSequence", [&](auto& r) { return text(r.peekMaxSequence(c1)); }),
        both("peekMaxServerSequence", [&](auto& r) { return text(r.peekMaxServerSequence(c1)); }),
        both("isDateBoundary", [&](auto& r) { return text(r.isDateBoundary(c1, 1)); }),
        both("peekThreadPositioning", [&](auto& r) { return text(r.peekThreadPositioning(m1)); }),
        // Watches: their first value.
        both("watchOne", [&](auto& r) { return first(r.watchOne(m1)); }),
        both("watchById", [&](auto& r) { return first(r.watchById("m2")); }),
        both("watchStatus", [&](auto& r) { return first(r.watchStatus("m5")); }),
        both("watchAudio", [&](auto& r) { return first(r.watchAudio(m1)); }),
        both("watchByIds",
             [&](auto& r) {
                 return first(r.watchByIds({"m2", m1}));
             }),
        both("watchBySequence", [&](auto& r) { return first(r.watchBySequence(c1, 3)); }),
        both("watchLastMessageByConversation",
             [&](auto& r) { return first(r.watchLastMessageByConversation(c1)); }),
        both("watchFirstConversationMessage",
             [&](auto& r) { return first(r.watchFirstConversationMessage(c1)); }),
        both("watchNextMessage", [&](auto& r) { return first(r.watchNextMessage(m1)); }),
        both("watchMaxLoadedSequence",
             [&](auto& r) { return first(r.watchMaxLoadedSequence(c1)); }),
        both("watchMaxSequence", [&](auto& r) { return first(r.watchMaxSequence(c1)); }),
        both("watchMaxServerSequence",
             [&](auto& r) { return first(r.watchMaxServerSequence(c1)); }),
        both("watchMaxLiveSequence", [&](auto& r) { return first(r.watchMaxLiveSequence(c1)); }),
        both("watchDateBoundary", [&](auto& r) { return first(r.watchDateBoundary(c1, 2)); }),
        both("watchPendingMessages", [&](auto& r) { return first(r.watchPendingMessages(c1)); }),
        both("watchUnseenMessages",
             [&](auto& r) { return first(r.watchUnseenMessages(c1, u1, 1)); }),
        both("watchUnseenCount", [&](auto& r) { return first(r.watchUnseenCount(c1, u1, 1)); }),
        both("watchAllNotifiedIds", [&](auto& r) { return first(r.watchAllNotifiedIds()); }),
        both("watchDiscussionMessages",
             [&](auto& r) { return first(r.watchDiscussionMessages(m1)); }),
        both("streamDiscussion", [&](auto& r) { return first(r.streamDiscussion(m1)); }),
        both("watchThreadPositioning",
             [&](auto& r) { return first(r.watchThreadPositioning(m1)); }),
        both("watchThreadNotifiedCount",
             [&](auto& r) { return first(r.watchThreadNotifiedCount(m1)); }),
        both("watchRecentMessageList",
             [&](auto& r) { return first(r.watchRecentMessageList({c1}, 2, true, epoch)); }),
        both("watchRecentMessagesByUser",
             [&](auto& r) { return first(r.watchRecentMessagesByUser("u2", 5)); }),
        both("watchInProgressMessageList",
             [&](auto& r) { return first(r.watchInProgressMessageList(u1)); }),
        both("watchAllVoiceMemos", [&](auto& r) { return first(r.watchAllVoiceMemos()); }),
        both("watchAllVoiceMemosCount",
             [&](auto& r) { return first(r.watchAllVoiceMemosCount()); }),
        both("watchVoiceMemoBySourceId",
             [&](auto& r) { return first(r.watchVoiceMemoBySourceId(m1)); }),
        both("firstVoiceMemoRecorded", [&](auto& r) { return first(r.firstVoiceMemoRecorded()); }),
        both("watchLabelMessages", [&](auto& r) { return first(r.watchLabelMessages(c1, "l1")); }),
        both("watchLabelMessageIds",
             [&](auto& r) { return first(r.watchLabelMessageIds(c1, "l1")); }),
        both("watchMessagesWithNotes",
             [&](auto& r) { return first(r.watchMessagesWithNotes(c1, std::nullopt)); }),
        both("watchConversationAttachments",
             [&](auto& r) { return first(r.watchConversationAttachments(c1)); }),
        both("hasOwnMessages", [&](auto& r) { return first(r.hasOwnMessages("u2")); }),
        both("watchMessagesForVoiceCloning",
             [&](auto& r) { return first(r.watchMessagesForVoiceCloning(u1)); }),
    };
    for (const Case& c : cases) {
        const QString expected = c.direct(*repository);
        EXPECT_EQ(c.wrapped(*wrapper), expected) << c.name;
        EXPECT_FALSE(expected.startsWith(QStringLiteral("error"))) << c.name;
    }
    EXPECT_EQ(wrapper->getPeekCacheSize(), repository->getPeekCacheSize());
}

TEST_F(InstrumentedMessageRepositoryTest, WritesAndThePortsActOnTheOneRepository)
{
    seed();
    const QString c1 = QStringLiteral("c1");
    Message fresh = message_store_testing::messageOf(QStringLiteral("n1"), c1, 6);
    ASSERT_FALSE(run(wrapper->store(fresh)).has_value());
    EXPECT_TRUE(run(repository->isMessageStored(QStringLiteral("n1"))));
    auto listed =
        run(wrapper->storeList({message_store_testing::messageOf(QStringLiteral("n2"), c1, 7)}));
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(text(*listed), QStringLiteral("[n2]"));
    fresh.notes = QStringLiteral("saved");
    fresh.lastUpdatedAt = message_store_testing::utcMs(1'800'000'000'000);
    ASSERT_FALSE(run(wrapper->saveMessage(fresh)).has_value());
    EXPECT_EQ(storedNotes(QStringLiteral("n1")), QStringLiteral("saved"));
    fresh.notes = QStringLiteral("updated");
    fresh.lastUpdatedAt = message_store_testing::utcMs(1'800'000'000'001);
    ASSERT_FALSE(run(wrapper->updateOne(fresh)).has_value());
    EXPECT_EQ(storedNotes(QStringLiteral("n1")), QStringLiteral("updated"));

    wrapper->setChannelMaxSequence(c1, 30);
    EXPECT_EQ(repository->peekMaxSequence(c1), 30);
    wrapper->clearPeekCache();
    EXPECT_EQ(repository->getPeekCacheSize(), 0);

    // The ports, through the interfaces the sync and the sign-out walk hold.
    MessageRepository& port = *wrapper;
    OndrelRepository& signOut = *wrapper;
    ASSERT_FALSE(run(port.removeMessagesByConversation(c1)).has_value());
    EXPECT_FALSE(run(repository->isMessageStored(QStringLiteral("m1"))));
    ASSERT_FALSE(run(wrapper->store(fresh)).has_value());
    run(signOut.clear());
    EXPECT_EQ(*run(repository->getLocalMessagesCount()), 0);
}

TEST_F(InstrumentedMessageRepositoryTest, AnErrorComesBackAsTheRepositoryGaveIt)
{
    auto direct = settled(repository->loadMessage(QString()));
    auto wrapped = settled(wrapper->loadMessage(QString()));
    ASSERT_FALSE(direct.has_value());
    ASSERT_FALSE(wrapped.has_value());
    EXPECT_EQ(wrapped.error().message, direct.error().message);
    EXPECT_EQ(wrapped.error().type, direct.error().type);
    EXPECT_EQ(wrapped.error().code, direct.error().code);
    EXPECT_TRUE(registry.allStats().isEmpty());
}

TEST_F(InstrumentedMessageRepositoryTest, WatchByIdsHandedOnAsAValueStillGoesThroughTheWrapper)
{
    seed();
    auto watchByIds = wrapper->watchByIdsFunction();
    std::vector<QString> seen;
    Subscription listening =
        watchByIds({QStringLiteral("m2"), QStringLiteral("n1")})
            .listen([&](const Result<QList<MessagePtr>>& value) { seen.push_back(text(value)); });
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(50ms);
        return !seen.empty();
    }));
    EXPECT_EQ(seen.back(), QStringLiteral("[m2]"));
    ASSERT_FALSE(run(wrapper->store(message_store_testing::messageOf(QStringLiteral("n1"),
                                                                     QStringLiteral("c1"), 6)))
                     .has_value());
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(50ms);
        return seen.back() != QStringLiteral("[m2]");
    }));
    EXPECT_EQ(seen.back(), QStringLiteral("[n1,m2]"));
}

} // namespace
