#include "data/contacts/contact_repository_fixture.h"

#include <gtest/gtest.h>

namespace ondrel::contact_store_testing {
namespace {

class RemoteContactSource : public ContactRepositoryTest
{
};

TEST_F(RemoteContactSource, SendsIdsOfOneTurnTogetherInPostsOfFiveHundred)
{
    const QStringList ids = numbered(QStringLiteral("u"), 1000);
    serveIds(ids);
    auto first = remote->fetchByIds(ids);
    // A second caller in the same turn, overlapping the first and adding two ids.
    auto second =
        remote->fetchByIds({ids[0], ids[999], QStringLiteral("extra1"), QStringLiteral("extra2")});
    Result<QList<Contact>> all = run(std::move(first));
    Result<QList<Contact>> some = run(std::move(second));

    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 1000);
    EXPECT_EQ(all->first().userId, ids.first());
    // The service knows neither extra id: the answer simply lacks them.
    ASSERT_TRUE(some.has_value());
    EXPECT_EQ(idsOf(*some), (QStringList{ids[0], ids[999]}));
    const std::vector<QStringList> posts = contactPosts();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0], ids.mid(0, 500));
    EXPECT_EQ(posts[1], ids.mid(500, 500));
    EXPECT_EQ(posts[2], (QStringList{QStringLiteral("extra1"), QStringLiteral("extra2")}));
}

TEST_F(RemoteContactSource, FailsEveryIdOfAFailedGroup)
{
    struct Case
    {
        const char* name;
        Json answer;
        int code;
        // Qt sends a request again once when a kept-alive connection closes under it.
        int times;
    };
    const std::vector<Case> cases = {
        {"server error", Json{{"status", 500}, {"body", {{"error", "down"}}}}, 500, 1},
        {"connection dropped", Json{{"drop", true}}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList ids = numbered(QStringLiteral("f"), 3);
        serveIds(ids);
        script("POST", "/contacts", c.answer, c.times);
        Result<QList<Contact>> answer = run(remote->fetchByIds(ids));
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().code, c.code);
        EXPECT_EQ(answer.error().type, OndrelErrorType::apiError);
        EXPECT_EQ(answer.error().message, u"Api error."_qs);
    }
}

TEST_F(RemoteContactSource, AsksForTheIndexSinceTheTimeInUtc)
{
    serve(Json::array(
        {wireContact(QStringLiteral("old"), QStringLiteral("2024-05-01T10:15:00.000Z")),
         wireContact(QStringLiteral("new"), QStringLiteral("2024-05-01T10:16:00.000Z"))}));
    const auto since = DateTime::tryParse(QStringLiteral("2024-05-01T12:15:30+02:00"));
    ASSERT_TRUE(since.has_value());
    Result<QList<ContactIndexInfo>> changed = run(remote->getContactIds(since));
    Result<QList<ContactIndexInfo>> whole = run(remote->getContactIds(std::nullopt));

    ASSERT_TRUE(changed.has_value());
    ASSERT_EQ(changed->size(), 1);
    EXPECT_EQ(changed->first().userId, u"new"_qs);
    EXPECT_FALSE(changed->first().isPhoneContact);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->size(), 2);
    const auto asked = requests("GET", "/v3/contact-ids");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(
        queryOf(asked[0]).queryItemValue(QStringLiteral("last_updated_at"), QUrl::FullyDecoded),
        u"2024-05-01T10:15:30.000Z"_qs);
    EXPECT_FALSE(queryOf(asked[1]).hasQueryItem(QStringLiteral("last_updated_at")));
}

TEST_F(RemoteContactSource, AnswersCardsProfilesAndLastSeenTimes)
{
    serveIds({QStringLiteral("known")});
    call(QStringLiteral("POST"), QStringLiteral("/__control/last-seen"),
         Json{{"users", Json::array({{{"id", "known"},
                                      {"last_seen_at", "2024-05-01T10:00:00.000Z"},
                                      {"timezone_offset_minutes", 120}}})}});

    Result<PublicContactInfo> card = run(remote->getPublicContactInfo(QStringLiteral("known")));
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->firstName, u"Ann"_qs);
    Result<PublicContactInfo> refused = run(remote->getPublicContactInfo(QStringLiteral("nobody")));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().code, 0);

    EXPECT_TRUE(run(remote->getContactProfile(QStringLiteral("known"))).has_value());
    Result<ContactProfile> missing = run(remote->getContactProfile(QStringLiteral("nobody")));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().code, 404);

    // A user without a time is left out.
    serveIds({QStringLiteral("quiet")});
    auto seen =
        run(userProfiles->getUsersLastSeen({QStringLiteral("known"), QStringLiteral("quiet")}));
    ASSERT_TRUE(seen.has_value());
    ASSERT_EQ(seen->size(), 1);
    EXPECT_EQ(seen->value(QStringLiteral("known")).timezoneOffsetMinutes, 120);
    EXPECT_EQ(seen->value(QStringLiteral("known")).lastSeenAt.millisecondsSinceEpoch(),
              DateTime::tryParse(QStringLiteral("2024-05-01T10:00:00Z"))->millisecondsSinceEpoch());
    const auto asked = requests("GET", "/v3/users/last-seen");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(queryOf(asked[0]).allQueryItemValues(QStringLiteral("user_ids")),
              (QStringList{QStringLiteral("known"), QStringLiteral("quiet")}));
}

} // namespace
} // namespace ondrel::contact_store_testing
