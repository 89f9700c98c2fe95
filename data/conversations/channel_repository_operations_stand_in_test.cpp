// The conversation repository's service operations against the stand-in on real stores: each
// request as the service received it, and what the store holds afterwards; the joinable
// conversations' cache on the virtual clock.
#include "data/conversations/channel_repository_fixture.h"
#include "data/conversations/instrumented_channel_repository_impl.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;
using conversation_answers_testing::channelAnswer;
using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;

using ChannelOperationsOnTheStandIn = ChannelRepositoryTest;

TEST_F(ChannelOperationsOnTheStandIn, NamedConversationsAreFetchedStoredAndGetTheirImage)
{
    useTemplate();
    const NewConversationParams params{
        .type = ConversationType::namedConversation,
        .invites = {ConversationInvite{.name = QStringLiteral("U 2"),
                                       .uniqueValue = QStringLiteral("u2")}},
        .workspaceId = QStringLiteral("w1"),
        .name = QStringLiteral("Q3 \"plan\""),
        .description = QStringLiteral("Numbers"),
        .image = QByteArray("\xff\xd8\xff\xe0-jpeg", 9),
        .isListenOnly = true,
        .visibility = ConversationVisibility::public_};
    auto created = run(repository->createChannel(params));
    ASSERT_TRUE(created.has_value()) << created.error().message.toStdString();
    ASSERT_TRUE(created->has_value());
    EXPECT_EQ((*created)->channelGuid, QStringLiteral("named-1"));

    const auto sent = requests("POST", "/channels/namedConversation");
    ASSERT_EQ(sent.size(), 1u);
    const Json body = bodyOf(sent[0]);
    EXPECT_EQ(body["workspace_guid"], "w1");
    EXPECT_EQ(body["name"], "Q3 \"plan\"");
    EXPECT_EQ(body["description"], "Numbers");
    EXPECT_EQ(body["type"], "namedConversation");
    EXPECT_EQ(body["visibility"], "public");
    EXPECT_EQ(body["default_role"], "guest");
    EXPECT_EQ(body["users"][0]["unique_value"], "u2");
    EXPECT_EQ(requests("GET", "/v2/channel/named-1").size(), 1u);

    // The file name is the conversation's name without spaces, quoted and escaped in the part.
    const auto uploads = requests("PUT", "/channel/named-1/image");
    ASSERT_EQ(uploads.size(), 1u);
    const std::string form = uploads[0]["body"].get<std::string>();
    EXPECT_NE(form.find("name=\"channel_image\"; filename=\"Q3%22plan%22\""), std::string::npos)
        << form;
    EXPECT_NE(form.find("content-type: image/jpeg"), std::string::npos) << form;
    auto withImage = stored(QStringLiteral("named-1"));
    ASSERT_TRUE(withImage.has_value());
    EXPECT_EQ(withImage->imageUrl, QStringLiteral("https://images.stand-in.test/named-1.jpg"));

    // A failed upload still answers the new conversation; no image is written. Without the
    // listen-only flag no default role is sent.
    script("PUT", "/channel/named-2/image", {{"status", 500}, {"body", "disk full"}});
    NewConversationParams plain = params;
    plain.isListenOnly = false;
    auto second = run(repository->createChannel(plain));
    ASSERT_TRUE(second.has_value()) << second.error().message.toStdString();
    ASSERT_TRUE(second->has_value());
    EXPECT_TRUE(
        bodyOf(requests("POST", "/channels/namedConversation")[1])["default_role"].is_null());
    ASSERT_TRUE(stored(QStringLiteral("named-2")).has_value());
    EXPECT_NE(stored(QStringLiteral("named-2"))->imageUrl,
              QStringLiteral("https://images.stand-in.test/named-2.jpg"));

    // A direct message is answered but not stored: it arrives through the updates.
    NewConversationParams direct = params;
    direct.type = ConversationType::directMessage;
    auto dm = run(repository->createChannel(direct));
    ASSERT_TRUE(dm.has_value() && dm->has_value());
    EXPECT_EQ((*dm)->channelGuid, QStringLiteral("dm-3"));
    EXPECT_FALSE(stored(QStringLiteral("dm-3")).has_value());
    const Json dmBody = bodyOf(requests("POST", "/channels/directMessage")[0]);
    EXPECT_EQ(dmBody["workspace_guid"], "w1");
    EXPECT_EQ(dmBody["users"][0]["unique_value"], "u2");
}

