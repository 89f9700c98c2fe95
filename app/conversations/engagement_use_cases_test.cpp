// The engagement use cases: the messages counted on the device within a meeting's window, and
// the service's figures with the members' people, the signed-in user always first.
#include "api/facade/ondrel_api_conversation_calls.h"
#include "app/conversations/conversation_use_case_fixture.h"
#include "app/conversations/engagement_use_cases.h"
#include "domain/contacts/get_contacts_by_ids.h"

using namespace ondrel;
using namespace ondrel::conversation_use_case_testing;
using namespace std::chrono_literals;

namespace {

class KnownPeople final : public GetContactsByIds
{
public:
    QHash<QString, BaseUser> known;
    QList<QStringList> asked;
    QCoro::Task<QHash<QString, BaseUser>> call(QStringList userIds) override
    {
        asked.append(userIds);
        co_return knownAmong(known, userIds);
    }
};

Contact contactOf(const QString& id)
{
    Contact contact;
    contact.id = id;
    contact.firstName = QStringLiteral("Name ") + id;
    return contact;
}

class EngagementUseCases : public ConversationUseCaseTest
{
protected:
    void SetUp() override
    {
        ConversationUseCaseTest::SetUp();
        for (const char* id : {"me", "u2", "u4"}) {
            people->known.insert(QString::fromLatin1(id), contactOf(QString::fromLatin1(id)));
        }
        Channel meeting = channelOf(QStringLiteral("am1"));
        meeting.type = ConversationType::asyncMeeting;
        meeting.collaborators = {member(u"u2"_qs), member(u"me"_qs), member(u"u3"_qs),
                                 member(u"u4"_qs)};
        Channel plain = channelOf(QStringLiteral("c1"));
        Channel strangers = meeting;
        strangers.channelGuid = QStringLiteral("am2");
        strangers.collaborators = {member(u"u2"_qs)};
        upsertAll({meeting, plain, strangers});
    }
    GetUsersEngagement usersEngagement()
    {
        return GetUsersEngagement({.conversations = repository,
                                   .getMyProfile = getMyProfile,
                                   .contacts = people,
                                   .messages = messages},
                                  clock);
    }
    // A message of the meeting by `creator`, created `ms` after the epoch.
    static Message byAt(const char* id, const char* creator, qint64 ms)
    {
        Message message = messageOf(QString::fromLatin1(id), QStringLiteral("am1"));
        message.creatorId = QString::fromLatin1(creator);
        message.messageTs = ms;
        return message;
    }
    static OndrelError errorOf(const Result<QList<UserEngagement>>& result)
    {
        return result ? OndrelError{} : result.error();
    }
};

TEST_F(EngagementUseCases, MessagesInsideTheWindowAreCountedPerMember)
{
    // Now is 2023-11-14 22:13:20 UTC: without meetings the window opens at midnight UTC of
    // 2023-11-13 and closes now, both edges left out.
    const qint64 start = DateTime::utc(2023, 11, 13)->millisecondsSinceEpoch();
    const qint64 now = clock.epochMilliseconds();
    const Message withFiles = richMessage(u"files"_qs);
    const auto withAttachments = [&](const char* id, const char* creator, bool transcribed) {
        Message message = byAt(id, creator, start + 10);
        message.attachments =
            QList<Attachment>{withFiles.attachments->first(), withFiles.attachments->first()};
        message.audio = withFiles.audio;
        message.transcript = transcribed ? std::optional<QString>(u"words"_qs) : QString();
        return message;
    };
    Message text = byAt("text", "u2", start + 20);
    text.isTextMessage = true;
    text.transcript = std::nullopt;
    Message canceled = byAt("canceled", "u2", start + 30);
    canceled.status = MessageStatus::canceled;
    Message deleted = byAt("deleted", "me", start + 40);
    deleted.status = MessageStatus::deleted;
    storeMessages(
        {byAt("at-start", "me", start), byAt("voice1", "me", start + 1),
         byAt("voice2", "me", now - 1), byAt("voice3", "me", start + 2), byAt("at-end", "u2", now),
         text, canceled, deleted, withAttachments("files-only", "u2", false),
         withAttachments("files-and-voice", "u2", true), byAt("unknown", "u3", start + 5)});

    auto counted = run(usersEngagement().call(u"am1"_qs));
    ASSERT_TRUE(counted.has_value()) << counted.error().message.toStdString();
    // The fewest first after the user; u3 has no contact, u4 posted nothing.
    ASSERT_EQ(counted->size(), 3);
    EXPECT_EQ((*counted)[0].collaborator.userGuid, u"me"_qs);
    EXPECT_EQ((*counted)[0].voiceMessagesCount, 3);
    EXPECT_EQ((*counted)[0].textMessagesCount, 0);
    EXPECT_EQ((*counted)[0].user, people->known.value(u"me"_qs).presented());
    EXPECT_EQ((*counted)[1].collaborator.userGuid, u"u4"_qs);
    EXPECT_EQ((*counted)[1].voiceMessagesCount + (*counted)[1].textMessagesCount, 0);
    EXPECT_EQ((*counted)[2].collaborator.userGuid, u"u2"_qs);
    EXPECT_EQ((*counted)[2].voiceMessagesCount, 1);
    EXPECT_EQ((*counted)[2].textMessagesCount, 1);
    EXPECT_EQ(people->lookups.back(), (QStringList{u"u2"_qs, u"me"_qs, u"u3"_qs, u"u4"_qs}));

    // With meetings the window opens at midnight UTC of the last meeting's start date.
    Channel meeting = *stored(u"am1"_qs);
    meeting.meetings =
        QList<Meeting>{Meeting{.id = u"s1"_qs, .startDate = *DateTime::utc(2023, 11, 1, 9)},
                       Meeting{.id = u"s2"_qs, .startDate = *DateTime::utc(2023, 11, 14, 20)}};
    upsertAll({meeting.copyWith({.lastUpdatedTs = meeting.lastUpdatedTs + 1})});
    counted = run(usersEngagement().call(u"am1"_qs));
    ASSERT_TRUE(counted.has_value());
    EXPECT_EQ((*counted)[0].collaborator.userGuid, u"me"_qs);
    EXPECT_EQ((*counted)[0].voiceMessagesCount, 1);
}

TEST_F(EngagementUseCases, RefusalsNameWhatIsMissing)
{
    struct Case
    {
        const char* name;
        QString conversationId;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"not an async meeting", u"c1"_qs, "conversation_not_async_meeting"},
        {"a conversation nobody has", u"gone"_qs, "conversation_not_found"},
        {"the user is no member", u"am2"_qs, "bad_state"},
    };
    for (const Case& c : cases) {
        const OndrelError error = errorOf(run(usersEngagement().call(c.conversationId)));
        EXPECT_EQ(error.type, OndrelErrorType::custom) << c.name;
        EXPECT_EQ(error.code, 0) << c.name;
        EXPECT_EQ(error.message, QString::fromLatin1(c.message)) << c.name;
    }
    run(preferences.repository->removeMyProfile());
    EXPECT_EQ(errorOf(run(usersEngagement().call(u"am1"_qs))).message, u"user_not_found"_qs);
}

