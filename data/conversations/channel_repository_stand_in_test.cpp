// The conversation repository against the stand-in service on real stores: local first, access
// errors, the paged list refresh and the membership filter of stored lists.
#include "data/conversations/channel_repository_fixture.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;
using conversation_answers_testing::channelAnswer;
using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;

QString cid(int i)
{
    return QStringLiteral("c%1").arg(i, 3, 10, QLatin1Char('0'));
}

Json channelsFrom(int first, int count)
{
    Json channels = Json::array();
    for (int i = first; i < first + count; ++i) {
        channels.push_back(channelAnswer(cid(i)));
    }
    return channels;
}

// A workspace as the service sends it in a web-contact answer.
Json workspaceAnswer(const char* id)
{
    return {{"workspace_guid", id},
            {"workspace_name", std::string("Workspace ") + id},
            {"owner_guid", "owner"},
            {"type_cd", "webcontact"},
            {"created_by", "owner"},
            {"created_ts", 1600000000000},
            {"last_updated_ts", 1600000000000},
            {"creator_first_name", "O"},
            {"creator_last_name", "W"},
            {"role_cd", "member"},
            {"availableChannelCount", 0},
            {"background_color", nullptr},
            {"watermark_image_url", nullptr},
            {"conversation_default", false},
            {"invitation_mode", nullptr},
            {"sso_email_domain", nullptr},
            {"scim_provider", nullptr},
            {"scim_connection_name", nullptr}};
}

using ChannelRepositoryOnTheStandIn = ChannelRepositoryTest;

TEST_F(ChannelRepositoryOnTheStandIn, ReadsAreLocalFirstAndWhatTheServiceSendsIsStoredFirst)
{
    serve(channelsFrom(1, 3));
    auto first = run(repository->getConversation(cid(1), false));
    ASSERT_TRUE(first.has_value()) << first.error().message.toStdString();
    EXPECT_EQ(first->channelName, QStringLiteral("Team c001"));
    ASSERT_TRUE(stored(cid(1)).has_value());
    EXPECT_EQ(received("/v2/channel/c001").size(), 1u);

    // Stored: answered without the network, unless the service's copy is asked for.
    EXPECT_TRUE(run(repository->getConversation(cid(1), false)).has_value());
    EXPECT_TRUE(run(repository->getChannel(cid(1))).has_value());
    EXPECT_EQ(received("/v2/channel/c001").size(), 1u);
    EXPECT_TRUE(run(repository->getConversation(cid(1), true)).has_value());
    EXPECT_EQ(received("/v2/channel/c001").size(), 2u);

    // The answer carries the stored last visit.
    ASSERT_TRUE(run(repository->update(cid(1), {.lastTimeVisitedTs = 42})).has_value());
    auto visited = run(repository->getConversation(cid(1), true));
    ASSERT_TRUE(visited.has_value());
    EXPECT_EQ(visited->lastTimeVisitedTs, 42);

    // A stored derived copy stays derived with its sources.
    Channel derived = *stored(cid(1));
    derived = derived.copyWith({.kind = ConversationKind::derived,
                                .sources = QList<DerivedConversationSource>{
                                    {.type = DerviedConversationSourceType::conversationId,
                                     .value = QStringLiteral("c900")}}});
    upsertAll({derived});
    auto again = run(repository->getConversation(cid(1), true));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->kind, ConversationKind::standard) << "the answer is the service's copy";
    EXPECT_EQ(stored(cid(1))->kind, ConversationKind::derived);
    EXPECT_EQ(stored(cid(1))->sources, derived.sources);

    // Missing ids are fetched one by one unless asked not to; refused ones are left out.
    auto local =
        run(repository->readChannelsByIds({cid(2), cid(1), QStringLiteral("gone")}, false));
    ASSERT_TRUE(local.has_value());
    ASSERT_EQ(local->size(), 1);
    EXPECT_TRUE(received("/v2/channel/c002").empty());
    auto all = run(repository->readChannelsByIds({cid(2), cid(1), QStringLiteral("gone")}));
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 2);
    EXPECT_EQ(all->at(0).channelGuid, cid(1));
    EXPECT_EQ(all->at(1).channelGuid, cid(2));
    EXPECT_EQ(removedEvents(), (std::vector<Removal>{{QStringLiteral("gone"), false}}));
}

