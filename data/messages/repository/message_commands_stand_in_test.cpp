// The message commands on the real store against the stand-in: the requests each sends (read
// back from what the stand-in received), the local change made first, and what is put back when
// the service refuses.
#include "data/messages/repository/message_sync_fixture.h"
#include "domain/session/check_feature_flag.h"

using namespace ondrel;
using namespace ondrel::message_repository_testing;
using ondrel::message_store_testing::run;
using namespace std::chrono_literals;

namespace {

class FixedConfiguration final : public ConfigurationRepository
{
public:
    explicit FixedConfiguration(bool smsNotify)
    {
        m_configuration.flags.insert(QStringLiteral("phone_sms_notify"), smsNotify);
    }
    const Configuration& getConfiguration() override { return m_configuration; }

private:
    Configuration m_configuration;
};

class CommandsOnTheStandIn : public MessageSyncTest
{
protected:
    void SetUp() override
    {
        MessageSyncTest::SetUp();
        preferences.signIn(QStringLiteral("me"));
        ASSERT_TRUE(testkit::waitUntil(
            [&] { return testkit::runTask(repository->createPendingMessage({})).has_value(); }));
    }
    // A message of c1 both stored here and held by the stand-in.
    Message both(const QString& id, const QString& creator = QStringLiteral("someone"))
    {
        seed(Json::array({messageAt(id, QStringLiteral("c1"), ++sequence)}));
        const qint64 t = clock.epochMilliseconds() - 60'000;
        Message m{.messageId = id,
                  .creatorId = creator,
                  .messageTs = t,
                  .lastUpdatedAt = DateTime::fromMillisecondsSinceEpoch(t, true),
                  .durationMs = 10'000,
                  .workspaceGuid = QStringLiteral("w-1"),
                  .conversationId = QStringLiteral("c1"),
                  .notify = true,
                  .status = MessageStatus::active,
                  .transcript = QStringLiteral("the old text"),
                  .lastHeardAt = DateTime::fromMillisecondsSinceEpoch(0, true),
                  .channelSequence = sequence,
                  .clientUpdatedAt = DateTime::fromMillisecondsSinceEpoch(0, true)};
        write({m});
        return m;
    }
    // "METHOD path" of every request received, oldest first.
    QStringList requests()
    {
        QStringList out;
        for (const auto& r : call(QStringLiteral("GET"), QStringLiteral("/__control/requests"))) {
            out.append(QString::fromStdString(r.value("method", std::string()) + " " +
                                              r.value("path", std::string())));
        }
        return out;
    }
    Json lastBody(const std::string& path)
    {
        const auto found = received(path);
        return found.empty() ? Json()
                             : Json::parse(found.back().value("body", std::string("null")));
    }

