// The event pipe under virtual time: repeats, delays with replacement, several events of one turn,
// replay to late listeners, filters, and the events' own rules.
#include "data/sync/events/global_event_pipe.h"
#include "data/sync/events/global_events.h"
#include "platform/async/virtual_clock_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace std::chrono_literals;

namespace {

class EventPipe : public ::testing::Test
{
protected:
    // Collects what a filter delivers, by name and (for text data) by data.
    struct Heard
    {
        QStringList names;
        QStringList texts;
        Subscription subscription;
    };

    std::unique_ptr<Heard> listen(QSet<QString> names = {})
    {
        auto heard = std::make_unique<Heard>();
        Heard* target = heard.get();
        heard->subscription =
            pipe.filterStream(std::move(names)).listen([target](const EventPtr& e) {
                target->names.append(e->name());
                if (auto* text = dynamic_cast<const BaseEvent<QString>*>(e.get())) {
                    target->texts.append(text->data().value_or(QStringLiteral("-")));
                }
            });
        testkit::settle(clock);
        return heard;
    }
    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        testkit::settle(clock);
    }
    EventPtr removed(const QString& id, bool notifyUser) const
    {
        return std::make_shared<ChannelRemovedEvent>(clock, id, notifyUser);
    }

    VirtualClock clock;
    GlobalEventPipe pipe{clock};
};

TEST_F(EventPipe, EveryEventPostedInOneTurnIsDeliveredInOrder)
{
    // A bulk removal posts one removal per conversation in the same turn: each must reach the
    // screens, or the data of all but the last conversation would stay on screen.
    auto heard = listen({QString::fromLatin1(ChannelRemovedEvent::kName)});
    pipe.notify(removed(u"a"_qs, false));
    pipe.notify(removed(u"b"_qs, false));
    pipe.notify(removed(u"c"_qs, false));
    EXPECT_TRUE(heard->texts.isEmpty()) << "delivery waits for the next turn";
    advance(0ms);
    EXPECT_EQ(heard->texts, (QStringList{u"a"_qs, u"b"_qs, u"c"_qs}));
}

TEST_F(EventPipe, ANewerEventReplacesOneWaitingOutItsDelay)
{
    auto heard = listen();
    pipe.notify(ShowAppTooltipEvent::i());
    advance(200ms);
    pipe.notify(HideAppTooltipsEvent::i());
    advance(0ms);
    advance(1000ms);
    EXPECT_EQ(heard->names, (QStringList{QString::fromLatin1(HideAppTooltipsEvent::kName)}));

    // Left alone, the delayed event arrives after its half second, not before.
    pipe.notify(ShowAppTooltipEvent::i());
    advance(499ms);
    EXPECT_EQ(heard->names.size(), 1);
    advance(1ms);
    EXPECT_EQ(heard->names.last(), QString::fromLatin1(ShowAppTooltipEvent::kName));
}

TEST_F(EventPipe, DropsAnEventThatRepeatsTheLastOneToPass)
{
    auto heard = listen();
    const QString preferences = QString::fromLatin1(PreferencesFetched::kName);
    const QString home = QString::fromLatin1(NavigateToHomeEvent::kName);

    pipe.notify(PreferencesFetched::i());
    advance(0ms);
    pipe.notify(PreferencesFetched::i());
    advance(0ms);
    EXPECT_EQ(heard->names, (QStringList{preferences}));

    pipe.notify(std::make_shared<NavigateToHomeEvent>(clock, u"/a/home"_qs));
    advance(0ms);
    pipe.notify(PreferencesFetched::i());
    advance(0ms);
    EXPECT_EQ(heard->names, (QStringList{preferences, home, preferences}));
}

