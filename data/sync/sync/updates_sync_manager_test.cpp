// One run of the updates sync: where it starts, how it pages and bounds the feeds, what it stores,
// and what each kind of change-log entry reaches.
#include "data/sync/sync/updates_sync_test_fixture.h"

using namespace ondrel;
using namespace ondrel::sync_testing;
using namespace std::chrono_literals;

namespace {

using Asked = ScriptedFeed::Asked;

class UpdatesSync : public UpdatesSyncTest
{
protected:
    // The ids of the entries the conversations were given, in the one batch of a run.
    QStringList keptForConversations() const
    {
        QStringList kept;
        if (conversations->handledBatches.size() == 1) {
            for (const Update& u : conversations->handledBatches[0]) {
                kept.append(u.id);
            }
        }
        return kept;
    }
};

TEST_F(UpdatesSync, WithoutAnyPositionItStoresNowAndFetchesNothing)
{
    // A position of 0 or below counts as none.
    for (const std::optional<qint64> stored :
         {std::optional<qint64>(), std::optional<qint64>(0), std::optional<qint64>(-5)}) {
        if (stored) {
            cursors.write({.id = u"me"_qs,
                           .type = RequestTimeInfoType::appUpdates,
                           .lastRequestTime = stored,
                           .cursor = std::nullopt});
            cursors.write({.id = u"startup-labels-prime"_qs,
                           .type = RequestTimeInfoType::labels,
                           .lastRequestTime = stored,
                           .cursor = std::nullopt});
        }
        clock.advance(1s);
        EXPECT_TRUE(run().isSuccess());
        EXPECT_TRUE(feed->updateRequests.empty());
        EXPECT_TRUE(feed->channelRequests.empty());
        EXPECT_EQ(appUpdates(), millis(now()));
    }
}

TEST_F(UpdatesSync, WithoutItsPositionItBackFillsFromTheOldestSyncTime)
{
    const DateTime start = now();
    conversations->lastRefresh = start.subtract(std::chrono::hours(48));
    cursors.write({.id = u"me"_qs,
                   .type = RequestTimeInfoType::workspacesUpdates,
                   .lastRequestTime = millis(start.subtract(std::chrono::hours(72))),
                   .cursor = std::nullopt});
    cursors.write({.id = u"root-files-prime"_qs,
                   .type = RequestTimeInfoType::foldersUpdates,
                   .lastRequestTime = millis(start.subtract(std::chrono::hours(130))),
                   .cursor = std::nullopt});
    cursors.write({.id = u"ai-prompts-prime"_qs,
                   .type = RequestTimeInfoType::aiPrompts,
                   .lastRequestTime = 0,
                   .cursor = std::nullopt});

    EXPECT_TRUE(run().isSuccess());
    ASSERT_EQ(feed->updateRequests.size(), 1u);
    EXPECT_TRUE(
        feed->updateRequests[0].since.isAtSameMomentAs(start.subtract(std::chrono::hours(130))));
    EXPECT_TRUE(
        feed->channelRequests[0].since.isAtSameMomentAs(start.subtract(std::chrono::hours(130))));
    EXPECT_EQ(logs.containing(u"No appUpdates cursor — back-filling /updates from "_qs).size(), 1u);
    EXPECT_EQ(logs.containing(u"(5 days)"_qs).size(), 1u);
    EXPECT_EQ(appUpdates(), millis(start));
    EXPECT_EQ(conversations->syncCompleted, 1);
}

TEST_F(UpdatesSync, WithoutPositionOrBackFillOrProfileNothingHappens)
{
    cursors.write({.id = u"startup-labels-prime"_qs,
                   .type = RequestTimeInfoType::labels,
                   .lastRequestTime = 5,
                   .cursor = std::nullopt});
    UpdatesSyncBudget noBackfill;
    noBackfill.backfillWithoutCursor = false;
    EXPECT_TRUE(run(noBackfill).isSuccess());
    EXPECT_FALSE(appUpdates().has_value());

    testkit::runTask(preferences.repository->removeMyProfile());
    EXPECT_EQ(run().kind, NetworkOutcomeKind::terminal);
    EXPECT_TRUE(feed->updateRequests.empty());
    EXPECT_FALSE(appUpdates().has_value());
}

TEST_F(UpdatesSync, AnEntrySeenAgainKeepsItsFirstPlaceAndTakesItsLatestContent)
{
    setAppUpdates(now().subtract(1h));
    feed->updates = [](const Asked& asked) {
        UpdatesPageResult page;
        if (!asked.id) {
            page.updates = {
                update(u"u1"_qs, UpdateResource::channel, UpdateAction::updated, u"c1"_qs),
                update(u"u2"_qs, UpdateResource::channel, UpdateAction::updated, u"c2"_qs)};
            page.hasMore = true;
            page.newestEventId = u"u2"_qs;
            page.newestEventDate = DateTime::fromMillisecondsSinceEpoch(1'699'999'000'000, true);
        } else {
            page.updates = {
                update(u"u1"_qs, UpdateResource::channel, UpdateAction::updated, u"c3"_qs)};
        }
        return Result<UpdatesPageResult>(page);
    };
    EXPECT_TRUE(run().isSuccess());
    ASSERT_EQ(conversations->handledBatches.size(), 1);
    const QList<Update>& handled = conversations->handledBatches[0];
    ASSERT_EQ(handled.size(), 2);
    EXPECT_EQ(handled[0].id, u"u1"_qs);
    EXPECT_EQ(handled[0].channelId, u"c3"_qs);
    EXPECT_EQ(handled[1].id, u"u2"_qs);
    EXPECT_EQ(feed->updateRequests[1].id, u"u2"_qs) << "the next page follows the keyset";
}

// The counters feed pages through `pages` pages of one entry each, a minute apart, from `start`.
void countersFeed(ScriptedFeed& feed, DateTime start, int pages)
{
    feed.channels = [start, pages](const Asked& asked) {
        const auto index = static_cast<int>(asked.since.difference(start) / 1min);
        ChannelUpdatesPageResult page;
        page.channelUpdates = {ChannelUpdate{.channelId = QStringLiteral("c%1").arg(index),
                                             .seenSeq = index,
                                             .date = start.add(std::chrono::minutes(index)),
                                             .channelSortOrder = start,
                                             .notified = 0,
                                             .maxSequenceNumber = index}};
        page.hasMore = index + 1 < pages;
        page.nextSince = start.add(std::chrono::minutes(index + 1));
        page.nextChannelId = QStringLiteral("c%1").arg(index);
        return Result<ChannelUpdatesPageResult>(page);
    };
}

TEST_F(UpdatesSync, ReadsTwentyFivePagesAChunkAndStoresTheSlowerFeedsProgress)
{
    const DateTime start = now().subtract(std::chrono::hours(24));
    setAppUpdates(start);
    feed->updates = [start](const Asked& asked) {
        UpdatesPageResult page;
        page.hasMore = !asked.id;
        page.newestEventId = u"e1"_qs;
        page.newestEventDate = start.add(1s);
        return Result<UpdatesPageResult>(page);
    };
    countersFeed(*feed, start, 60);

    UpdatesSyncBudget oneChunk;
    oneChunk.maxChunks = 1;
    EXPECT_TRUE(run(oneChunk).isSuccess());
    EXPECT_EQ(feed->updateRequests.size(), 2u);
    EXPECT_EQ(feed->channelRequests.size(), 25u);
    EXPECT_EQ(appUpdates(), millis(start.add(25min)) - 1)
        << "the counters' position, less a millisecond";

    feed->updateRequests.clear();
    feed->channelRequests.clear();
    conversations->channelUpdateBatches.clear();
    setAppUpdates(start);
    const DateTime runStart = now();
    EXPECT_TRUE(run().isSuccess());
    EXPECT_EQ(feed->channelRequests.size(), 60u);
    EXPECT_EQ(feed->updateRequests.size(), 2u) << "an exhausted feed is not read again";
    ASSERT_EQ(conversations->channelUpdateBatches.size(), 3);
    EXPECT_EQ(conversations->channelUpdateBatches[2].size(), 10);
    EXPECT_EQ(appUpdates(), millis(runStart));
}

TEST_F(UpdatesSync, OneRunReadsAtMostOneHundredPagesOfEachFeed)
{
    const DateTime start = now().subtract(std::chrono::hours(24 * 30));
    setAppUpdates(start);
    countersFeed(*feed, start, 1000);
    feed->updates = [start](const Asked& asked) {
        const auto index = asked.id ? asked.id->toInt() + 1 : 0;
        UpdatesPageResult page;
        page.hasMore = true;
        page.newestEventId = QString::number(index);
        page.newestEventDate = start.add(std::chrono::seconds(index + 1));
        return Result<UpdatesPageResult>(page);
    };
    EXPECT_TRUE(run().isSuccess());
    EXPECT_EQ(feed->updateRequests.size(), 100u);
    EXPECT_EQ(feed->channelRequests.size(), 100u);
    EXPECT_EQ(appUpdates(), millis(start.add(100s)) - 1) << "the change log is the slower here";
    EXPECT_EQ(conversations->syncCompleted, 1);
}

TEST_F(UpdatesSync, AFeedThatCannotBePagedOnFailsTheRun)
{
    const DateTime start = now().subtract(1h);
    struct Case
    {
        const char* name;
        std::function<void()> script;
        QString logged;
    };
    const Case cases[] = {
        {"change log repeats its position",
         [&] {
             feed->updates = [](const Asked& asked) {
                 return Result<UpdatesPageResult>(UpdatesPageResult{
                     .updates = {},
                     .hasMore = true,
                     .newestEventId = u"e1"_qs,
                     .newestEventDate = asked.id ? asked.since : asked.since.add(1s)});
             };
         },
         u"/v4/updates paging stalled at "_qs},
        {"change log without its keyset",
         [&] {
             feed->updates = [](const Asked&) {
                 return Result<UpdatesPageResult>(
                     UpdatesPageResult{.updates = {},
                                       .hasMore = true,
                                       .newestEventId = std::nullopt,
                                       .newestEventDate = std::nullopt});
             };
         },
         u"/v4/updates returned has_more with no cursor at "_qs},
        {"counters repeat their position",
         [&] {
             feed->channels = [](const Asked& asked) {
                 return Result<ChannelUpdatesPageResult>(
                     ChannelUpdatesPageResult{.channelUpdates = {},
                                              .hasMore = true,
                                              .nextSince = asked.since,
                                              .nextChannelId = asked.id});
             };
         },
         u"/v4/channel-updates paging stalled at "_qs},
        {"counters without next_since",
         [&] {
             feed->channels = [](const Asked&) {
                 return Result<ChannelUpdatesPageResult>(
                     ChannelUpdatesPageResult{.channelUpdates = {},
                                              .hasMore = true,
                                              .nextSince = std::nullopt,
                                              .nextChannelId = u"c1"_qs});
             };
         },
         u"/v4/channel-updates returned has_more with no next_since at "_qs},
    };
    for (const Case& c : cases) {
        *feed = ScriptedFeed{};
        logs.clear();
        setAppUpdates(start);
        c.script();
        const NetworkOutcome outcome = run();
        EXPECT_EQ(outcome.kind, NetworkOutcomeKind::unknownRetryable) << c.name;
        ASSERT_NE(outcome.ondrelError(), nullptr) << c.name;
        EXPECT_EQ(outcome.ondrelError()->type, OndrelErrorType::apiError) << c.name;
        EXPECT_EQ(outcome.ondrelError()->code, 0) << c.name;
        EXPECT_EQ(logs.containing(c.logged).size(), 1u) << c.name;
        EXPECT_LE(feed->updateRequests.size() + feed->channelRequests.size(), 4u) << c.name;
        EXPECT_EQ(appUpdates(), millis(start)) << c.name;
        EXPECT_TRUE(conversations->channelUpdateBatches.isEmpty()) << c.name;
        conversations->channelUpdateBatches.clear();
    }
}

TEST_F(UpdatesSync, AFailedChunkKeepsTheProgressOfTheChunksBeforeIt)
{
    const DateTime start = now().subtract(std::chrono::hours(24));
    setAppUpdates(start);
    countersFeed(*feed, start, 60);
    feed->channels = [inner = feed->channels](const Asked& asked) {
        if (asked.id == u"c29"_qs) {
            return Result<ChannelUpdatesPageResult>(failure(OndrelError{
                .message = u"Api error."_qs, .type = OndrelErrorType::apiError, .code = 503}));
        }
        return inner(asked);
    };
    const NetworkOutcome outcome = run();
    EXPECT_EQ(outcome.kind, NetworkOutcomeKind::knownRetryable);
    EXPECT_EQ(appUpdates(), millis(start.add(25min)) - 1);
}

TEST_F(UpdatesSync, AStoreOrRepositoryFailureAnywhereEndsTheRunAsTerminalWithThatFailure)
{
    const OndrelError closed{.message = u"store closed"_qs};
    struct Case
    {
        const char* step;
        QList<Update> log;
        std::function<void()> breakIt;
    };
    const Update channelEntry =
        update(u"u1"_qs, UpdateResource::channel, UpdateAction::updated, u"c1"_qs);
    const Update lostWorkspace = update(u"u2"_qs, UpdateResource::workspaceMembership,
                                        UpdateAction::removed, std::nullopt, u"w1"_qs, u"me"_qs);
    const Update memberChange = update(u"u3"_qs, UpdateResource::channelMembership,
                                       UpdateAction::updated, u"c1"_qs, std::nullopt);
    const Case cases[] = {
        {"conversation entries",
         {channelEntry},
         [&] { conversations->failHandleUpdates = closed; }},
        {"conversation counters", {}, [&] { conversations->failChannelUpdates = closed; }},
        {"message entries", {channelEntry}, [&] { messages->failHandleUpdate = closed; }},
        {"clearing a lost workspace",
         {lostWorkspace},
         [&] { workspaces->failBulkRemove = closed; }},
        {"conversation members",
         {memberChange},
         [&] { conversations->failApplyMemberships = closed; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        conversations = std::make_shared<RecordingConversations>();
        messages = std::make_shared<RecordingMessages>();
        workspaces = std::make_shared<RecordingWorkspaces>();
        const DateTime start = now().subtract(1h);
        setAppUpdates(start);
        logHolds(c.log);
        c.breakIt();
        const NetworkOutcome outcome = run();
        EXPECT_EQ(outcome.kind, NetworkOutcomeKind::terminal);
        ASSERT_NE(outcome.ondrelError(), nullptr);
        EXPECT_EQ(*outcome.ondrelError(), closed) << "the failure itself, not a copy of its text";
        EXPECT_EQ(appUpdates(), millis(start)) << "the position does not move";
    }
    EXPECT_EQ(logs.containing(u"Updates sync stopped: a store or repository failed"_qs).size(),
              std::size(cases));
}

TEST_F(UpdatesSync, APositionThatCannotBeReadEndsTheRunAsTerminal)
{
    setAppUpdates(now().subtract(1h));
    cursors.closeDocumentStore();
    const NetworkOutcome outcome = run();
    EXPECT_EQ(outcome.kind, NetworkOutcomeKind::terminal);
    EXPECT_NE(outcome.ondrelError(), nullptr) << "the store's failure travels as the error";
    EXPECT_TRUE(feed->updateRequests.empty()) << "no feed is read from an unknown position";
}

TEST_F(UpdatesSync, LabelPromptAndLiveEntriesSignalOncePerChunk)
{
    setAppUpdates(now().subtract(1h));
    logHolds({update(u"l1"_qs, UpdateResource::label, UpdateAction::updated, u"c1"_qs),
              update(u"l2"_qs, UpdateResource::label, UpdateAction::created),
              update(u"a1"_qs, UpdateResource::aiPrompt, UpdateAction::created),
              update(u"s1"_qs, UpdateResource::liveSettings, UpdateAction::updated)});
    EXPECT_TRUE(run().isSuccess());
    EXPECT_EQ(labels->refreshes, 1);
    EXPECT_EQ(ai->promptRefreshes, 1);
    EXPECT_EQ(live->signals_, 1);
    EXPECT_TRUE(conversations->handledBatches.isEmpty()) << "no conversation handling";
    EXPECT_TRUE(messages->handledUpdateIds.isEmpty());
    ASSERT_EQ(workspaces->handledBatches.size(), 1) << "the workspaces see the whole list";
    EXPECT_EQ(workspaces->handledBatches[0].size(), 4);
}

TEST_F(UpdatesSync, OneHandlingPerScopeWhileDeletionsAndRemovalsAlwaysPass)
{
    setAppUpdates(now().subtract(1h));
    logHolds({
        update(u"1"_qs, UpdateResource::channel, UpdateAction::updated, u"c1"_qs),
        update(u"2"_qs, UpdateResource::user, UpdateAction::added, u"c1"_qs),
        update(u"3"_qs, UpdateResource::channel, UpdateAction::deleted, u"c1"_qs),
        update(u"4"_qs, UpdateResource::message, UpdateAction::created, u"c2"_qs),
        update(u"5"_qs, UpdateResource::workspace, UpdateAction::updated, std::nullopt, u"w1"_qs),
        update(u"6"_qs, UpdateResource::workspace, UpdateAction::updated, std::nullopt, u"w1"_qs),
        update(u"7"_qs, UpdateResource::user, UpdateAction::removed, u"c2"_qs, std::nullopt,
               u"me"_qs),
        update(u"8"_qs, UpdateResource::folder, UpdateAction::created),
    });
    EXPECT_TRUE(run().isSuccess());
    ASSERT_EQ(conversations->handledBatches.size(), 1);
    const QStringList kept = keptForConversations();
    EXPECT_EQ(kept, (QStringList{u"1"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"7"_qs}));
    EXPECT_EQ(messages->handledUpdateIds, kept);
    EXPECT_EQ(workspaces->handledBatches[0].size(), 8);
}

TEST_F(UpdatesSync, AnEntryThatChangesNothingLeavesItsScopeToTheNextEntryThatDoes)
{
    setAppUpdates(now().subtract(1h));
    logHolds({
        update(u"1"_qs, UpdateResource::message, UpdateAction::created, u"c1"_qs),
        update(u"2"_qs, UpdateResource::folder, UpdateAction::updated, u"c1"_qs),
        update(u"3"_qs, UpdateResource::channel, UpdateAction::updated, u"c1"_qs),
        update(u"4"_qs, UpdateResource::message, UpdateAction::created, u"c1"_qs),
        update(u"5"_qs, UpdateResource::user, UpdateAction::updated, u"c1"_qs),
    });
    EXPECT_TRUE(run().isSuccess());
    ASSERT_EQ(conversations->handledBatches.size(), 1);
    const QStringList kept = keptForConversations();
    EXPECT_EQ(kept, (QStringList{u"1"_qs, u"3"_qs}));
    EXPECT_EQ(messages->handledUpdateIds, kept);
}

TEST_F(UpdatesSync, ExhaustingBothFeedsStoresTheRunStartNotTheNewestEntry)
{
    setAppUpdates(now().subtract(1h));
    const DateTime runStart = now();
    feed->updates = [runStart](const Asked&) {
        return Result<UpdatesPageResult>(UpdatesPageResult{
            .updates = {update(u"u1"_qs, UpdateResource::folder, UpdateAction::created,
                               std::nullopt, std::nullopt, u"x"_qs, runStart.add(1h))},
            .hasMore = false,
            .newestEventId = u"u1"_qs,
            .newestEventDate = runStart.add(1h)});
    };
    EXPECT_TRUE(run().isSuccess());
    EXPECT_EQ(appUpdates(), millis(runStart));
}

} // namespace