    int sequence = 0;
};

TEST_F(CommandsOnTheStandIn, DeletingTombstonesFirstAndOfflineOnlySendsNothing)
{
    both(QStringLiteral("d1"));
    both(QStringLiteral("d2"));
    EXPECT_FALSE(testkit::runTask(repository->deleteMessage(QStringLiteral("d1"), true)));
    EXPECT_EQ(stored(QStringLiteral("d1")).status, MessageStatus::deleted);
    EXPECT_TRUE(requests().isEmpty());

    EXPECT_FALSE(testkit::runTask(repository->deleteMessage(QStringLiteral("d2"))));
    EXPECT_EQ(stored(QStringLiteral("d2")).status, MessageStatus::deleted);
    EXPECT_EQ(requests(), QStringList({QStringLiteral("DELETE /messages/d2")}));

    // Several: the user's own ones the service did not delete come back; others' stay gone.
    both(QStringLiteral("mine-kept"), QStringLiteral("me"));
    both(QStringLiteral("theirs"));
    Message mineGone = both(QStringLiteral("mine-gone"), QStringLiteral("me"));
    call(QStringLiteral("POST"), QStringLiteral("/__control/reset"));
    seed(Json::array({messageAt(mineGone.messageId, QStringLiteral("c1"), 99)}));
    EXPECT_FALSE(testkit::runTask(repository->removeMessagesByIds(
        {QStringLiteral("mine-kept"), QStringLiteral("theirs"), QStringLiteral("mine-gone")})));
    QStringList asked;
    const Json body = lastBody("/v3/messages/by-id");
    for (const auto& id : body["message_ids"]) {
        asked.append(QString::fromStdString(id.get<std::string>()));
    }
    asked.sort();
    EXPECT_EQ(asked, QStringList({QStringLiteral("mine-gone"), QStringLiteral("mine-kept")}));
    EXPECT_TRUE(run(store->read(QStringLiteral("mine-kept")))->has_value());
    EXPECT_FALSE(run(store->read(QStringLiteral("mine-gone")))->has_value());
    EXPECT_FALSE(run(store->read(QStringLiteral("theirs")))->has_value());
}

TEST_F(CommandsOnTheStandIn, AnUpdateOfAMessageNotStoredRefreshesTheRecents)
{
    both(QStringLiteral("u1"));
    EXPECT_FALSE(testkit::runTask(
        repository->update(QStringLiteral("u1"), {.notes = QStringLiteral("note")})));
    EXPECT_EQ(stored(QStringLiteral("u1")).notes, QStringLiteral("note"));
    EXPECT_TRUE(received("/v6/messages/updates").empty());

    EXPECT_FALSE(testkit::runTask(
        repository->update(QStringLiteral("nowhere"), {.notes = QStringLiteral("note")})));
    EXPECT_FALSE(received("/v6/messages/updates").empty());
}

TEST_F(CommandsOnTheStandIn, ReactionsGoToTheEmojiOrTheReactionRequest)
{
    both(QStringLiteral("r1"));
    struct Case
    {
        const char* name;
        QString reaction;
        QString setRequest;
        QString removeRequest;
    };
    const Case cases[] = {
        {"an emoji", QStringLiteral("👍"), QStringLiteral("POST /reactions/message/r1"),
         QStringLiteral("DELETE /reactions/message/r1")},
        {"a reaction id", QStringLiteral("star"), QStringLiteral("POST /reactions/star/r1"),
         QStringLiteral("DELETE /reactions/star/r1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        call(QStringLiteral("POST"), QStringLiteral("/__control/reset"));
        seed(Json::array({messageAt(QStringLiteral("r1"), QStringLiteral("c1"), 1)}));
        EXPECT_TRUE(
            testkit::runTask(repository->setReactionsLabels(QStringLiteral("r1"), c.reaction)));
        EXPECT_TRUE(stored(QStringLiteral("r1"))
                        .reactionSummary.contains(UserReaction{.reactionId = c.reaction,
                                                               .userId = QStringLiteral("me")}));
        EXPECT_TRUE(
            testkit::runTask(repository->removeReactionsLabels(QStringLiteral("r1"), c.reaction)));
        EXPECT_TRUE(stored(QStringLiteral("r1")).reactionSummary.isEmpty());
        EXPECT_EQ(requests(), QStringList({c.setRequest, c.removeRequest}));
    }
    // Refused: false, the local change stays.
    script("POST", "/reactions/star/r1", {{"status", 500}, {"body", {{"error", "no"}}}});
    EXPECT_FALSE(testkit::runTask(
        repository->setReactionsLabels(QStringLiteral("r1"), QStringLiteral("star"))));
    EXPECT_EQ(stored(QStringLiteral("r1")).reactionSummary.size(), 1);
}

TEST_F(CommandsOnTheStandIn, NameAndTextChangeAtOnceAndComeBackWhenRefused)
{
    both(QStringLiteral("n1"));
    EXPECT_FALSE(testkit::runTask(repository->updateName(QStringLiteral("n1"), QString())));
    EXPECT_TRUE(requests().isEmpty()) << "no name, and none asked for";

    EXPECT_FALSE(
        testkit::runTask(repository->updateName(QStringLiteral("n1"), QStringLiteral("Plan"))));
    EXPECT_EQ(stored(QStringLiteral("n1")).name, QStringLiteral("Plan"));
    EXPECT_EQ(lastBody("/v3/messages/name"), Json({{"message_id", "n1"}, {"name", "Plan"}}));

    script("PUT", "/v3/messages/name", {{"status", 500}, {"body", {{"error", "no"}}}});
    EXPECT_FALSE(
        testkit::runTask(repository->updateName(QStringLiteral("n1"), QStringLiteral("Other"))));
    EXPECT_EQ(stored(QStringLiteral("n1")).name, QStringLiteral("Plan"));

    Message m = stored(QStringLiteral("n1"));
    EXPECT_FALSE(testkit::runTask(
        repository->updateMessageText(m, QStringLiteral("au-1"), QStringLiteral("the new text"))));
    EXPECT_EQ(lastBody("/v3/messages/transcript")["words"][0]["words"], "the new text");
    EXPECT_EQ(stored(QStringLiteral("n1")).transcript, QStringLiteral("the new text"));

    m = stored(QStringLiteral("n1"));
    script("PUT", "/v3/messages/transcript", {{"status", 500}, {"body", {{"error", "no"}}}});
    VoidResult refused = testkit::runTask(
        repository->updateMessageText(m, QStringLiteral("au-1"), QStringLiteral("a refused text")));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->code, 500);
    EXPECT_EQ(stored(QStringLiteral("n1")).transcript, QStringLiteral("the new text"));

    EXPECT_FALSE(testkit::runTask(repository->setTaggedUsersOnMessage(
        QStringLiteral("n1"), {QStringLiteral("u-2"), QStringLiteral("u-3")})));
    EXPECT_EQ(lastBody("/messages/n1/tagged-users"), Json({{"user_ids", {"u-2", "u-3"}}}));
}

TEST_F(CommandsOnTheStandIn, AttachmentsNeedAStoredMessageAndReplaceTheirLocalCopy)
{
    const Attachment local{.link = QStringLiteral("https://example.test/doc.pdf"),
                           .guid = QStringLiteral("local-guid"),
                           .filename = QStringLiteral("doc.pdf"),
                           .type = AttachmentType::link,
                           .clientId = QStringLiteral("c-1")};
    Result<Attachment> missing =
        testkit::runTask(repository->addAttachmentToMessage(QStringLiteral("none"), local));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().type, OndrelErrorType::valueOrPropertyError);
    EXPECT_TRUE(missing.error().message.isEmpty());
    EXPECT_TRUE(requests().isEmpty());

    Message m = both(QStringLiteral("a1"));
    m.attachments = QList<Attachment>{local};
    run(store->forceUpsert({m}));
    Result<Attachment> added =
        testkit::runTask(repository->addAttachmentToMessage(QStringLiteral("a1"), local));
    ASSERT_TRUE(added.has_value()) << added.error().message.toStdString();
    EXPECT_EQ(added->guid, QStringLiteral("a-1"));
    const auto attachments = stored(QStringLiteral("a1")).attachments.value_or(QList<Attachment>());
    ASSERT_EQ(attachments.size(), 1) << "the same client id replaces the local copy";
    EXPECT_EQ(attachments[0].guid, QStringLiteral("a-1"));

    // The link and the service's status go to the attachment's own address.
    AttachmentData data{.attachmentId = QStringLiteral("att"),
                        .serverId = QStringLiteral("a-1"),
                        .messageId = QStringLiteral("a1"),
                        .conversationId = QStringLiteral("c1")};
    EXPECT_FALSE(testkit::runTask(repository->updateFileAttachmentLink(
        data, QStringLiteral("https://example.test/f"), ServerAttachmentStatus::failed)));
    EXPECT_EQ(lastBody("/messages/a1/attachment/a-1")["link"], "https://example.test/f");
    EXPECT_EQ(lastBody("/messages/a1/attachment/a-1")["status"], "Failed");

    EXPECT_TRUE(*testkit::runTask(
        repository->deleteAttachment(QStringLiteral("a1"), QStringLiteral("a-1"))));
    EXPECT_TRUE(stored(QStringLiteral("a1")).attachments.value_or(QList<Attachment>()).isEmpty());
    EXPECT_TRUE(requests().contains(QStringLiteral("DELETE /messages/a1/attachment/a-1")));
}

TEST_F(CommandsOnTheStandIn, APrerecordedReplyToAReplyGoesToTheThreadRoot)
{
    Message reply = both(QStringLiteral("reply"));
    reply.parentMessageId = QStringLiteral("root");
    run(store->forceUpsert({reply}));
    EXPECT_FALSE(
        testkit::runTask(repository->sendPrerecordedMessageAsReply(
                             QStringLiteral("pre"), QStringLiteral("c1"), QStringLiteral("reply")))
            .has_value());
    EXPECT_EQ(requests(), QStringList({QStringLiteral("POST /v3/messages/pre/send/c1/root")}));
    EXPECT_FALSE(testkit::runTask(
                     repository->sendPrerecordedMessageAsReply(
                         QStringLiteral("pre"), QStringLiteral("c1"), QStringLiteral("unknown")))
                     .has_value());
    EXPECT_EQ(logs.containing(QStringLiteral("Failed to find message to reply to: unknown")).size(),
              1u);
}

TEST_F(CommandsOnTheStandIn, PeopleNotNotifiedArePublishedWhenTheFeatureIsOn)
{
    const QList<UsersNotAllowedReceiveNotifications> two{
        {.userId = QStringLiteral("u-1"), .phone = QStringLiteral("+100")},
        {.userId = QStringLiteral("u-2"), .phone = QStringLiteral("+200")}};
    struct Case
    {
        const char* name;
        bool feature;
        bool web;
        QString conversation;
        QList<UsersNotAllowedReceiveNotifications> users;
        bool published;
        bool tracked;
    };
    const Case cases[] = {
        {"feature off", false, false, QStringLiteral("c-off"), two, false, false},
        {"a web build", true, true, QStringLiteral("c-web"), two, false, false},
        {"an empty list is published, not tracked",
         true,
         false,
         QStringLiteral("c-empty"),
         {},
         true,
         false},
        {"people to notify", true, false, QStringLiteral("c-two"), two, true, true},
    };
    std::optional<MessageRepositoryImpl::NotNotifiedUsers> latest;
    std::optional<MessageRepositoryImpl::LastNotNotifiedUsers> last;
    Subscription a = repository->notNotifiedUsersNotificationStream().listen(
        [&](const MessageRepositoryImpl::NotNotifiedUsers& map) { latest = map; });
    Subscription b = repository->lastNotNotifiedUsersStream().listen(
        [&](const MessageRepositoryImpl::LastNotNotifiedUsers& pair) { last = pair; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto eventsBefore = analyticsClient->events().size();
        repository->updateNotNotifiedUsers(
            QStringLiteral("m"), c.conversation, c.users,
            std::make_shared<CheckFeatureFlag>(std::make_shared<FixedConfiguration>(c.feature)),
            c.web);
        settle();
        EXPECT_EQ(latest && latest->contains(c.conversation), c.published);
        if (c.published) {
            EXPECT_EQ(latest->value(c.conversation), c.users);
            EXPECT_EQ(last->first, c.conversation);
        }
        EXPECT_EQ(analyticsClient->events().size() - eventsBefore, c.tracked ? 1 : 0);
    }
    EXPECT_EQ(latest->size(), 2) << "each conversation is kept";
}

} // namespace

namespace {

TEST_F(CommandsOnTheStandIn, AMembershipRemovalClearsTheConversationOnlyForTheUserRemoved)
{
    both(QStringLiteral("c1-message"));
    struct Case
    {
        const char* name;
        UpdateResource resource;
        UpdateAction action;
        QString objectId;
        bool removed;
    };
    const Case cases[] = {
        {"another user left", UpdateResource::channelMembership, UpdateAction::removed,
         QStringLiteral("someone-else"), false},
        {"a change that is no removal", UpdateResource::channelMembership, UpdateAction::unknown,
         QStringLiteral("me"), false},
        {"the user was removed", UpdateResource::channelMembership, UpdateAction::removed,
         QStringLiteral("me"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Update update{.id = QStringLiteral("u"),
                            .workspaceId = QStringLiteral("w-1"),
                            .channelId = QStringLiteral("c1"),
                            .resource = c.resource,
                            .action = c.action,
                            .objectId = c.objectId};
        EXPECT_FALSE(testkit::runTask(repository->handleUpdate(update, QStringLiteral("me"))));
        EXPECT_EQ(!run(store->read(QStringLiteral("c1-message")))->has_value(), c.removed);
    }
}

} // namespace

namespace {

// The wrapper the application receives hands these operations to the one repository unchanged.
TEST_F(CommandsOnTheStandIn, TheWrapperCarriesTheCatchUpHeardStatusSyncsAndCommands)
{
    InstrumentedMessageRepository wrapper(repository, registry);
    both(QStringLiteral("w1"));
    EXPECT_FALSE(testkit::runTask(wrapper.deleteMessage(QStringLiteral("w1"), true)));
    EXPECT_EQ(stored(QStringLiteral("w1")).status, MessageStatus::deleted);

    VoidResult empty = testkit::runTask(wrapper.refreshConversationMessages(QString(), 200));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->message, QStringLiteral("Conversation ID is empty"));

    Message never = both(QStringLiteral("w2"));
    Result<bool> heard = testkit::runTask(wrapper.updateMessageTTSHeard(QStringLiteral("w2")));
    ASSERT_TRUE(heard.has_value());
    EXPECT_TRUE(*heard);
    EXPECT_EQ(stored(QStringLiteral("w2")).clientHeardMs, never.durationMs);
    EXPECT_TRUE(requests().isEmpty());
}

} // namespace
