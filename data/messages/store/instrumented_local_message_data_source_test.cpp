// The instrumented wrapper of the local message store on a real file: every operation answers
// what the store answers for the same arguments, writes land in the store, and a failure comes
// back as the store gave it.
#include "data/messages/store/instrumented_local_message_data_source.h"
#include "data/messages/store/local_message_store_fixture.h"
#include "data/messages/store/message_answer_text_fixture.h"
#include "instrumented/instrumentation_registry.h"

using namespace ondrel;
using namespace ondrel::message_store_testing;

namespace {

template <typename T> QString answer(QCoro::Task<T> task)
{
    return text(run(std::move(task)));
}
class InstrumentedLocalMessagesTest : public LocalMessageStoreTest
{
protected:
    // The first value of a watch.
    template <typename T> QString first(Stream<T> stream)
    {
        auto seen = std::make_shared<std::optional<QString>>();
        Subscription listening = stream.listen([seen](const T& value) {
            if (!*seen) {
                *seen = text(value);
            }
        });
        settle();
        EXPECT_TRUE(seen->has_value());
        return seen->value_or(QStringLiteral("no value"));
    }

    void SetUp() override
    {
        LocalMessageStoreTest::SetUp();
        wrapper = std::make_shared<InstrumentedLocalMessageDataSource>(store, registry);
    }
    void TearDown() override
    {
        wrapper.reset();
        LocalMessageStoreTest::TearDown();
    }

    // c1: a1 (u1), a2 (reply to a1, notify, attachment), a4 (u2, notes, label l1), a5 (u1 voice
    // memo of a1), a6 (u2, in progress); sequence 3 missing. c3: twenty live messages.
    void seed()
    {
        auto m = [](const char* id, const char* conversation, qint64 sequence) {
            Message message = messageOf(QString::fromUtf8(id), QString::fromUtf8(conversation),
                                        sequence, 1'700'000'000'000 + sequence);
            message.type = MessageType::channel;
            return message;
        };
        QList<Message> messages{m("a1", "c1", 1), m("a2", "c1", 2), m("a4", "c1", 4),
                                m("a5", "c1", 5), m("a6", "c1", 6)};
        messages[0].clientId = QStringLiteral("client-a1");
        messages[1].parentMessageId = QStringLiteral("a1");
        messages[1].notify = true;
        messages[1].attachments = {Attachment{.link = QStringLiteral("https://example.com/f"),
                                              .guid = QStringLiteral("f1"),
                                              .filename = QStringLiteral("f.pdf")}};
        messages[2].creatorId = QStringLiteral("u2");
        messages[2].notes = QStringLiteral("remember");
        messages[2].labelIds = {QStringLiteral("l1")};
        messages[3].type = MessageType::voicememo;
        messages[3].sourceMessageId = QStringLiteral("a1");
        messages[4].creatorId = QStringLiteral("u2");
        messages[4].status = MessageStatus::inprogress;
        for (int i = 1; i <= 20; ++i) {
            messages.append(m("b", "c3", i));
            messages.last().messageId = QStringLiteral("b%1").arg(i);
        }
        write(messages);
        for (const char* conversation : {"c1", "c3"}) {
            ASSERT_FALSE(
                run(store->primeConversationIndex(QString::fromUtf8(conversation))).has_value());
        }
    }