TEST_F(ChannelOperationsOnTheStandIn, JoinLeaveAndDeleteFollowTheService)
{
    storeFromService({channelAnswer(QStringLiteral("c1")), channelAnswer(QStringLiteral("c2")),
                      channelAnswer(QStringLiteral("c3")), channelAnswer(QStringLiteral("c4"))});
    call(QStringLiteral("POST"), QStringLiteral("/__control/available"),
         {{"workspace", "w1"}, {"channels", Json::array({channelAnswer(QStringLiteral("c9"))})}});
    serve(Json::array({channelAnswer(QStringLiteral("c9"))}));

    ASSERT_TRUE(run(repository->getAvailableConversations(QStringLiteral("w1"))).has_value());
    ASSERT_TRUE(run(repository->getAvailableConversations(QStringLiteral("w1"))).has_value());
    EXPECT_EQ(requests("GET", "/channels/w1/available").size(), 1u);

    // Joining stores the conversation and makes every workspace's next list a fetch.
    EXPECT_TRUE(run(repository->joinConversation(QStringLiteral("c9"))));
    EXPECT_EQ(requests("PUT", "/channel/c9/join").size(), 1u);
    EXPECT_TRUE(stored(QStringLiteral("c9")).has_value());
    ASSERT_TRUE(run(repository->getAvailableConversations(QStringLiteral("w1"))).has_value());
    EXPECT_EQ(requests("GET", "/channels/w1/available").size(), 2u);
    EXPECT_FALSE(run(repository->joinConversation(QStringLiteral("unknown"))));
    EXPECT_FALSE(stored(QStringLiteral("unknown")).has_value());

    EXPECT_TRUE(run(repository->accessAsyncConversation(QStringLiteral("c9"))));
    EXPECT_EQ(requests("PUT", "/channel/c9/access").size(), 1u);
    auto asked = run(repository->requestJoinConversation(QStringLiteral("c9")));
    ASSERT_TRUE(asked.has_value());
    EXPECT_TRUE(*asked);

    // Leaving removes the conversation locally, and so does a plain refusal, which is answered.
    EXPECT_FALSE(run(repository->leaveChannel(QStringLiteral("w1"), QStringLiteral("c1"))));
    EXPECT_EQ(requests("POST", "/channel/leave/w1/c1").size(), 1u);
    EXPECT_FALSE(stored(QStringLiteral("c1")).has_value());
    script("POST", "/channel/leave/w1/c2", {{"status", 403}, {"body", {{"error", "no"}}}});
    auto refused = run(repository->leaveChannel(QStringLiteral("w1"), QStringLiteral("c2")));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->type, OndrelErrorType::forbidden);
    EXPECT_FALSE(stored(QStringLiteral("c2")).has_value());

    // Deleting leaves the local copy to the use case; a refusal removes it.
    EXPECT_FALSE(run(repository->deleteChannel(QStringLiteral("w1"), QStringLiteral("c3"))));
    EXPECT_EQ(requests("DELETE", "/channel/w1/c3").size(), 1u);
    EXPECT_TRUE(stored(QStringLiteral("c3")).has_value());
    script("DELETE", "/channel/w1/c4", {{"status", 403}, {"body", {{"error", "no"}}}});
    EXPECT_TRUE(run(repository->deleteChannel(QStringLiteral("w1"), QStringLiteral("c4"))));
    EXPECT_FALSE(stored(QStringLiteral("c4")).has_value());
    // None of these are the announced removals of an access check.
    EXPECT_TRUE(removedEvents().empty());
}