TEST_F(EngagementUseCases, TheServicesFiguresComeWithThePeopleAndTheUserFirst)
{
    auto known = std::make_shared<KnownPeople>();
    known->known.insert(u"me"_qs, BaseUser{u"me"_qs, u"Me"_qs});
    known->known.insert(u"u2"_qs, BaseUser{u"u2"_qs, u"Two"_qs});
    GetUserEngagementStatsUseCase stats(
        {.conversations = repository, .getMyProfile = getMyProfile, .getContactsByIds = known},
        clock);
    const auto figures = [](const char* user, int voice) {
        return Json{{"user_id", user},
                    {"messages_by_other_users_count", 0},
                    {"messages_by_other_users_duration_ms", 0},
                    {"messages_by_other_users_heard_ms", 0},
                    {"voice_messages_sent_count", voice},
                    {"voice_messages_sent_duration_ms", 0},
                    {"text_messages_sent_count", 0},
                    {"attachment_only_messages_sent_count", 0},
                    {"messages_by_other_users_caught_up_count", 0}};
    };
    const char* path = "/message-metadata/engagement-summary/am1";
    script("GET", path,
           {{"body", Json::array({figures("u2", 5), figures("me", 1), figures("u3", 9),
                                  figures("u4", 3)})}});
    auto answered = run(stats.call(u"am1"_qs));
    ASSERT_TRUE(answered.has_value()) << answered.error().message.toStdString();
    QStringList order;
    for (const UserEngagementSummary& summary : *answered) {
        order.append(summary.userId);
    }
    EXPECT_EQ(order, (QStringList{u"me"_qs, u"u3"_qs, u"u2"_qs, u"u4"_qs}));
    EXPECT_EQ((*answered)[0].user, (BaseUser{u"me"_qs, u"Me"_qs}));
    EXPECT_EQ((*answered)[1].user, std::nullopt);
    EXPECT_EQ(known->asked.back(), (QStringList{u"u2"_qs, u"me"_qs, u"u3"_qs, u"u4"_qs}));

    // By default from a day ago to a day ahead.
    const DateTime now = DateTime::now(clock);
    const auto sent = [&](const QUrlQuery& query, const char* key) {
        // The query carries the date's space as "+".
        return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded)
            .replace(QLatin1Char('+'), QLatin1Char(' '));
    };
    auto asked = received(path);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(sent(asked[0], "start"),
              OndrelApiConversationCalls::engagementDateText(now.subtract(24h)));
    EXPECT_EQ(sent(asked[0], "end"), OndrelApiConversationCalls::engagementDateText(now.add(24h)));

    // Whatever the service's failure, the answer is bad_state.
    script("GET", path, {{"status", 503}, {"body", {{"error", "down"}}}});
    auto failed = run(stats.call(u"am1"_qs, *DateTime::utc(2023, 11, 1)));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().type, OndrelErrorType::custom);
    EXPECT_EQ(failed.error().message, u"bad_state"_qs);
    asked = received(path);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(sent(asked[1], "start"),
              OndrelApiConversationCalls::engagementDateText(*DateTime::utc(2023, 11, 1)));
}

} // namespace
