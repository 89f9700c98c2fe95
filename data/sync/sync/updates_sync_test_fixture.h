#pragma once

#include "data/core/data_core_test_fixture.h"
#include "data/sync/sync/updates_sync_manager.h"
#include "data/sync/sync_test_fixture.h"
#include "platform/async/clock.h"

#include <gtest/gtest.h>

namespace ondrel::sync_testing {

// An updates sync over scripted feeds, the real cursor store and preferences on files, and
// recording data layers.
class UpdatesSyncTest : public ::testing::Test
{
protected:
    void SetUp() override { preferences.signIn(u"me"_qs); }

    std::unique_ptr<UpdatesSyncManager> manager()
    {
        return std::make_unique<UpdatesSyncManager>(
            UpdatesSyncManager::Dependencies{.updates = feed,
                                             .cursors = cursors.repository,
                                             .localRepository = preferences.repository,
                                             .conversations = conversations,
                                             .workspaces = workspaces,
                                             .messages = messages,
                                             .labels = labels,
                                             .ai = ai,
                                             .live = live,
                                             .clock = &clock});
    }
    NetworkOutcome run(UpdatesSyncBudget budget = UpdatesSyncBudget::foreground())
    {
        return testkit::runTask(manager()->processUpdates(budget));
    }

    DateTime now() const { return DateTime::now(clock).toUtc(); }
    static qint64 millis(const DateTime& time) { return time.millisecondsSinceEpoch(); }
    std::optional<qint64> appUpdates()
    {
        auto info = cursors.read(u"me"_qs, RequestTimeInfoType::appUpdates);
        return info ? info->lastRequestTime : std::nullopt;
    }
    void setAppUpdates(const DateTime& time)
    {
        cursors.write({.id = u"me"_qs,
                       .type = RequestTimeInfoType::appUpdates,
                       .lastRequestTime = millis(time),
                       .cursor = std::nullopt});
    }
    // The change log answers these entries once, then has nothing more.
    void logHolds(QList<Update> entries)
    {
        feed->updates = [entries](const ScriptedFeed::Asked&) {
            return Result<UpdatesPageResult>(UpdatesPageResult{.updates = entries,
                                                               .hasMore = false,
                                                               .newestEventId = std::nullopt,
                                                               .newestEventDate = std::nullopt});
        };
    }

    ondrel::testing::RecordedLogs logs;
    testkit::TempFolder folder;
    VirtualClock clock;
    CursorStore cursors{folder.path()};
    Preferences preferences{folder.path()};
    std::shared_ptr<ScriptedFeed> feed = std::make_shared<ScriptedFeed>();
    std::shared_ptr<RecordingConversations> conversations =
        std::make_shared<RecordingConversations>();
    std::shared_ptr<RecordingWorkspaces> workspaces = std::make_shared<RecordingWorkspaces>();
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
    std::shared_ptr<RecordingLabels> labels = std::make_shared<RecordingLabels>();
    std::shared_ptr<RecordingAi> ai = std::make_shared<RecordingAi>();
    std::shared_ptr<RecordingLive> live = std::make_shared<RecordingLive>();
};

} // namespace ondrel::sync_testing