    InstrumentationRegistry registry;
    std::shared_ptr<InstrumentedLocalMessageDataSource> wrapper;
};

TEST_F(InstrumentedLocalMessagesTest, EveryOperationAnswersWhatTheStoreAnswers)
{
    seed();
    const QString c1 = QStringLiteral("c1");
    const QString c3 = QStringLiteral("c3");
    const QString a1 = QStringLiteral("a1");
    const QString u1 = QStringLiteral("u1");
    const DateTime epoch = utcMs(0);
    using Operation = std::function<QString(LocalMessageDataSource&)>;
    struct Case
    {
        const char* name;
        Operation operation;
    };
    const std::vector<Case> cases{
        // Reads.
        {"read", [&](auto& s) { return answer(s.read(a1)); }},
        {"readByIds",
         [&](auto& s) {
             return answer(s.readByIds({"a4", "zz", "a1"}));
         }},
        {"readByClientId", [&](auto& s) { return answer(s.readByClientId("client-a1")); }},
        {"existingIds",
         [&](auto& s) {
             return answer(s.existingIds({"a2", "zz"}));
         }},
        {"readAll", [&](auto& s) { return answer(s.readAll()); }},
        {"readAll of one", [&](auto& s) { return answer(s.readAll(c1)); }},
        {"readByWorkspaceIds", [&](auto& s) { return answer(s.readByWorkspaceIds({"w1"})); }},
        {"readLast", [&](auto& s) { return answer(s.readLast(c1)); }},
        {"readLastMessageDate", [&](auto& s) { return answer(s.readLastMessageDate(c1)); }},
        {"conversationHasMessages", [&](auto& s) { return answer(s.conversationHasMessages(c3)); }},
        {"getMessagesAfter", [&](auto& s) { return answer(s.getMessagesAfter(c1, 2, 3)); }},
        {"getNextLiveMessages", [&](auto& s) { return answer(s.getNextLiveMessages(c3, 0)); }},
        {"getNextLiveMessages with a limit",
         [&](auto& s) { return answer(s.getNextLiveMessages(c3, 2, 4)); }},
        {"readBySequence", [&](auto& s) { return answer(s.readBySequence(c1, 4)); }},
        {"findMissingSequences", [&](auto& s) { return answer(s.findMissingSequences(c1, 1, 8)); }},
        {"readLastLiveSequenceAtOrBelow",
         [&](auto& s) { return answer(s.readLastLiveSequenceAtOrBelow(c1, 3)); }},
        {"getMaxLoadedSequence", [&](auto& s) { return answer(s.getMaxLoadedSequence(c3)); }},
        {"getUnseenMessages", [&](auto& s) { return answer(s.getUnseenMessages(c1, u1, 1)); }},
        {"getNotifiedCount", [&](auto& s) { return answer(s.getNotifiedCount()); }},
        {"getNotifiedMessagesUpToSequence",
         [&](auto& s) { return answer(s.getNotifiedMessagesUpToSequence(c1, u1, 4)); }},
        {"readAllNotified", [&](auto& s) { return answer(s.readAllNotified(c1)); }},
        {"readDiscussionMessages", [&](auto& s) { return answer(s.readDiscussionMessages(a1)); }},
        {"readReplies", [&](auto& s) { return answer(s.readReplies(a1)); }},
        {"readInProgressMessageList",
         [&](auto& s) { return answer(s.readInProgressMessageList(u1)); }},
        {"readVoiceMemosWithFilters",
         [&](auto& s) { return answer(s.readVoiceMemosWithFilters(u1, epoch)); }},
        {"searchMessages",
         [&](auto& s) {
             return answer(
                 s.searchMessages(SearchFilter{.searchTerm = QStringLiteral("hello a")}, false));
         }},
        {"getStorageSizeInBytes", [&](auto& s) { return answer(s.getStorageSizeInBytes()); }},
        {"length", [&](auto& s) { return answer(s.length()); }},
        // Answered at once.
        {"peek", [&](auto& s) { return text(s.peek(a1)); }},
        {"peekBySequence", [&](auto& s) { return text(s.peekBySequence(c1, 2)); }},
        {"isDateBoundary", [&](auto& s) { return text(s.isDateBoundary(c1, 1)); }},
        {"peekMaxLoadedSequence", [&](auto& s) { return text(s.peekMaxLoadedSequence(c3)); }},
        {"peekMaxSequence", [&](auto& s) { return text(s.peekMaxSequence(c1)); }},
        {"peekMaxServerSequence", [&](auto& s) { return text(s.peekMaxServerSequence(c1)); }},
        {"peekThreadPositioning", [&](auto& s) { return text(s.peekThreadPositioning(a1)); }},
        // Watches: their first value.
        {"watchById", [&](auto& s) { return first(s.watchById(a1)); }},
        {"watchByIds",
         [&](auto& s) {
             return first(s.watchByIds({"a2", "a1"}));
         }},
        {"watchByWorkspace", [&](auto& s) { return first(s.watchByWorkspace("w1")); }},
        {"watchLastMessage", [&](auto& s) { return first(s.watchLastMessage(c1)); }},
        {"watchNextMessage", [&](auto& s) { return first(s.watchNextMessage(a1)); }},
        {"watchBySequence", [&](auto& s) { return first(s.watchBySequence(c1, 4)); }},
        {"watchLiveMessages",
         [&](auto& s) { return first(s.watchLiveMessages({c1}, u1, {"b3"}, epoch)); }},
        {"watchPendingMessages", [&](auto& s) { return first(s.watchPendingMessages(c1)); }},
        {"watchDateBoundary", [&](auto& s) { return first(s.watchDateBoundary(c1, 2)); }},
        {"watchMaxLoadedSequence", [&](auto& s) { return first(s.watchMaxLoadedSequence(c3)); }},
        {"watchMaxSequence", [&](auto& s) { return first(s.watchMaxSequence(c1)); }},
        {"watchMaxServerSequence", [&](auto& s) { return first(s.watchMaxServerSequence(c1)); }},
        {"watchMaxLiveSequence", [&](auto& s) { return first(s.watchMaxLiveSequence(c1)); }},
        {"watchUnseenMessages", [&](auto& s) { return first(s.watchUnseenMessages(c1, u1, 1)); }},
        {"watchUnseenCount", [&](auto& s) { return first(s.watchUnseenCount(c1, u1, 1)); }},
        {"watchAllNotified", [&](auto& s) { return first(s.watchAllNotified()); }},
        {"watchAllNotifiedIds", [&](auto& s) { return first(s.watchAllNotifiedIds()); }},
        {"watchDiscussionMessages", [&](auto& s) { return first(s.watchDiscussionMessages(a1)); }},
        {"watchThreadPositioning", [&](auto& s) { return first(s.watchThreadPositioning(a1)); }},
        {"watchThreadNotifiedCount",
         [&](auto& s) { return first(s.watchThreadNotifiedCount(a1)); }},
        {"watchConversationMessageList",
         [&](auto& s) { return first(s.watchConversationMessageList(c1)); }},
        {"watchRecentMessageList",
         [&](auto& s) {
             return first(s.watchRecentMessageList({c1, c3}, 3, false, epoch));
         }},
        {"watchRecentMessagesByUser",
         [&](auto& s) { return first(s.watchRecentMessagesByUser("u2", 5)); }},
        {"watchInProgressMessageList",
         [&](auto& s) { return first(s.watchInProgressMessageList(u1)); }},
        {"watchAllVoiceMemos", [&](auto& s) { return first(s.watchAllVoiceMemos()); }},
        {"watchAllVoiceMemosCount", [&](auto& s) { return first(s.watchAllVoiceMemosCount()); }},
        {"watchVoiceMemoBySourceId",
         [&](auto& s) { return first(s.watchVoiceMemoBySourceId(a1)); }},
        {"firstVoiceMemoRecorded", [&](auto& s) { return first(s.firstVoiceMemoRecorded()); }},
        {"watchByLabels", [&](auto& s) { return first(s.watchByLabels({"l1"})); }},
        {"watchLabelMessages", [&](auto& s) { return first(s.watchLabelMessages(c1, "l1")); }},
        {"watchLabelMessageIds", [&](auto& s) { return first(s.watchLabelMessageIds(c1, "l1")); }},
        {"watchMessagesWithNotes",
         [&](auto& s) { return first(s.watchMessagesWithNotes(c1, std::nullopt)); }},
        {"watchConversationAttachments",
         [&](auto& s) { return first(s.watchConversationAttachments(c1)); }},
        {"hasOwnMessages", [&](auto& s) { return first(s.hasOwnMessages("u2")); }},
        {"watchMessagesForVoiceCloning",
         [&](auto& s) { return first(s.watchMessagesForVoiceCloning(u1)); }},
    };
    LocalMessageDataSource& direct = *store;
    for (const Case& c : cases) {
        const QString expected = c.operation(direct);
        EXPECT_EQ(c.operation(*wrapper), expected) << c.name;
        EXPECT_FALSE(expected.startsWith(QStringLiteral("error"))) << c.name;
    }
    // Left-out named arguments take the interface's defaults.
    auto next = run(wrapper->getNextLiveMessages(c3, 0));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->size(), LocalMessageDataSource::kNextLiveMessagesLimit);
    EXPECT_EQ(run(wrapper->readAll())->size(), 25);
    EXPECT_EQ(wrapper->getPeekCacheSize(), store->getPeekCacheSize());
}