TEST_F(ChannelOperationsOnTheStandIn, MembersAndRolesAreChangedOnTheServiceThenLocally)
{
    storeFromService({channelAnswer(QStringLiteral("c1"), {{"default_role", "guest"}}),
                      channelAnswer(QStringLiteral("c2"))});

    // Invites go out as guests into a listen-only conversation, as members otherwise.
    const QList<ConversationInvite> invites{ConversationInvite{
        .name = QStringLiteral("A B"), .uniqueValue = QStringLiteral("u7"), .role = Role::admin}};
    for (const auto& [id, role] : std::vector<std::pair<QString, std::string>>{
             {QStringLiteral("c1"), "guest"}, {QStringLiteral("c2"), "member"}}) {
        auto added = run(repository->addContacts(QStringLiteral("w1"), id, invites));
        ASSERT_TRUE(added.has_value()) << id.toStdString();
        EXPECT_EQ(stored(id)->collaborators.size(), added->collaborators.size());
        EXPECT_EQ(bodyOf(requests("POST", "/channels/collaborators").back())["users"][0]["role"],
                  role);
    }
    EXPECT_EQ(stored(QStringLiteral("c2"))->collaborators.size(), 3);
    ASSERT_FALSE(contacts->lookups.isEmpty());
    EXPECT_EQ(contacts->lookups.back().first,
              (QStringList{QStringLiteral("me"), QStringLiteral("u2"), QStringLiteral("u7")}));
    EXPECT_TRUE(contacts->lookups.back().second);
    EXPECT_FALSE(run(repository->addContacts(QStringLiteral("w1"), QStringLiteral("c2"), {})));
    EXPECT_EQ(requests("POST", "/channels/collaborators").size(), 2u);

    EXPECT_TRUE(run(repository->deleteChannelUser(QStringLiteral("c2"), QStringLiteral("u7"))));
    EXPECT_EQ(requests("DELETE", "/channel/c2/user/u7").size(), 1u);
    EXPECT_EQ(stored(QStringLiteral("c2"))->collaborators.size(), 2);

    EXPECT_FALSE(run(repository->updateConversationCollaboratorRole(
        QStringLiteral("c2"), QStringLiteral("u2"), QStringLiteral("admin"))));
    EXPECT_EQ(requests("PUT", "/channel/c2/user/u2/role/admin").size(), 1u);
    const Channel changed = *stored(QStringLiteral("c2"));
    for (const Collaborator& member : changed.collaborators) {
        if (member.userGuid == QStringLiteral("u2")) {
            EXPECT_EQ(member.roleCd, CollaboratorRole::admin);
        }
    }

    run(repository->updateDetaultRole(QStringLiteral("c2"), Role::guest));
    EXPECT_EQ(requests("PUT", "/channels/c2/role/guest").size(), 1u);
    EXPECT_EQ(stored(QStringLiteral("c2"))->defaultRole, Role::guest);
}