TEST_F(ChannelRepositoryOnTheStandIn, RefusedAndUnknownConversationsAreRemovedAndAnnounced)
{
    serve(channelsFrom(1, 6));
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(run(repository->getConversation(cid(i), false)).has_value());
    }
    const Json refused = {{"status", 403}, {"body", {{"error", "no access"}}}};
    const Json refusedWithLogout = {{"status", 403},
                                    {"body", {{"error", "gone"}, {"force_logout", true}}}};

    // 404: removed, announced silently.
    call(QStringLiteral("DELETE"), QStringLiteral("/__control/conversations/c001"));
    auto unknown = run(repository->getConversation(cid(1), true));
    ASSERT_FALSE(unknown.has_value());
    EXPECT_EQ(unknown.error().type, OndrelErrorType::notFound);
    EXPECT_FALSE(stored(cid(1)).has_value());

    // 403: tracked, removed and announced; the same with a forced logout is left alone.
    script("GET", "/v2/channel/c002", refused);
    auto forbidden = run(repository->getConversation(cid(2), true));
    ASSERT_FALSE(forbidden.has_value());
    EXPECT_EQ(forbidden.error().type, OndrelErrorType::forbidden);
    EXPECT_FALSE(stored(cid(2)).has_value());
    script("GET", "/v2/channel/c003", refusedWithLogout);
    EXPECT_FALSE(run(repository->getConversation(cid(3), true)).has_value());
    EXPECT_TRUE(stored(cid(3)).has_value());

    // getChannel: a 404 answers none and keeps the stored copy; a 403 removes it.
    call(QStringLiteral("DELETE"), QStringLiteral("/__control/conversations/c004"));
    EXPECT_FALSE(run(repository->getChannel(cid(4), true)).has_value());
    EXPECT_TRUE(stored(cid(4)).has_value());
    script("GET", "/v2/channel/c005", refused);
    EXPECT_FALSE(run(repository->getChannel(cid(5), true)).has_value());
    EXPECT_FALSE(stored(cid(5)).has_value());

    // verifyChannelValidity: false after a 404 and after the 403 that removed it, true when the
    // service cannot be reached.
    run(repository->remove(cid(4)));
    EXPECT_FALSE(run(repository->verifyChannelValidity(cid(4))));
    run(repository->remove(cid(6)));
    script("GET", "/v2/channel/c006", refused);
    EXPECT_FALSE(run(repository->verifyChannelValidity(cid(6))));
    script("GET", "/v2/channel/c007", {{"drop", true}, {"times", 5}});
    EXPECT_TRUE(run(repository->verifyChannelValidity(cid(7))));
    EXPECT_TRUE(run(repository->verifyChannelValidity(cid(3))));

    run(repository->handleNotFoundError(QStringLiteral("c404")));
    run(repository->handleForbiddenError(std::nullopt, QStringLiteral("op"),
                                         QStringLiteral("Cls")));
    EXPECT_EQ(removedEvents(), (std::vector<Removal>{{cid(1), false},
                                                     {cid(2), false},
                                                     {cid(5), false},
                                                     {cid(6), false},
                                                     {QStringLiteral("c404"), true}}));
    const auto denied = accessDenied();
    ASSERT_EQ(denied.size(), 4);
    EXPECT_EQ(denied[0].property(QStringLiteral("method")), QStringLiteral("getConversation"));
    EXPECT_EQ(denied[0].property(QStringLiteral("class")), QStringLiteral("ChannelRepositoryImpl"));
    EXPECT_EQ(denied[0].property(QStringLiteral("conversationId")), cid(2));
    EXPECT_EQ(denied[0].property(QStringLiteral("errorCode")), QStringLiteral("403"));
    EXPECT_EQ(denied[1].property(QStringLiteral("method")), QStringLiteral("getChannel"));
    EXPECT_EQ(denied[2].property(QStringLiteral("method")),
              QStringLiteral("verifyChannelValidity"));
    EXPECT_EQ(denied[3].property(QStringLiteral("conversationId")), QStringLiteral("unknown"));
}

