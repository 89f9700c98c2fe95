// The membership step of the updates sync: one action per scope, member lists read page by page
// with a resume position per scope, and what a lost scope or a failed read does.
#include "data/sync/sync/updates_sync_test_fixture.h"

using namespace ondrel;
using namespace ondrel::sync_testing;
using namespace std::chrono_literals;

namespace {

using AskedMemberships = ScriptedFeed::AskedMemberships;

class MembershipSync : public UpdatesSyncTest
{
protected:
    void SetUp() override
    {
        UpdatesSyncTest::SetUp();
        setAppUpdates(windowStart);
    }

    static Update member(QString id, UpdateResource resource, QString scope, UpdateAction action,
                         QString objectId, DateTime date)
    {
        const bool channel = resource == UpdateResource::channelMembership;
        return update(
            std::move(id), resource, action, channel ? std::optional<QString>(scope) : std::nullopt,
            channel ? std::nullopt : std::optional<QString>(scope), std::move(objectId), date);
    }
    // `count` conversation members starting with number `first`, a second apart.
    static QList<ChannelMembership> channelMembers(int first, int count)
    {
        QList<ChannelMembership> list;
        for (int n = first; n < first + count; ++n) {
            list.append(ChannelMembership{
                .id = QStringLiteral("m%1").arg(n),
                .userId = QStringLiteral("user%1").arg(n),
                .channelId = u"c1"_qs,
                .role = CollaboratorRole::member,
                .status = CollaboratorStatus::active,
                .lastUpdatedAt = DateTime::fromMillisecondsSinceEpoch(1'690'000'000'000, true)
                                     .add(std::chrono::seconds(n))});
        }
        return list;
    }
    std::optional<RequestTimeInfo> resumeOf(const QString& scope, RequestTimeInfoType type)
    {
        return cursors.read(scope, type);
    }

    const DateTime windowStart = DateTime::fromMillisecondsSinceEpoch(1'699'990'000'000, true);
    const DateTime t1 = windowStart.add(1s);
    const DateTime t2 = windowStart.add(2s);
};

TEST_F(MembershipSync, TheLatestEntryOfAScopeWins)
{
    struct Case
    {
        const char* name;
        DateTime secondDate;
        bool cleared;
    };
    const Case cases[] = {
        {"added, then removed later", t2, true},
        {"added, then removed at the same time", t1, true},
        {"added after an older removal", windowStart, false},
    };
    for (const Case& c : cases) {
        conversations->removed.clear();
        conversations->fetched.clear();
        setAppUpdates(windowStart);
        logHolds({member(u"a"_qs, UpdateResource::channelMembership, u"c1"_qs, UpdateAction::added,
                         u"me"_qs, t1),
                  member(u"b"_qs, UpdateResource::channelMembership, u"c1"_qs,
                         UpdateAction::removed, u"me"_qs, c.secondDate)});
        EXPECT_TRUE(run().isSuccess()) << c.name;
        EXPECT_EQ(conversations->removed, c.cleared ? QStringList{u"c1"_qs} : QStringList{})
            << c.name;
        EXPECT_EQ(conversations->fetched, c.cleared ? QStringList{} : QStringList{u"c1"_qs})
            << c.name << ": joining fetches the conversation";
    }
    EXPECT_EQ(messages->removedConversations, (QStringList{u"c1"_qs, u"c1"_qs}));
    EXPECT_TRUE(feed->membershipRequests.empty());
}

TEST_F(MembershipSync, ReadsAMemberListToItsEndAndStoresWhereItStopped)
{
    logHolds({member(u"a"_qs, UpdateResource::channelMembership, u"c1"_qs, UpdateAction::updated,
                     u"someone"_qs, t1)});
    feed->memberships = [](const AskedMemberships& asked) {
        MembershipsResult page;
        page.channelMemberships =
            asked.membershipId ? channelMembers(100, 30) : channelMembers(0, 100);
        return Result<MembershipsResult>(page);
    };
    EXPECT_TRUE(run().isSuccess());
    ASSERT_EQ(feed->membershipRequests.size(), 2u);
    EXPECT_TRUE(feed->membershipRequests[0].updatedSince.isAtSameMomentAs(windowStart))
        << "without a stored position the change log's window is the start";
    EXPECT_EQ(feed->membershipRequests[1].membershipId, u"m99"_qs);
    ASSERT_EQ(conversations->membershipBatches.size(), 1);
    EXPECT_EQ(conversations->membershipBatches[0].size(), 130);

    const auto resume = resumeOf(u"c1"_qs, RequestTimeInfoType::channelMembershipBackfill);
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->cursor, u"m129"_qs);
    EXPECT_EQ(resume->lastRequestTime, 1'690'000'000'000 + 129'000);
    EXPECT_EQ(appUpdates(), millis(now()));
}

TEST_F(MembershipSync, AListLongerThanFiftyPagesGoesOnInTheNextRun)
{
    logHolds({member(u"a"_qs, UpdateResource::workspaceMembership, u"w1"_qs, UpdateAction::updated,
                     u"someone"_qs, t1)});
    int served = 0;
    feed->memberships = [&served](const AskedMemberships&) {
        MembershipsResult page;
        for (int n = 0; n < 100; ++n, ++served) {
            page.workspaceMemberships.append(WorkspaceMembership{
                .id = QStringLiteral("w%1").arg(served),
                .userId = QStringLiteral("user%1").arg(served),
                .workspaceId = u"w1"_qs,
                .role = CollaboratorRole::member,
                .status = CollaboratorStatus::active,
                .lastUpdatedAt =
                    DateTime::fromMillisecondsSinceEpoch(1'690'000'000'000 + served, true)});
        }
        return Result<MembershipsResult>(page);
    };
    const NetworkOutcome first = run();
    EXPECT_EQ(first.kind, NetworkOutcomeKind::knownRetryable);
    EXPECT_EQ(feed->membershipRequests.size(), 50u);
    EXPECT_EQ(appUpdates(), millis(windowStart)) << "the chunk is read again";
    const auto resume = resumeOf(u"w1"_qs, RequestTimeInfoType::workspaceMembershipBackfill);
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->cursor, u"w4999"_qs);