TEST_F(ChannelOperationsOnTheStandIn, SettingsNotesAndAttachmentsAreStoredFromTheAnswer)
{
    storeFromService({channelAnswer(QStringLiteral("c1")), channelAnswer(QStringLiteral("c2"))});
    call(QStringLiteral("POST"), QStringLiteral("/__control/available"),
         {{"workspace", "w1"}, {"channels", Json::array()}});
    ASSERT_TRUE(run(repository->getAvailableConversations(QStringLiteral("w1"))).has_value());

    EXPECT_TRUE(run(repository->setChannelInfo(QStringLiteral("w1"), QStringLiteral("c1"),
                                               QStringLiteral("Renamed"), QStringLiteral("About"),
                                               ConversationVisibility::workspace)));
    const Json info = bodyOf(requests("PUT", "/channel")[0]);
    EXPECT_EQ(info["channel_guid"], "c1");
    EXPECT_EQ(info["channel_name"], "Renamed");
    EXPECT_EQ(info["channel_description"], "About");
    EXPECT_EQ(info["visibility"], "workspace");
    EXPECT_EQ(stored(QStringLiteral("c1"))->channelName, QStringLiteral("Renamed"));
    // The workspace's joinable list is asked again.
    ASSERT_TRUE(run(repository->getAvailableConversations(QStringLiteral("w1"))).has_value());
    EXPECT_EQ(requests("GET", "/channels/w1/available").size(), 2u);
    // A 204 without a body is no success and keeps the cache.
    script("PUT", "/channel", {{"status", 204}});
    EXPECT_FALSE(run(repository->setChannelInfo(QStringLiteral("w1"), QStringLiteral("c1"),
                                                QStringLiteral("Again"), std::nullopt,
                                                ConversationVisibility::private_)));
    ASSERT_TRUE(run(repository->getAvailableConversations(QStringLiteral("w1"))).has_value());
    EXPECT_EQ(requests("GET", "/channels/w1/available").size(), 2u);

    run(repository->setConversationFavorite(QStringLiteral("c1"), false));
    EXPECT_EQ(requests("PUT", "/channel/c1/favorite/false").size(), 1u);
    EXPECT_FALSE(stored(QStringLiteral("c1"))->isFavorite);

    EXPECT_TRUE(run(repository->moveConversation(QStringLiteral("c1"), QStringLiteral("w2"))));
    EXPECT_EQ(bodyOf(requests("POST", "/v5/conversations/c1/move")[0])["workspace_id"], "w2");
    EXPECT_EQ(stored(QStringLiteral("c1"))->workspaceGuid, QStringLiteral("w2"));

    EXPECT_FALSE(
        run(repository->changeDMToNamedConversation(QStringLiteral("c2"), QStringLiteral("Now"))));
    EXPECT_EQ(bodyOf(requests("PUT", "/channel/c2/convert")[0])["name"], "Now");
    EXPECT_EQ(stored(QStringLiteral("c2"))->channelName, QStringLiteral("Now"));

    EXPECT_TRUE(run(repository->deleteAttachment(QStringLiteral("c2"), QStringLiteral("a1"))));
    EXPECT_EQ(requests("DELETE", "/channels/c2/attachment/a1").size(), 1u);
    EXPECT_EQ(stored(QStringLiteral("c2"))->attachments, QList<Attachment>());

    EXPECT_TRUE(run(repository->updateMessageNotes(QStringLiteral("m1"), QStringLiteral("hi"))));
    EXPECT_EQ(bodyOf(requests("PUT", "/messages/notes")[0]),
              Json({{"text", "hi"}, {"message_id", "m1"}}));
    script("PUT", "/messages/notes", {{"status", 403}, {"body", {{"error", "no"}}}});
    EXPECT_FALSE(run(repository->updateMessageNotes(QStringLiteral("m1"), QStringLiteral("x"))));
    ASSERT_EQ(accessDenied().size(), 1);
    EXPECT_EQ(accessDenied()[0].property(QStringLiteral("conversationId")),
              QStringLiteral("unknown"));

    // The image of a conversation that is not stored is not uploaded.
    auto unknown = run(repository->updateChannelImage(QByteArray("img"), QStringLiteral("c9"),
                                                      QStringLiteral("x")));
    ASSERT_TRUE(unknown.has_value());
    EXPECT_FALSE(unknown->has_value());
    EXPECT_TRUE(requests("PUT", "/channel/c9/image").empty());
    auto imaged =
        run(repository->updateChannelImage(QByteArray("img"), QStringLiteral("c2"), std::nullopt));
    ASSERT_TRUE(imaged.has_value() && imaged->has_value());
    EXPECT_EQ((*imaged)->imageUrl, QStringLiteral("https://images.stand-in.test/c2.jpg"));
    EXPECT_NE(requests("PUT", "/channel/c2/image")[0]["body"].get<std::string>().find(
                  "filename=\"channel_image\""),
              std::string::npos);
}

TEST_F(ChannelOperationsOnTheStandIn, MembersNotToNotifyComeFromTheService)
{
    storeFromService({channelAnswer(QStringLiteral("c1"))});
    call(
        QStringLiteral("POST"), QStringLiteral("/__control/not-notified"),
        {{"channel", "c1"}, {"users", Json::array({{{"user_id", "u2"}, {"phone", "+15550100"}}})}});
    auto found = run(repository->getNotNotifiedUsersForConversation(QStringLiteral("c1")));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found,
              (NotNotifiedUsersConversation{.conversationId = QStringLiteral("c1"),
                                            .conversationName = QStringLiteral("Team c1"),
                                            .creatorName = QStringLiteral("Ann"),
                                            .users = {{.userId = QStringLiteral("u2"),
                                                       .phone = QStringLiteral("+15550100")}}}));
    EXPECT_EQ(
        requests("GET", "/public/channel/c1/users/not-allowed-to-receive-notifications").size(),
        1u);
    // A conversation the service does not know answers none and stays stored.
    EXPECT_FALSE(run(repository->getNotNotifiedUsersForConversation(QStringLiteral("c9"))));
    EXPECT_TRUE(removedEvents().empty());
}

