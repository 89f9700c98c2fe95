#include "data/contacts/contact_repository_fixture.h"
#include "domain/conversations/search_filter.h"
#include "domain/users/profile_settings.h"

#include <gtest/gtest.h>

namespace ondrel::contact_store_testing {
namespace {

using namespace std::chrono_literals;

class ContactRepositoryStandIn : public ContactRepositoryTest
{
protected:
    Contact phoneContact(const QString& id)
    {
        Contact fields;
        fields.userId = id;
        fields.isPhoneContact = true;
        fields.phoneContactCustomName = QStringLiteral("Grandma");
        fields.optionalIdentities = {
            identityOf(ContactIdentityType::phone, QStringLiteral("+15550100"))};
        return Contact::make(fields, QStringLiteral("Gran"), std::nullopt, std::nullopt);
    }
    QStringList storedIds()
    {
        auto all = run(store->readAll());
        return idsOf(all);
    }
    // Waits until the managed queue has run the retry's first fetch.
    void untilPosts(std::size_t count)
    {
        EXPECT_TRUE(until([this, count] { return contactPosts().size() >= count; }));
        advance(0ms);
    }
};

TEST_F(ContactRepositoryStandIn, StoredContactsAnswerWithoutTheServiceAndMissingOnesAreFetchedOnce)
{
    upsertAll({contactOf(QStringLiteral("a")), contactOf(QStringLiteral("b"))});
    EXPECT_EQ(run(repository->getById(QString())).value(), std::nullopt);
    EXPECT_EQ(idsOf(run(repository->getByIds({QStringLiteral("b"), QStringLiteral("a")}))),
              (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_TRUE(contactPosts().empty());

    serveIds({QStringLiteral("c")});
    Result<QList<Contact>> some = run(repository->getByIds(
        {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("x")}));
    EXPECT_EQ(idsOf(some), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    ASSERT_EQ(contactPosts(),
              (std::vector<QStringList>{{QStringLiteral("c"), QStringLiteral("x")}}));
    EXPECT_TRUE(stored(QStringLiteral("c")).has_value());

    // Without waiting: the stored ones at once, the missing one stored in the background.
    serveIds({QStringLiteral("d")});
    auto map =
        run(repository->getContactsMapByIds({QStringLiteral("a"), QStringLiteral("d")}, false));
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->keys(), QList<QString>{QStringLiteral("a")});
    EXPECT_TRUE(until([this] { return contactPosts().size() == 2; }));
    advance(0ms);
    EXPECT_TRUE(until([this] { return run(store->readById(QStringLiteral("d")))->has_value(); }));
}

TEST_F(ContactRepositoryStandIn, APassingFailureEntersTheRetrySetAndOneManagedRequest)
{
    script("POST", "/contacts", Json{{"status", 503}}, 2);
    Result<std::optional<Contact>> first = run(repository->getById(QStringLiteral("a")));
    ASSERT_FALSE(first.has_value());
    EXPECT_EQ(first.error().code, 503);
    // The queue ran the retry at once; it failed too and waits for its back-off.
    untilPosts(2);
    EXPECT_EQ(repository->failedContactIds(), QStringList{QStringLiteral("a")});
    ASSERT_EQ(queue.requestSnapshots().size(), 1u);
    EXPECT_EQ(queue.requestSnapshots().front().type, RequestType::getContactById);

    script("POST", "/contacts", Json{{"status", 503}});
    EXPECT_FALSE(run(repository->getByIds({QStringLiteral("b")})).has_value());
    EXPECT_EQ(repository->failedContactIds(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(queue.requestSnapshots().size(), 1u);

    // The retry's answer lacks "b": both leave the set all the same.
    serveIds({QStringLiteral("a")});
    advance(1s);
    EXPECT_TRUE(until([this] { return repository->failedContactIds().isEmpty(); }));
    EXPECT_EQ(contactPosts().back(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(stored(QStringLiteral("a")).has_value());
    EXPECT_TRUE(until([this] { return queue.requestSnapshots().empty(); }));
}

TEST_F(ContactRepositoryStandIn, FailuresThatWillNotPassAreNotRetried)
{
    struct Case
    {
        const char* name;
        Json answer;
        int times;
        int code;
    };
    const std::vector<Case> cases = {
        {"refused", Json{{"status", 404}}, 1, 404},
        {"no answer", Json{{"drop", true}}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script("POST", "/contacts", c.answer, c.times);
        Result<std::optional<Contact>> answer = run(repository->getById(QStringLiteral("z")));
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().code, c.code);
        EXPECT_TRUE(repository->failedContactIds().isEmpty());
        EXPECT_TRUE(queue.requestSnapshots().empty());
    }
}

TEST_F(ContactRepositoryStandIn, WatchingAnAbsentContactFetchesItOnceAndEmitsItWhenStored)
{
    serveIds({QStringLiteral("w")});
    script("POST", "/contacts",
           Json{{"delayMs", 200},
                {"status", 200},
                {"body", Json::array({wireContact(QStringLiteral("w"),
                                                  QStringLiteral("2024-05-01T10:00:00.000Z"))})}});
    auto first = collect(repository->watchById(QStringLiteral("w")));
    auto second = collect(repository->watchById(QStringLiteral("w")));
    EXPECT_TRUE(until([&] {
        return !first->events.empty() && first->events.back().has_value() &&
               first->events.back()->has_value();
    }));
    ASSERT_FALSE(first->events.empty());
    EXPECT_FALSE(first->events.front().value().has_value());
    EXPECT_EQ(first->events.back().value()->userId, u"w"_qs);
    EXPECT_EQ(contactPosts().size(), 1u);
    EXPECT_TRUE(
        until([&] { return !second->events.empty() && second->events.back()->has_value(); }));
    EXPECT_EQ(contactPosts().size(), 1u);
}

TEST_F(ContactRepositoryStandIn, AServerContactMergesIntoAStoredPhoneContact)
{
    Contact phone = phoneContact(QStringLiteral("p"));
    phone.lastUpdatedAt = DateTime::fromMillisecondsSinceEpoch(1'600'000'000'000);
    upsertAll({phone});
    const Contact before = stored(QStringLiteral("p")).value();
    Contact fields;
    fields.userId = QStringLiteral("p");
    fields.workspaceIds = {QStringLiteral("w9")};
    Contact server = Contact::make(fields, QStringLiteral("Greta"), std::nullopt, std::nullopt);
    ASSERT_FALSE(run(repository->saveContact(server, true)).has_value());

    const std::optional<Contact> merged = stored(QStringLiteral("p"));
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(merged->firstName, u"Greta"_qs);
    EXPECT_EQ(merged->lastName, QString());
    EXPECT_EQ(merged->imageUrl, ProfileSettings::current()->defaultAvatarUrl());
    EXPECT_EQ(merged->workspaceIds, QStringList{QStringLiteral("w9")});
    ASSERT_EQ(merged->optionalIdentities.size(), 1);
    EXPECT_EQ(merged->optionalIdentities.front().value, u"+15550100"_qs);
    EXPECT_EQ(merged->phoneContactCustomName, before.phoneContactCustomName);
    EXPECT_TRUE(merged->isPhoneContact);
    EXPECT_EQ(merged->lastUpdatedAt, before.lastUpdatedAt);

    // From the address book: written as given.
    ASSERT_FALSE(run(repository->saveContacts({phone}, true)).has_value());
    EXPECT_EQ(stored(QStringLiteral("p"))->firstName, u"Gran"_qs);
}

TEST_F(ContactRepositoryStandIn, SearchResultsComeBestScoreFirstAndTiesByName)
{
    upsertAll({contactOf(QStringLiteral("1"), QStringLiteral("zed"), QStringLiteral("Ann")),
               contactOf(QStringLiteral("2"), QStringLiteral("Ann"), QStringLiteral("Zed")),
               contactOf(QStringLiteral("3"), QStringLiteral("bob"), QStringLiteral("Ann"))});
    const auto names = [](const Result<QList<Contact>>& found) {
        QStringList out;
        for (const Contact& contact : found.value()) {
            out.append(contact.fullName());
        }
        return out;
    };
    // No term: the store's order stays.
    const QList<Contact> all = run(store->readAll()).value();
    EXPECT_EQ(names(ContactRepositoryImpl::sortBySearchScore(all, SearchFilter{})),
              (QStringList{u"zed Ann"_qs, u"Ann Zed"_qs, u"bob Ann"_qs}));
    SearchFilter spaces;
    spaces.searchTerm = QStringLiteral("   ");
    EXPECT_EQ(
        ContactRepositoryImpl::sortBySearchScore(run(store->readAll()).value(), spaces).size(), 3);
    EXPECT_EQ(
        names(ContactRepositoryImpl::sortBySearchScore(run(store->readAll()).value(), spaces)),
        (QStringList{u"Ann Zed"_qs, u"bob Ann"_qs, u"zed Ann"_qs}));
    SearchFilter ann;
    ann.searchTerm = QStringLiteral("ann");
    const QStringList found = names(run(repository->searchContacts(ann)));
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found.front(), u"Ann Zed"_qs);
    EXPECT_EQ(found.mid(1), (QStringList{u"bob Ann"_qs, u"zed Ann"_qs}));
}

TEST_F(ContactRepositoryStandIn, AfterSignOutNothingOfThePreviousAccountIsFetchedOrStored)
{
    // Account A: a stored contact, an id waiting for the retry, and a fetch still on its way.
    serveIds({QStringLiteral("a1"), QStringLiteral("late")});
    ASSERT_TRUE(run(repository->getById(QStringLiteral("a1"))).has_value());
    script("POST", "/contacts", Json{{"status", 503}}, 2);
    EXPECT_FALSE(run(repository->getById(QStringLiteral("a2"))).has_value());
    untilPosts(3);
    ASSERT_EQ(repository->failedContactIds(), QStringList{QStringLiteral("a2")});
    script("POST", "/contacts",
           Json{{"delayMs", 300},
                {"status", 200},
                {"body", Json::array({wireContact(QStringLiteral("late"),
                                                  QStringLiteral("2024-05-01T10:00:00.000Z"))})}});
    auto late = repository->getById(QStringLiteral("late"));
    EXPECT_TRUE(until([this] { return contactPosts().size() == 4; }));
    run(repository->clear());
    EXPECT_TRUE(repository->failedContactIds().isEmpty());

    // Account B.
    serveIds({QStringLiteral("b1")});
    ASSERT_TRUE(run(repository->getById(QStringLiteral("b1"))).has_value());
    EXPECT_EQ(run(std::move(late)).value(), std::nullopt);
    advance(2s);
    advance(40s);
    const std::vector<QStringList> posts = contactPosts();
    for (std::size_t i = 4; i < posts.size(); ++i) {
        EXPECT_FALSE(posts[i].contains(QStringLiteral("a2"))) << i;
    }
    EXPECT_EQ(storedIds(), QStringList{QStringLiteral("b1")});
    EXPECT_TRUE(queue.requestSnapshots().empty());
}

} // namespace
} // namespace ondrel::contact_store_testing
