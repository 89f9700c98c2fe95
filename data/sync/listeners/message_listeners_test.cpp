// Listening presence: the player's announcements and their re-announcement under virtual time,
// and the watches of who listens to a message sent from this device.
#include "data/sync/listeners/listener_mapper.h"
#include "data/sync/listeners/listener_repository_impl.h"
#include "data/sync/listeners/set_message_listener.h"
#include "data/sync/listeners/watch_initial_listeners.h"
#include "data/sync/listeners/watch_is_business_listening.h"
#include "data/sync/sync_test_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::sync_testing;
using namespace std::chrono_literals;

namespace {

class Listeners : public ::testing::Test
{
protected:
    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        testkit::drainEvents();
    }
    void call(bool listening, const QString& id, std::chrono::milliseconds position = 1500ms)
    {
        testkit::runTask(setListener.call(listening, id, position));
    }
    QStringList emitted() const
    {
        QStringList all;
        for (const auto& e : socket->emits) {
            all.append(e.event + QLatin1Char(' ') + e.messageId);
        }
        return all;
    }
    static MessageEvent listenersEvent(const char* serverId, std::vector<const char*> ids,
                                       int count)
    {
        nlohmann::ordered_json data = {
            {"_id", serverId}, {"listeners", ids}, {"listener_count", count}};
        return MessageEvent(MessageEventType::listeners, data);
    }

    VirtualClock clock;
    std::shared_ptr<RecordingSocket> socket = std::make_shared<RecordingSocket>();
    std::shared_ptr<RecordingSendQueue> sendQueue = std::make_shared<RecordingSendQueue>();
    std::shared_ptr<ListenerRepositoryImpl> repository =
        std::make_shared<ListenerRepositoryImpl>(socket, sendQueue);
    SetMessageListener setListener{repository, clock};
};

TEST_F(Listeners, AnnouncesOnceAndAgainEveryTenSeconds)
{
    call(true, u"A"_qs);
    call(true, u"A"_qs);
    EXPECT_EQ(emitted(), (QStringList{u"message:listen A"_qs}));
    advance(10s);
    advance(10s);
    EXPECT_EQ(emitted().size(), 3) << "one re-announcement timer";
    EXPECT_EQ(socket->emits.back().position, 1500ms) << "the position of the call that started it";
}

TEST_F(Listeners, SwitchingMessagesRemovesTheOldOneAndAnnouncesOnlyTheNew)
{
    call(true, u"A"_qs);
    call(true, u"B"_qs, 200ms);
    EXPECT_EQ(emitted(), (QStringList{u"message:listen A"_qs, u"message:stop-listening A"_qs,
                                      u"message:listen B"_qs}));
    socket->emits.clear();
    advance(30s);
    EXPECT_EQ(emitted(), (QStringList{u"message:listen B"_qs, u"message:listen B"_qs,
                                      u"message:listen B"_qs}));
}

TEST_F(Listeners, StoppingRemovesTheListenerAndTheTimer)
{
    call(true, u"A"_qs);
    call(false, u"A"_qs);
    advance(60s);
    EXPECT_EQ(emitted(), (QStringList{u"message:listen A"_qs, u"message:stop-listening A"_qs}));
    call(true, u"A"_qs);
    EXPECT_EQ(emitted().last(), u"message:listen A"_qs);
}

TEST_F(Listeners, StoppingWithNoMessageRemovesTheOldOneAndEndsTheReannouncement)
{
    call(true, u"A"_qs);
    call(false, QString());
    advance(60s);
    EXPECT_EQ(emitted(), (QStringList{u"message:listen A"_qs, u"message:stop-listening A"_qs}));
}

TEST_F(Listeners, AFirstCallThatIsNotListeningRemovesAndStartsNothing)
{
    call(false, u"A"_qs);
    advance(60s);
    EXPECT_EQ(emitted(), (QStringList{u"message:stop-listening A"_qs}));
}

TEST_F(Listeners, ListenersAreDeliveredOnceTheClientIdMapsToTheEventsMessage)
{
    WatchInitialListeners watch(repository);
    QList<QList<OndrelListener>> lists;
    Subscription s =
        watch.call(u"client-1"_qs).listen([&lists](const auto& l) { lists.append(l); });
    testkit::drainEvents();

    socket->events.add(listenersEvent("server-1", {"u1", "u2"}, 2));
    testkit::drainEvents();
    EXPECT_TRUE(lists.isEmpty()) << "the client id is not mapped yet";

    sendQueue->map.add({{u"client-1"_qs, u"server-1"_qs}});
    testkit::drainEvents();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].size(), 2);
    EXPECT_EQ(lists[0][0].id, u"u1"_qs);
    EXPECT_EQ(lists[0][0].status, ListenerStatus::listening);

    // Any later event replaces the watch of this one.
    socket->events.add(MessageEvent(MessageEventType::progress, {{"_id", "server-1"}}));
    testkit::drainEvents();
    sendQueue->map.add({{u"client-1"_qs, u"server-1"_qs}, {u"c2"_qs, u"s2"_qs}});
    testkit::drainEvents();
    EXPECT_EQ(lists.size(), 1);
}

TEST_F(Listeners, WithoutAMessageIdEveryListenersEventIsDeliveredAtOnce)
{
    WatchInitialListeners watch(repository);
    QList<QList<OndrelListener>> lists;
    Subscription s = watch.call().listen([&lists](const auto& l) { lists.append(l); });
    testkit::drainEvents();
    socket->events.add(listenersEvent("anything", {"u9"}, 1));
    testkit::drainEvents();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0][0].id, u"u9"_qs);
}

TEST_F(Listeners, BusinessListeningFollowsTheCount)
{
    sendQueue->map.add({{u"client-1"_qs, u"server-1"_qs}});
    WatchIsBusinessListening watch(repository);
    QList<bool> values;
    Subscription s = watch.call(u"client-1"_qs).listen([&values](bool v) { values.append(v); });
    QList<bool> unmatched;
    Subscription t = watch.call().listen([&unmatched](bool v) { unmatched.append(v); });
    testkit::drainEvents();
    socket->events.add(listenersEvent("server-1", {}, 0));
    testkit::drainEvents();
    socket->events.add(listenersEvent("server-1", {"a", "b", "c"}, 3));
    testkit::drainEvents();
    EXPECT_EQ(values, (QList<bool>{false, true}));
    EXPECT_TRUE(unmatched.isEmpty()) << "without a message id nothing matches";
}

TEST(OndrelListenerRecord, NamesDoNotMakeAListenerDifferent)
{
    const OndrelListener a{
        .id = u"u1"_qs, .name = u"Ann"_qs, .status = ListenerStatus::listening, .imageUrl = u""_qs};
    OndrelListener b = a;
    b.name = u"Annabel"_qs;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.status = ListenerStatus::away;
    EXPECT_NE(a, b);

    const nlohmann::ordered_json data = {
        {"_id", 5}, {"listeners", {"u1", 7}}, {"listener_count", "3"}};
    EXPECT_FALSE(ListenerMapper::idFromData(data).has_value());
    EXPECT_EQ(ListenerMapper::listenersFromData(data).size(), 1);
    EXPECT_EQ(ListenerMapper::countFromData(data), 0);
}

} // namespace
