// The wrapper the application receives carries the repository's operations unchanged, through
// each of the interfaces it is handed out as.
#include "data/conversations/channel_repository_fixture.h"
#include "data/conversations/instrumented_channel_repository_impl.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;
using conversation_answers_testing::channelAnswer;

namespace {

using Json = nlohmann::ordered_json;

using InstrumentedChannelRepository = ChannelRepositoryTest;

TEST_F(InstrumentedChannelRepository, EveryKindOfOperationAnswersAsTheRepositoryDoes)
{
    InstrumentedChannelRepositoryImpl wrapper(repository, registry);
    ConversationRepository& sync = wrapper;
    MessageConversationServices& messages = wrapper;
    OndrelRepository& signOut = wrapper;
    serve(Json::array({channelAnswer(QStringLiteral("c1"), {{"unread_cnt", 3}}),
                       channelAnswer(QStringLiteral("c2")),
                       channelAnswer(QStringLiteral("c3"), {{"workspace_guid", "w2"}})}));

    ASSERT_FALSE(run(sync.refreshConversations({})).has_value());
    EXPECT_TRUE(run(sync.getLastConversationRefresh()).has_value());
    EXPECT_EQ(*run(wrapper.countAllConversations()), 3);
    EXPECT_EQ(*run(wrapper.getNumberOfChannels(QStringLiteral("w1"))), 2);
    EXPECT_EQ(run(wrapper.readConversationsByWorkspaceIds({QStringLiteral("w2")}))->size(), 1);
    EXPECT_EQ(*run(wrapper.getNotifiedForConversation(QStringLiteral("c1"))), 3);
    auto one = run(wrapper.readOne(QStringLiteral("c1")));
    ASSERT_TRUE(one.has_value() && one->has_value());
    EXPECT_EQ((*one)->channelName, stored(QStringLiteral("c1"))->channelName);
    EXPECT_EQ(run(wrapper.getConversationList())->size(), 3);
    EXPECT_EQ(run(wrapper.getWorkspaceConversationsList(QStringLiteral("w2")))->size(), 1);

    // The peek cache is the repository's.
    wrapper.clearPeekCache();
    run(wrapper.warmConversations());
    EXPECT_EQ(wrapper.getPeekCacheSize(), repository->getPeekCacheSize());
    EXPECT_TRUE(wrapper.peekConversation(QStringLiteral("c1")).has_value());

    // Watches follow the one store.
    auto watched = collect(wrapper.watchOne(QStringLiteral("c2")));
    auto count = collect(sync.watchAllConversationsCount());
    ASSERT_TRUE(until([&] { return !watched->events.empty() && !count->events.empty(); }));
    EXPECT_EQ(count->events.back(), 3);

    // The message layer's calls.
    run(messages.setSortOrder(QStringLiteral("c1"), *DateTime::utc(2030, 1, 1)));
    EXPECT_TRUE(
        stored(QStringLiteral("c1"))->sortOrder->isAtSameMomentAs(*DateTime::utc(2030, 1, 1)));
    auto updated = run(messages.update(QStringLiteral("c1"), {.unheardCount = 0}));
    ASSERT_TRUE(updated.has_value() && updated->has_value());
    EXPECT_EQ((*updated)->unreadCnt, 0);
    EXPECT_TRUE(run(messages.getChannel(QStringLiteral("c2"))).has_value());
    run(messages.handleNotFoundError(QStringLiteral("c2")));
    EXPECT_EQ(removedEvents(), (std::vector<Removal>{{QStringLiteral("c2"), true}}));
    // The watch saw it go, and fetched it back: the service still has it.
    ASSERT_TRUE(until([&] {
        return watched->events.size() >= 3 && watched->events.back() &&
               watched->events.back()->has_value();
    }));

    // Read-through and the seen sequence.
    EXPECT_TRUE(run(wrapper.verifyChannelValidity(QStringLiteral("c2"))));
    EXPECT_EQ(
        run(wrapper.readChannelsByIds({QStringLiteral("c1"), QStringLiteral("c3")}, false))->size(),
        2);
    ASSERT_FALSE(run(wrapper.updateSeenSeq(QStringLiteral("c1"), 4, false)).has_value());
    EXPECT_EQ(stored(QStringLiteral("c1"))->seenSeq, 4);
    run(repository->seenSeqWritesSettled(QStringLiteral("c1")));

    watched->subscription.cancel(); // an emptied store would have it fetched once more
    run(signOut.clear());
    EXPECT_EQ(*run(wrapper.countAllConversations()), 0);
    EXPECT_FALSE(run(sync.getLastConversationRefresh()).has_value());
}

} // namespace