TEST_F(ChannelOperationsOnTheStandIn, OnlyAPlainRefusalRemovesTheConversation)
{
    storeFromService({channelAnswer(QStringLiteral("c1")), channelAnswer(QStringLiteral("c2"))});
    const std::string path = "/public/channel/%1/users/not-allowed-to-receive-notifications";
    auto notNotified = [&](const char* id) {
        return QString::fromStdString(path).arg(QLatin1String(id)).toStdString();
    };
    script("GET", notNotified("c1").c_str(),
           {{"status", 403}, {"body", {{"error", "gone"}, {"force_logout", true}}}});
    EXPECT_FALSE(run(repository->getNotNotifiedUsersForConversation(QStringLiteral("c1"))));
    EXPECT_TRUE(stored(QStringLiteral("c1")).has_value());
    EXPECT_TRUE(accessDenied().isEmpty());

    script("GET", notNotified("c2").c_str(), {{"status", 403}, {"body", {{"error", "no"}}}});
    EXPECT_FALSE(run(repository->getNotNotifiedUsersForConversation(QStringLiteral("c2"))));
    EXPECT_FALSE(stored(QStringLiteral("c2")).has_value());
    EXPECT_EQ(accessDenied().size(), 1);
    EXPECT_EQ(removedEvents(), (std::vector<Removal>{{.conversationId = QStringLiteral("c2")}}));
}

TEST_F(ChannelOperationsOnTheStandIn, JoinableConversationsAreCachedForAMinuteAndForgottenAtLogout)
{
    call(QStringLiteral("POST"), QStringLiteral("/__control/available"),
         {{"workspace", "w1"},
          {"channels", Json::array({channelAnswer(QStringLiteral("c1")),
                                    channelAnswer(QStringLiteral("c2"))})}});
    const QString w1 = QStringLiteral("w1");
    auto fetches = [&] { return requests("GET", "/channels/w1/available").size(); };

    // Two callers of one turn share one request and one answer.
    auto first = repository->getAvailableConversations(w1);
    auto second = repository->getAvailableConversations(w1);
    auto a = run(std::move(first));
    auto b = run(std::move(second));
    ASSERT_TRUE(a.has_value() && b.has_value());
    EXPECT_EQ(a->size(), 2);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(fetches(), 1u);
    EXPECT_FALSE(stored(QStringLiteral("c1")).has_value());

    clock.advance(59s);
    ASSERT_TRUE(run(repository->getAvailableConversations(w1)).has_value());
    EXPECT_EQ(fetches(), 1u);
    clock.advance(1s);
    ASSERT_TRUE(run(repository->getAvailableConversations(w1)).has_value());
    EXPECT_EQ(fetches(), 2u);

    // A failure is not kept: the next call asks again.
    clock.advance(60s);
    script("GET", "/channels/w1/available", {{"status", 500}, {"body", "down"}});
    auto failed = run(repository->getAvailableConversations(w1));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().code, 500);
    ASSERT_TRUE(run(repository->getAvailableConversations(w1)).has_value());
    EXPECT_EQ(fetches(), 4u);

    // Logout forgets the cache, and a fetch in flight then is neither shared nor kept.
    run(repository->clear());
    ASSERT_TRUE(run(repository->getAvailableConversations(w1)).has_value());
    EXPECT_EQ(fetches(), 5u);
    clock.advance(60s);
    script("GET", "/channels/w1/available", {{"delayMs", 200}, {"body", Json::array()}});
    auto pending = repository->getAvailableConversations(w1);
    run(repository->clear());
    auto next = repository->getAvailableConversations(w1);
    auto old = run(std::move(pending));
    ASSERT_TRUE(old.has_value());
    EXPECT_TRUE(old->isEmpty());
    auto fresh = run(std::move(next));
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(fresh->size(), 2);
    EXPECT_EQ(fetches(), 7u);
    ASSERT_TRUE(run(repository->getAvailableConversations(w1)).has_value());
    EXPECT_EQ(fetches(), 7u);
}