TEST_F(InstrumentedLocalMessagesTest, WritesThroughTheWrapperLandInTheStore)
{
    seed();
    const QString c1 = QStringLiteral("c1");
    Message later = messageOf(QStringLiteral("n1"), c1, 7, 1'700'000'000'100);
    ASSERT_FALSE(run(wrapper->upsert(later)).has_value());
    ASSERT_FALSE(run(wrapper->bulkUpsert({messageOf(QStringLiteral("n2"), c1, 8)})).has_value());
    Message renamed = stored(QStringLiteral("n1"));
    renamed.name = QStringLiteral("same time, new name");
    ASSERT_FALSE(run(wrapper->forceUpsert({renamed})).has_value());
    EXPECT_EQ(stored(QStringLiteral("n1")).name, QStringLiteral("same time, new name"));

    auto updated = run(wrapper->update(QStringLiteral("n2"), {.notes = QStringLiteral("later")}));
    ASSERT_TRUE(updated.has_value() && updated->has_value());
    EXPECT_EQ((*updated)->notes, QStringLiteral("later"));
    EXPECT_EQ(stored(QStringLiteral("n2")).notes, QStringLiteral("later"));
    auto unknown = run(wrapper->updateHeardStatus(
        {MessageHeardStatus{.messageId = QStringLiteral("n2"), .heardMs = 300},
         MessageHeardStatus{.messageId = QStringLiteral("zz"), .heardMs = 1}}));
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(*unknown, QStringList{QStringLiteral("zz")});

    ASSERT_FALSE(run(wrapper->remove(QStringLiteral("n1"))).has_value());
    ASSERT_FALSE(
        run(wrapper->bulkRemove({QStringLiteral("n2"), QStringLiteral("a1")})).has_value());
    EXPECT_EQ(stored(QStringLiteral("n1")).status, MessageStatus::deleted); // a tombstone
    for (const char* id : {"n2", "a1"}) {
        EXPECT_FALSE(run(store->read(QString::fromUtf8(id)))->has_value()) << id;
    }

    wrapper->setChannelMaxSequence(c1, 40);
    EXPECT_EQ(store->peekMaxSequence(c1), 40);
    wrapper->setCurrentUserId(QStringLiteral("u2"));
    ASSERT_FALSE(run(wrapper->warmConversationMessages(c1, 4)).has_value());
    EXPECT_TRUE(store->peek(QStringLiteral("a4")).has_value());
    wrapper->clearPeekCache();
    EXPECT_EQ(store->getPeekCacheSize(), 0);

    ASSERT_FALSE(run(wrapper->clean()).has_value());
    EXPECT_EQ(*run(store->length()), 0);
}

TEST_F(InstrumentedLocalMessagesTest, AFailureComesBackAsTheStoreGaveIt)
{
    seed();
    ASSERT_TRUE(run(db->close()).has_value());
    const QString a1 = QStringLiteral("a1");
    auto direct = run(store->read(a1));
    auto wrapped = run(wrapper->read(a1));
    ASSERT_FALSE(direct.has_value());
    ASSERT_FALSE(wrapped.has_value());
    EXPECT_EQ(wrapped.error().message, direct.error().message);
    EXPECT_EQ(wrapped.error().type, direct.error().type);
    EXPECT_EQ(wrapped.error().code, direct.error().code);

    auto refused = run(wrapper->upsert(messageOf(QStringLiteral("n1"))));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message, run(store->upsert(messageOf(QStringLiteral("n1"))))->message);
    EXPECT_TRUE(registry.allStats().isEmpty());
}

} // namespace