TEST_F(ChannelRepositoryOnTheStandIn, ARefreshPages20Then200AndRecordsWhereItStarted)
{
    serve(channelsFrom(1, 250));
    clock.advance(1h);
    const DateTime start = DateTime::now(clock);
    ASSERT_FALSE(run(repository->refreshConversations()).has_value());
    EXPECT_EQ(*run(store->countAll()), 250);
    auto pages = received("/v4/channels/recent");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].queryItemValue(QStringLiteral("limit")), QStringLiteral("20"));
    EXPECT_EQ(pages[0].queryItemValue(QStringLiteral("direction")), QStringLiteral("older"));
    EXPECT_FALSE(pages[0].hasQueryItem(QStringLiteral("date")));
    EXPECT_FALSE(pages[0].hasQueryItem(QStringLiteral("cursor")));
    EXPECT_EQ(pages[1].queryItemValue(QStringLiteral("limit")), QStringLiteral("200"));
    EXPECT_EQ(pages[1].queryItemValue(QStringLiteral("cursor")), QStringLiteral("p20"));
    EXPECT_EQ(pages[2].queryItemValue(QStringLiteral("cursor")), QStringLiteral("p220"));
    auto last = run(repository->getLastConversationRefresh());
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(last->isAtSameMomentAs(start));

    // The next refresh asks for what changed since that start, forwards.
    clock.advance(1h);
    ASSERT_FALSE(run(repository->refreshConversations()).has_value());
    pages = received("/v4/channels/recent");
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[3].queryItemValue(QStringLiteral("direction")), QStringLiteral("newer"));
    EXPECT_EQ(pages[3].queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded),
              start.toUtc().toIso8601String());
    EXPECT_EQ(pages[4].queryItemValue(QStringLiteral("direction")), QStringLiteral("newer"));
    EXPECT_FALSE(pages[4].hasQueryItem(QStringLiteral("date")));
    const DateTime second = *run(repository->getLastConversationRefresh());

    // A cursor that comes back a second time stalls the paging: an error, the record unchanged,
    // the pages already stored kept.
    const Json stalled = {
        {"status", 200},
        {"body",
         {{"channels", channelsFrom(300, 2)}, {"has_more", true}, {"next_cursor", "again"}}}};
    script("GET", "/v4/channels/recent", stalled);
    script("GET", "/v4/channels/recent", stalled);
    clock.advance(1h);
    auto failed = run(repository->refreshConversations());
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->type, OndrelErrorType::apiError);
    EXPECT_EQ(failed->code, 0);
    EXPECT_EQ(failed->message, QStringLiteral("Api error."));
    EXPECT_TRUE(run(repository->getLastConversationRefresh())->isAtSameMomentAs(second));
    EXPECT_TRUE(stored(cid(300)).has_value());
    // A page that says there is more but gives no cursor stalls too.
    script("GET", "/v4/channels/recent",
           {{"status", 200}, {"body", {{"channels", Json::array()}, {"has_more", true}}}});
    EXPECT_TRUE(run(repository->refreshConversations()).has_value());
}

TEST_F(ChannelRepositoryOnTheStandIn, AStoredListDropsConversationsIHaveLostAccessTo)
{
    upsertAll({channelOf(QStringLiteral("kept")), channelOf(QStringLiteral("lost"))});
    auto me = [](const char* status) {
        Json collaborators = Json::array({{{"user_guid", "me"},
                                           {"image_url", ""},
                                           {"first_name", "M"},
                                           {"last_name", "E"},
                                           {"permission", "member"},
                                           {"first_accessed_at", nullptr},
                                           {"last_viewed_at", nullptr}}});
        if (status) {
            collaborators[0]["status"] = status;
        }
        return collaborators;
    };
    serve(Json::array(
        {channelAnswer(QStringLiteral("lost"),
                       {{"json_collaborators", me("removed_from_workspace")}}),
         channelAnswer(QStringLiteral("never"), {{"json_collaborators", me("user_left")}}),
         channelAnswer(QStringLiteral("kept"), {{"json_collaborators", me("wobbly")}}),
         channelAnswer(QStringLiteral("new"))}));
    ASSERT_FALSE(run(repository->refreshConversations()).has_value());
    EXPECT_FALSE(stored(QStringLiteral("lost")).has_value());
    EXPECT_FALSE(stored(QStringLiteral("never")).has_value());
    EXPECT_TRUE(stored(QStringLiteral("kept")).has_value()); // an unknown status keeps access
    EXPECT_TRUE(stored(QStringLiteral("new")).has_value());
    // Only what was stored is announced.
    EXPECT_EQ(removedEvents(), (std::vector<Removal>{{QStringLiteral("lost"), false}}));
}