    feed->membershipRequests.clear();
    feed->memberships = [](const AskedMemberships&) {
        return Result<MembershipsResult>(MembershipsResult{});
    };
    EXPECT_TRUE(run().isSuccess());
    ASSERT_EQ(feed->membershipRequests.size(), 1u);
    EXPECT_EQ(feed->membershipRequests[0].membershipId, u"w4999"_qs)
        << "the stored position wins over the change log's window";
    EXPECT_EQ(feed->membershipRequests[0].updatedSince,
              DateTime::fromMillisecondsSinceEpoch(1'690'000'004'999, true));
}

TEST_F(MembershipSync, ALostScopeIsClearedLocallyAndOtherFailuresStopTheStep)
{
    logHolds({member(u"a"_qs, UpdateResource::workspaceMembership, u"w1"_qs, UpdateAction::updated,
                     u"someone"_qs, t1),
              member(u"b"_qs, UpdateResource::workspaceMembership, u"w2"_qs, UpdateAction::updated,
                     u"someone"_qs, t1)});
    struct Case
    {
        const char* name;
        OndrelError w2Failure;
        NetworkOutcomeKind outcome;
        bool w2Cleared;
        bool w1ResumeWritten;
    };
    const Case cases[] = {
        {"forbidden",
         OndrelError{.message = u"Forbidden"_qs, .type = OndrelErrorType::forbidden, .code = 403},
         NetworkOutcomeKind::success, true, true},
        {"api error 403",
         OndrelError{.message = u"Api error."_qs, .type = OndrelErrorType::apiError, .code = 403},
         NetworkOutcomeKind::success, true, true},
        {"server error",
         OndrelError{.message = u"Api error."_qs, .type = OndrelErrorType::apiError, .code = 500},
         NetworkOutcomeKind::knownRetryable, false, false},
    };
    for (const Case& c : cases) {
        workspaces->removed.clear();
        conversations->removedByWorkspace.clear();
        messages->removedWorkspaces.clear();
        testkit::runTask(cursors.repository->clearPositions());
        setAppUpdates(windowStart);
        feed->memberships = [&c](const AskedMemberships& asked) {
            if (asked.scope == u"w2"_qs) {
                return Result<MembershipsResult>(failure(c.w2Failure));
            }
            return Result<MembershipsResult>(MembershipsResult{});
        };
        EXPECT_EQ(run().kind, c.outcome) << c.name;
        const QList<QStringList> cleared =
            c.w2Cleared ? QList<QStringList>{{u"w2"_qs}} : QList<QStringList>{};
        EXPECT_EQ(workspaces->removed, cleared) << c.name;
        EXPECT_EQ(conversations->removedByWorkspace, cleared) << c.name;
        EXPECT_EQ(messages->removedWorkspaces, cleared) << c.name;
        EXPECT_EQ(resumeOf(u"w1"_qs, RequestTimeInfoType::workspaceMembershipBackfill).has_value(),
                  c.w1ResumeWritten)
            << c.name;
    }
}

TEST_F(MembershipSync, AStalledMemberListFailsTheStep)
{
    logHolds({member(u"a"_qs, UpdateResource::channelMembership, u"c1"_qs, UpdateAction::updated,
                     u"someone"_qs, t1)});
    const QList<ChannelMembership> full = channelMembers(0, 100);
    feed->memberships = [full](const AskedMemberships&) {
        return Result<MembershipsResult>(
            MembershipsResult{.workspaceMemberships = {}, .channelMemberships = full});
    };
    const NetworkOutcome outcome = run();
    EXPECT_EQ(outcome.kind, NetworkOutcomeKind::unknownRetryable);
    EXPECT_EQ(feed->membershipRequests.size(), 2u);
    EXPECT_EQ(logs.containing(u"Membership paging (channel) stalled for scope c1; cursor did not "
                              "advance."_qs)
                  .size(),
              1u);
    EXPECT_FALSE(resumeOf(u"c1"_qs, RequestTimeInfoType::channelMembershipBackfill));
}

TEST_F(MembershipSync, JoinedScopesAreFetched)
{
    logHolds({member(u"a"_qs, UpdateResource::workspaceMembership, u"w1"_qs, UpdateAction::added,
                     u"me"_qs, t1),
              member(u"b"_qs, UpdateResource::channelMembership, u"c5"_qs, UpdateAction::updated,
                     u"someone"_qs, t1)});
    conversations->joined = {u"c9"_qs};
    workspaces->joined = {u"w9"_qs};
    EXPECT_TRUE(run().isSuccess());
    EXPECT_EQ(workspaces->fetched, (QStringList{u"w1"_qs, u"w9"_qs}));
    EXPECT_EQ(conversations->fetched, (QStringList{u"c9"_qs}));
}

} // namespace