TEST_F(ChannelOperationsOnTheStandIn, AllJoinablePublicAndShareLinkConversations)
{
    call(QStringLiteral("POST"), QStringLiteral("/__control/available"),
         {{"workspace", "w1"}, {"channels", Json::array({channelAnswer(QStringLiteral("c1"))})}});
    auto all = run(repository->getAllAvailableConversations());
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->value(QStringLiteral("w1")),
              (QList<AvailableConversation>{{.id = QStringLiteral("c1"), .collaboratorCount = 2}}));

    script("GET", "/channels/available",
           {{"body",
             {{"w1", Json::array({{{"id", "a"}, {"collaboratorCount", 2.7}}, {{"id", "b"}}, 5})},
              {"w2", 3}}}});
    all = run(repository->getAllAvailableConversations());
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->keys(), QStringList{QStringLiteral("w1")});
    EXPECT_EQ(all->value(QStringLiteral("w1")),
              (QList<AvailableConversation>{{.id = QStringLiteral("a"), .collaboratorCount = 2},
                                            {.id = QStringLiteral("b"), .collaboratorCount = 0}}));
    script("GET", "/channels/available", {{"body", {{"w1", Json::array({{{"n", 1}}})}}}});
    EXPECT_FALSE(run(repository->getAllAvailableConversations()).has_value());

    // The public view is kept after the first fetch, its members' contacts asked for on the
    // way; the view of a private conversation is refused, which removes the stored copy.
    serve(Json::array({channelAnswer(QStringLiteral("p1"), {{"visibility", "public"}})}));
    auto shown = run(repository->getPublicConversationInfo(QStringLiteral("p1")));
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->channelName, QStringLiteral("Team p1"));
    EXPECT_EQ(shown->visibility, ConversationVisibility::public_);
    EXPECT_EQ(shown->users.size(), 2);
    ASSERT_FALSE(contacts->lookups.isEmpty());
    EXPECT_EQ(contacts->lookups.back(),
              (std::pair<QStringList, bool>{{QStringLiteral("me"), QStringLiteral("u2")}, true}));
    EXPECT_TRUE(run(repository->getPublicConversationInfo(QStringLiteral("p1"))).has_value());
    EXPECT_EQ(requests("GET", "/public/channel/p1").size(), 1u);
    EXPECT_FALSE(stored(QStringLiteral("p1")).has_value());

    storeFromService({channelAnswer(QStringLiteral("c5"))});
    EXPECT_FALSE(run(repository->getPublicConversationInfo(QStringLiteral("c5"))).has_value());
    EXPECT_EQ(requests("GET", "/public/channel/c5").size(), 1u);
    EXPECT_TRUE(until([&] { return !stored(QStringLiteral("c5")).has_value(); }));

    // A share link without a conversation in the answer is an error of its status.
    script("POST", "/channels/sharelink/s1", {{"status", 204}});
    auto none = run(repository->getOrCreateShareLinkConversation(QStringLiteral("s1")));
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(none.error().type, OndrelErrorType::apiError);
    EXPECT_EQ(none.error().code, 204);
    // The service makes the link's reply conversation the first time, and answers the same one
    // afterwards.
    useTemplate();
    auto reply = run(repository->getOrCreateShareLinkConversation(QStringLiteral("s2")));
    ASSERT_TRUE(reply.has_value()) << reply.error().message.toStdString();
    EXPECT_EQ(reply->channelGuid, QStringLiteral("reply-s2"));
    EXPECT_TRUE(stored(QStringLiteral("reply-s2")).has_value());
    auto again = run(repository->getOrCreateShareLinkConversation(QStringLiteral("s2")));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->channelGuid, QStringLiteral("reply-s2"));
    EXPECT_EQ(requests("POST", "/channels/sharelink/s2").size(), 2u);
}

TEST_F(ChannelOperationsOnTheStandIn, TheWrapperTheApplicationReceivesCarriesTheOperations)
{
    InstrumentedChannelRepositoryImpl wrapper(repository, registry);
    storeFromService({channelAnswer(QStringLiteral("c1"))});
    call(QStringLiteral("POST"), QStringLiteral("/__control/available"),
         {{"workspace", "w1"}, {"channels", Json::array({channelAnswer(QStringLiteral("c1"))})}});

    // The wrapper and the repository share one cache.
    ASSERT_TRUE(run(repository->getAvailableConversations(QStringLiteral("w1"))).has_value());
    EXPECT_EQ(run(wrapper.getAvailableConversations(QStringLiteral("w1")))->size(), 1);
    EXPECT_EQ(requests("GET", "/channels/w1/available").size(), 1u);
    EXPECT_EQ(run(wrapper.getAllAvailableConversations())->size(), 1);
    EXPECT_TRUE(run(wrapper.setChannelInfo(QStringLiteral("w1"), QStringLiteral("c1"),
                                           QStringLiteral("Via wrapper"), std::nullopt,
                                           ConversationVisibility::private_)));
    EXPECT_EQ(stored(QStringLiteral("c1"))->channelName, QStringLiteral("Via wrapper"));
    EXPECT_TRUE(run(wrapper.deleteChannelUser(QStringLiteral("c1"), QStringLiteral("u2"))));
    EXPECT_EQ(stored(QStringLiteral("c1"))->collaborators.size(), 1);
    EXPECT_FALSE(run(wrapper.leaveChannel(QStringLiteral("w1"), QStringLiteral("c1"))));
    EXPECT_FALSE(stored(QStringLiteral("c1")).has_value());
}

} // namespace