TEST_F(ChannelRepositoryOnTheStandIn, TheMessageLayerReadsSortsUpdatesAndDropsConversations)
{
    MessageConversationServices& services = *repository;
    serve(channelsFrom(1, 3));

    auto fetched = run(services.getChannel(cid(1)));
    ASSERT_TRUE(fetched.has_value());
    EXPECT_EQ(fetched->channelName, QStringLiteral("Team c001"));
    ASSERT_TRUE(stored(cid(1)).has_value());
    EXPECT_TRUE(run(services.getChannel(cid(1))).has_value());
    EXPECT_EQ(received("/v2/channel/c001").size(), 1u) << "the stored copy answers";
    EXPECT_FALSE(run(services.getChannel(QStringLiteral("gone"))).has_value());

    // The sort time is written locally only; an unknown conversation is neither made nor fetched.
    const DateTime sent = DateTime::fromMillisecondsSinceEpoch(1'800'000'000'000);
    run(services.setSortOrder(cid(1), sent));
    ASSERT_TRUE(stored(cid(1))->sortOrder.has_value());
    EXPECT_TRUE(stored(cid(1))->sortOrder->isAtSameMomentAs(sent));
    run(services.setSortOrder(QStringLiteral("c777"), sent));
    EXPECT_FALSE(stored(QStringLiteral("c777")).has_value());
    EXPECT_TRUE(received("/v2/channel/c777").empty());

    // Only the given fields change, and the seen sequence is never one of them.
    const qint64 seenBefore = stored(cid(1))->seenSeq;
    auto updated = run(services.update(cid(1), {.lastHeardTs = 11,
                                                .unheardCount = 5,
                                                .imageUrl = QStringLiteral("https://img/x.png"),
                                                .lastTimeVisitedTs = 7}));
    ASSERT_TRUE(updated.has_value());
    ASSERT_TRUE(updated->has_value());
    const Channel after = *stored(cid(1));
    EXPECT_EQ((*updated)->unreadCnt, 5);
    EXPECT_EQ(after.lastHeardTs, 11);
    EXPECT_EQ(after.unreadCnt, 5);
    EXPECT_EQ(after.imageUrl, QStringLiteral("https://img/x.png"));
    EXPECT_EQ(after.lastTimeVisitedTs, 7);
    EXPECT_EQ(after.channelName, QStringLiteral("Team c001"));
    EXPECT_TRUE(after.sortOrder->isAtSameMomentAs(sent));
    EXPECT_EQ(after.seenSeq, seenBefore);
    auto absent = run(services.update(QStringLiteral("c777"), {.unheardCount = 1}));
    ASSERT_TRUE(absent.has_value());
    EXPECT_FALSE(absent->has_value());

    // Refused and unknown conversations go as the repository's own do.
    ASSERT_TRUE(run(repository->getConversation(cid(2), false)).has_value());
    ASSERT_TRUE(run(repository->getConversation(cid(3), false)).has_value());
    run(services.handleNotFoundError(cid(2)));
    run(services.handleForbiddenError(cid(3), QStringLiteral("refreshConversationMessages"),
                                      QStringLiteral("MessageRepository")));
    EXPECT_FALSE(stored(cid(2)).has_value());
    EXPECT_FALSE(stored(cid(3)).has_value());
    EXPECT_EQ(removedEvents(), (std::vector<Removal>{{cid(2), true}, {cid(3), false}}));
    const auto denied = accessDenied();
    ASSERT_EQ(denied.size(), 1);
    EXPECT_EQ(denied[0].property(QStringLiteral("method")),
              QStringLiteral("refreshConversationMessages"));
    EXPECT_EQ(denied[0].property(QStringLiteral("class")), QStringLiteral("MessageRepository"));
}

TEST_F(ChannelRepositoryOnTheStandIn, AWebContactConversationIsStoredAndItsIdAnswered)
{
    MessageConversationServices& services = *repository;
    call(QStringLiteral("POST"), QStringLiteral("/__control/webcontact"),
         {{"workspace", workspaceAnswer("support")},
          {"channel", channelAnswer(QStringLiteral("t"))}});
    call(QStringLiteral("POST"), QStringLiteral("/__control/webcontact"),
         {{"workspace", workspaceAnswer("poster")},
          {"channel", channelAnswer(QStringLiteral("t"))}});

    auto id = run(services.getWebContactChannel(QStringLiteral("support"),
                                                QStringLiteral("Ann Smith"), QString()));
    ASSERT_TRUE(id.has_value());
    const std::optional<Channel> made = stored(*id);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->channelName, QStringLiteral("Ann Smith"));
    EXPECT_EQ(made->workspaceGuid, QStringLiteral("support"));
    // The same name finds the same conversation; a posting workspace travels as given.
    EXPECT_EQ(
        run(services.getWebContactChannel(QStringLiteral("support"), QStringLiteral("Ann Smith"),
                                          QStringLiteral("poster"))),
        id);
    const std::vector<Json> bodies = receivedBodies("/webcontact/channel");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], (Json{{"workspace_guid", "support"},
                               {"channel_name", "Ann Smith"},
                               {"post_workspace_guid", ""}}));
    EXPECT_EQ(bodies[1]["post_workspace_guid"], "poster");

    // No answer, no id, nothing stored, nothing thrown.
    const qint64 before = *run(store->countAll());
    EXPECT_FALSE(run(services.getWebContactChannel(QStringLiteral("nowhere"),
                                                   QStringLiteral("Ann Smith"), QString()))
                     .has_value());
    script("POST", "/webcontact/channel", {{"status", 500}, {"times", 5}});
    EXPECT_FALSE(run(services.getWebContactChannel(QStringLiteral("support"), QStringLiteral("Bo"),
                                                   QString()))
                     .has_value());
    EXPECT_EQ(*run(store->countAll()), before);
}

} // namespace