TEST_F(EventPipe, AnnouncedRemovalIsNotSwallowedByASilentOne)
{
    struct Case
    {
        const char* name;
        bool firstNotifies;
        bool secondNotifies;
        int delivered;
    };
    const Case cases[] = {
        {"silent then announced", false, true, 2},
        {"announced then silent", true, false, 1},
        {"silent twice", false, false, 1},
        {"announced twice", true, true, 1},
    };
    for (const Case& c : cases) {
        GlobalEventPipe fresh(clock);
        QStringList texts;
        Subscription s =
            fresh.filterStream({}).listen([&texts](const EventPtr& e) { texts.append(e->name()); });
        fresh.notify(removed(u"a"_qs, c.firstNotifies));
        advance(0ms);
        fresh.notify(removed(u"a"_qs, c.secondNotifies));
        advance(0ms);
        EXPECT_EQ(texts.size(), c.delivered) << c.name;
    }
}

TEST_F(EventPipe, ALateListenerGetsTheLatestDeliveredEventWhenItPassesItsFilter)
{
    pipe.notify(removed(u"gone"_qs, true));
    advance(0ms);

    auto removals = listen({QString::fromLatin1(ChannelRemovedEvent::kName)});
    EXPECT_EQ(removals->texts, (QStringList{u"gone"_qs}));
    auto others = listen({QString::fromLatin1(PreferencesFetched::kName)});
    EXPECT_TRUE(others->names.isEmpty());
}

TEST_F(EventPipe, FiltersAndMapsData)
{
    auto all = listen();
    QList<bool> homes;
    Subscription s =
        pipe.filterAndMapDataStream<bool>({QString::fromLatin1(NavigateToHomeEvent::kName)})
            .listen([&homes](bool atHome) { homes.append(atHome); });
    QStringList ids;
    Subscription t =
        pipe.filterAndMapDataStream<QString>({QString::fromLatin1(ChannelRemovedEvent::kName),
                                              QString::fromLatin1(MessageDiscardedEvent::kName)})
            .listen([&ids](const QString& id) { ids.append(id); });

    pipe.notify(std::make_shared<NavigateToHomeEvent>(clock, u"/a/home/inbox"_qs));
    pipe.notify(std::make_shared<NavigateToHomeEvent>(clock, std::nullopt));
    pipe.notify(std::make_shared<MessageDiscardedEvent>(clock, u"m1"_qs, 400));
    pipe.notify(FetchRootFilesEvent::i());
    pipe.notify(removed(u"c1"_qs, false));
    advance(0ms);

    EXPECT_EQ(homes, (QList<bool>{true, false}));
    EXPECT_EQ(ids, (QStringList{u"m1"_qs, u"c1"_qs}));
    EXPECT_EQ(all->names.size(), 5) << "an empty filter passes every event";
}

TEST(GlobalEvents, RulesOfTheEvents)
{
    VirtualClock clock;
    EXPECT_TRUE(MessageDiscardedEvent(clock, u"m"_qs, 400).isDefect());
    EXPECT_FALSE(MessageDiscardedEvent(clock, u"m"_qs, 403).isDefect());
    EXPECT_FALSE(MessageDiscardedEvent(clock, u"m"_qs).isDefect());
    EXPECT_TRUE(ChannelRemovedEvent::i()->notifyUser());
    EXPECT_FALSE(ChannelRemovedEvent::i()->data().has_value());
    EXPECT_EQ(ShowAppTooltipEvent::i()->delay(), std::optional(500ms));
    EXPECT_EQ(EmptyEvent::i()->name(), u"empty_data"_qs);
    EXPECT_FALSE(NavigateToHomeEvent(clock, u"/a/settings"_qs).data().value());
}

TEST_F(EventPipe, DisposeStopsWaitingEventsAndCompletesListeners)
{
    bool done = false;
    int delivered = 0;
    Subscription s = pipe.filterStream({}).listen([&delivered](const EventPtr&) { ++delivered; },
                                                  [&done] { done = true; });
    pipe.notify(ShowAppTooltipEvent::i());
    pipe.dispose();
    advance(1s);
    pipe.notify(PreferencesFetched::i());
    advance(0ms);
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(done);
}

} // namespace
