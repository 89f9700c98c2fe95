#include "app/contacts/application/contact_use_case_fixture.h"

#include <gtest/gtest.h>

namespace ondrel::contact_use_case_testing {
namespace {

using conversation_answers_testing::channelAnswer;

TEST_F(ContactUseCaseTest, OneUserIsThePublicCardWhenSignedOutAndTheContactWhenSignedIn)
{
    serveContacts({QStringLiteral("u1")});
    GetContactUseCase out(contacts, signedOut());
    EXPECT_EQ(run(out.call(QString())), std::nullopt);
    EXPECT_TRUE(requests().empty());
    const std::optional<BaseUser> card = run(out.call(QStringLiteral("u1")));
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->firstName, u"Served"_qs);
    EXPECT_EQ(run(out.call(QStringLiteral("nobody"))), std::nullopt);
    EXPECT_EQ(requests("GET", "/public/contact/u1").size(), 1u);

    GetContactUseCase in(contacts, preferences.repository);
    EXPECT_EQ(run(in.call(QStringLiteral("u1")))->firstName, u"Served"_qs);
    EXPECT_TRUE(run(contactStore->readById(QStringLiteral("u1")))->has_value());
    EXPECT_EQ(run(in.call(QStringLiteral("nobody"))), std::nullopt);
}

TEST_F(ContactUseCaseTest, WatchingOneUserSignedOutGivesOneCardAndEnds)
{
    serveContacts({QStringLiteral("u1")});
    WatchContact watch(contacts, signedOut());
    auto seen = collect(watch.call(QStringLiteral("u1")));
    EXPECT_TRUE(testkit::waitUntil([&] { return !seen->events.empty(); }));
    testkit::drainEvents();
    ASSERT_EQ(seen->events.size(), 1u);
    EXPECT_EQ(seen->events.front()->firstName, u"Served"_qs);

    // Signed in: the stored contact, again only when it changes.
    store({person(QStringLiteral("u2"))});
    WatchContact signedIn(contacts, preferences.repository);
    auto followed = collect(signedIn.call(QStringLiteral("u2")));
    EXPECT_TRUE(testkit::waitUntil([&] { return !followed->events.empty(); }));
    store({person(QStringLiteral("u2"), {}, QStringLiteral("Bea"))});
    EXPECT_TRUE(testkit::waitUntil([&] { return followed->events.size() == 2; }));
    EXPECT_EQ(followed->events.back()->firstName, u"Bea"_qs);
}

TEST_F(ContactUseCaseTest, PlaceholdersStandInForUsersUntilTheyAreFetched)
{
    store({person(QStringLiteral("a"))});
    serveContacts({QStringLiteral("b")});
    WatchContactsByIds watch(contacts);
    auto seen = collect(watch.watchContactsByIdsWithPlaceholders(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_TRUE(testkit::waitUntil([&] {
        return !seen->events.empty() &&
               std::holds_alternative<BaseUser>(seen->events.back().value(QStringLiteral("b")));
    }));
    ASSERT_GE(seen->events.size(), 2u);
    const auto& first = seen->events.front();
    EXPECT_EQ(first.keys(), (QList<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(std::holds_alternative<BaseUser>(first.value(QStringLiteral("a"))));
    EXPECT_TRUE(std::holds_alternative<BaseUserToLoad>(first.value(QStringLiteral("b"))));
    EXPECT_EQ(std::get<BaseUserToLoad>(first.value(QStringLiteral("b"))).id, u"b"_qs);
    EXPECT_EQ(std::get<BaseUser>(seen->events.back().value(QStringLiteral("b"))).firstName,
              u"Served"_qs);
}

TEST_F(ContactUseCaseTest, SeveralUsersAreAskedOnceEachAndAFailedFetchGivesNothing)
{
    store({person(QStringLiteral("a"))});
    serveContacts({QStringLiteral("b")});
    GetContactsByIdsImpl byIds(contacts, preferences.repository);
    const auto both = run(byIds.call(
        {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(both.size(), 2);
    EXPECT_EQ(contactPosts(),
              (std::vector<QStringList>{{QStringLiteral("b"), QStringLiteral("c")}}));

    script("POST", "/contacts", {{"status", 503}});
    EXPECT_TRUE(run(byIds.call({QStringLiteral("a"), QStringLiteral("c")})).isEmpty());

    GetContactsByIdsImpl out(contacts, signedOut());
    EXPECT_EQ(run(out.call({QStringLiteral("a"), QStringLiteral("c")})).keys(),
              QList<QString>{QStringLiteral("a")});
    EXPECT_EQ(contactPosts().size(), 2u);
}

TEST_F(ContactUseCaseTest, OnlyMembersAdminsAndOwnersCountAsAContactsWorkspaces)
{
    const QList<Contact> people = {
        person(QStringLiteral("m"), {{QStringLiteral("w1"), QStringLiteral("member")},
                                     {QStringLiteral("w2"), QStringLiteral("guest")}}),
        person(QStringLiteral("o"), {{QStringLiteral("w1"), QStringLiteral("owner")},
                                     {QStringLiteral("w3"), QStringLiteral("admin")}}),
        person(QStringLiteral("g"), {{QStringLiteral("w1"), QStringLiteral("guest")}}),
        person(QStringLiteral("c"), {{QStringLiteral("w1"), QStringLiteral("creator")}}),
    };
    GetContactsWorkspaceIds workspaces;
    const auto byContact = run(workspaces.call(people));
    EXPECT_EQ(byContact.size(), 2);
    EXPECT_EQ(byContact.value(QStringLiteral("m")), QStringList{QStringLiteral("w1")});
    EXPECT_EQ(byContact.value(QStringLiteral("o")),
              (QStringList{QStringLiteral("w1"), QStringLiteral("w3")}));
}

TEST_F(ContactUseCaseTest, RecentInvitesKeepTheNewestEntriesOfTheWorkspace)
{
    QList<Contact> people;
    QList<RecentItem> items;
    for (int i = 0; i < 12; ++i) {
        const QString id = QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0'));
        people.append(person(id, {{QStringLiteral("w1"), QStringLiteral("member")}}));
        items.append(recentContact(id, 1000 + i));
    }
    store(people);
    storeFromService({channelAnswer(QStringLiteral("elsewhere"), {{"workspace_guid", "w2"}})});
    items.append(recentConversation(QStringLiteral("elsewhere"), 5000));
    recents(items);

    GetRecentInvitesByWorkspace recent(invitesDeps);
    struct Case
    {
        std::optional<int> limit;
        int first;
        int count;
    };
    for (const Case& c : {Case{std::nullopt, 11, 10}, Case{5, 11, 5}}) {
        const ContactPickerResult result =
            run(recent.call(workspace(QStringLiteral("w1")), c.limit));
        ASSERT_EQ(result.contacts.size(), c.count);
        // Newest first; the other workspace's conversation is left out.
        EXPECT_EQ(result.contacts.keys().front(), QStringLiteral("p%1").arg(c.first));
        EXPECT_EQ(result.contacts.keys().back(),
                  QStringLiteral("p%1").arg(c.first - c.count + 1, 2, 10, QLatin1Char('0')));
        EXPECT_TRUE(result.outOfWorkspaceContacts.isEmpty());
        EXPECT_EQ(result.contactWorkspaces.size(), 12);
        EXPECT_FALSE(result.error.has_value());
    }
}

TEST_F(ContactUseCaseTest, RecentPeopleAreSortedByWhereTheyBelong)
{
    store({person(QStringLiteral("member"), {{QStringLiteral("w1"), QStringLiteral("member")}}),
           person(QStringLiteral("guest"), {{QStringLiteral("w1"), QStringLiteral("guest")}}),
           person(QStringLiteral("outsider"), {{QStringLiteral("w2"), QStringLiteral("member")}}),
           person(QStringLiteral("me"))});
    recents({recentContact(QStringLiteral("member"), 4), recentContact(QStringLiteral("guest"), 3),
             recentContact(QStringLiteral("outsider"), 2), recentContact(QStringLiteral("me"), 1)});
    GetRecentInvitesByWorkspace recent(invitesDeps);

    const ContactPickerResult named = run(recent.call(workspace(QStringLiteral("w1"))));
    EXPECT_EQ(named.contacts.keys(),
              (QList<QString>{QStringLiteral("member"), QStringLiteral("guest")}));
    EXPECT_EQ(named.outOfWorkspaceContacts.keys(), QList<QString>{QStringLiteral("outsider")});
    EXPECT_EQ(named.isGuestMap.value(QStringLiteral("guest")), true);
    EXPECT_EQ(named.isGuestMap.value(QStringLiteral("member"), true), false);
    // The signed-in user counts as a member.
    EXPECT_TRUE(named.isGuestMap.contains(QStringLiteral("me")));
    EXPECT_FALSE(named.outOfWorkspaceContacts.contains(QStringLiteral("me")));

    const ContactPickerResult personal = run(recent.call(workspace(QStringLiteral("personal"))));
    EXPECT_EQ(personal.contacts.keys(),
              (QList<QString>{QStringLiteral("member"), QStringLiteral("guest"),
                              QStringLiteral("outsider"), QStringLiteral("me")}));
    EXPECT_TRUE(personal.outOfWorkspaceContacts.isEmpty());
    EXPECT_TRUE(personal.isGuestMap.isEmpty());
}

TEST_F(ContactUseCaseTest, TheWatchedRecentsShowAFetchedPersonLaterAndNeverFetchAConversation)
{
    store({person(QStringLiteral("stored"), {{QStringLiteral("w1"), QStringLiteral("member")}})});
    serveContacts({QStringLiteral("fetched")});
    storeFromService({channelAnswer(QStringLiteral("kept"))});
    recents({recentContact(QStringLiteral("stored"), 3),
             recentContact(QStringLiteral("fetched"), 4),
             recentConversation(QStringLiteral("kept"), 2),
             recentConversation(QStringLiteral("unstored"), 5)});
    const std::size_t conversationReads = requests().size();

    WatchRecentInvitesByWorkspace watch(invitesDeps);
    auto seen = collect(watch.call(workspace(QStringLiteral("w1"))));
    EXPECT_TRUE(testkit::waitUntil([&] {
        return !seen->events.empty() &&
               seen->events.back().contacts.contains(QStringLiteral("fetched"));
    }));
    ASSERT_GE(seen->events.size(), 2u);
    EXPECT_EQ(seen->events.front().contacts.keys(),
              (QList<QString>{QStringLiteral("stored"), QStringLiteral("kept")}));
    EXPECT_EQ(seen->events.back().contacts.keys(),
              (QList<QString>{QStringLiteral("fetched"), QStringLiteral("stored"),
                              QStringLiteral("kept")}));
    // Only the missing person was asked for.
    const auto asked = requests();
    ASSERT_EQ(asked.size(), conversationReads + 1);
    EXPECT_EQ(asked.back().value("path", std::string()), "/contacts");
}

} // namespace
} // namespace ondrel::contact_use_case_testing
