#include "data/contacts/contact_repository_fixture.h"

#include <gtest/gtest.h>

namespace ondrel::contact_store_testing {
namespace {

using namespace std::chrono_literals;

constexpr qint64 kServiceTimeMs = 1'714'557'600'000; // 2024-05-01T10:00:00Z
const QString kServiceTime = QStringLiteral("2024-05-01T10:00:00.000Z");

class ContactSync : public ContactRepositoryTest
{
protected:
    // Stored contacts whose update time is older than the service's.
    void storeOutdated(const QStringList& ids)
    {
        QList<Contact> contacts;
        for (const QString& id : ids) {
            contacts.append(contactOf(id));
        }
        upsertAll(contacts);
    }
    Json wireList(const QStringList& ids)
    {
        Json list = Json::array();
        for (const QString& id : ids) {
            list.push_back(wireContact(id, kServiceTime, QStringLiteral("New")));
        }
        return list;
    }
};

TEST_F(ContactSync, WithoutACursorItPrimesTheFirstFiftyAndSetsTheCursorFromTheWholeIndex)
{
    struct Case
    {
        const char* name;
        std::optional<qint64> cursor;
    };
    for (const Case& c : {Case{"no time", std::nullopt}, Case{"zero", qint64(0)}}) {
        SCOPED_TRACE(c.name);
        call(QStringLiteral("POST"), QStringLiteral("/__control/reset"));
        run(repository->clear());
        setCursor(c.cursor);
        Json contacts = wireList(numbered(QStringLiteral("p"), 59));
        contacts.push_back(
            wireContact(QStringLiteral("p0059"), QStringLiteral("2024-06-01T00:00:00.000Z")));
        serve(contacts);

        EXPECT_FALSE(run(repository->checkForContactsUpdates()).has_value());
        const std::vector<QStringList> posts = contactPosts();
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0], numbered(QStringLiteral("p"), 50));
        EXPECT_EQ(run(store->length()).value(), 50);
        ASSERT_TRUE(cursor().has_value());
        EXPECT_EQ(
            cursor()->lastRequestTime,
            DateTime::tryParse(QStringLiteral("2024-06-01T00:00:00Z"))->millisecondsSinceEpoch());
        // Primed: a second prime asks nothing.
        EXPECT_FALSE(run(repository->refreshContacts(true, {})).has_value());
        EXPECT_EQ(requests("GET", "/v3/contact-ids").size(), 1u);
    }
}

TEST_F(ContactSync,
       ChangedStoredContactsAreFetchedInBatchesOfFiveHundredSinceTheCursorLessFiveSeconds)
{
    const QStringList ids = numbered(QStringLiteral("c"), 1201);
    storeOutdated(ids);
    Json served = wireList(ids);
    served.push_back(wireContact(QStringLiteral("stranger"), kServiceTime));
    serve(served);
    const qint64 cursorMs = kServiceTimeMs - 60'000;
    setCursor(cursorMs);

    EXPECT_FALSE(run(repository->checkForContactsUpdates()).has_value());

    const auto index = requests("GET", "/v3/contact-ids");
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(
        queryOf(index[0]).queryItemValue(QStringLiteral("last_updated_at"), QUrl::FullyDecoded),
        u"2024-05-01T09:58:55.000Z"_qs);
    const std::vector<QStringList> posts = contactPosts();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0], ids.mid(0, 500));
    EXPECT_EQ(posts[1], ids.mid(500, 500));
    EXPECT_EQ(posts[2], ids.mid(1000));
    EXPECT_TRUE(logged(u"Fetching batch 3 of 201 contacts"_qs));
    EXPECT_EQ(stored(ids.last())->firstName, u"New"_qs);
    EXPECT_FALSE(stored(QStringLiteral("stranger")).has_value());
    EXPECT_EQ(cursor()->lastRequestTime, kServiceTimeMs);

    // Nothing changed since: the same cursor, nothing fetched, the cursor not rewritten.
    EXPECT_FALSE(run(repository->checkForContactsUpdates()).has_value());
    EXPECT_EQ(contactPosts().size(), 3u);
    EXPECT_EQ(cursor()->lastRequestTime, kServiceTimeMs);
}

TEST_F(ContactSync, AFailingBatchKeepsTheEarlierBatchesAndTheCursor)
{
    const QStringList ids = numbered(QStringLiteral("c"), 600);
    storeOutdated(ids);
    serve(wireList(ids));
    setCursor(kServiceTimeMs - 60'000);
    script("POST", "/contacts", Json{{"status", 200}, {"body", wireList(ids.mid(0, 500))}});
    script("POST", "/contacts", Json{{"status", 500}});

    const VoidResult failed = run(repository->checkForContactsUpdates());
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->code, 500);
    EXPECT_EQ(stored(ids[499])->firstName, u"New"_qs);
    EXPECT_EQ(stored(ids[500])->firstName, u"Ann"_qs);
    EXPECT_EQ(cursor()->lastRequestTime, kServiceTimeMs - 60'000);
}

TEST_F(ContactSync, TheCleanUpRemovesUnlistedServiceContactsAndNeverPhoneContacts)
{
    Contact fields;
    fields.userId = QStringLiteral("phone");
    fields.isPhoneContact = true;
    upsertAll({contactOf(QStringLiteral("kept")), contactOf(QStringLiteral("gone")),
               Contact::make(fields, QStringLiteral("Gran"), std::nullopt, std::nullopt)});
    serveIds({QStringLiteral("kept")});

    run(repository->cleanUpContacts());
    auto ids = [this] { return idsOf(run(store->readAll())); };
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("kept"), QStringLiteral("phone")}));

    // A successful but empty index removes every stored service contact.
    script("GET", "/v3/contact-ids", Json{{"status", 200}, {"body", Json::array()}});
    run(repository->cleanUpContacts());
    EXPECT_EQ(ids(), QStringList{QStringLiteral("phone")});

    // A failed index removes nothing.
    upsertAll({contactOf(QStringLiteral("again"))});
    script("GET", "/v3/contact-ids", Json{{"status", 500}});
    run(repository->cleanUpContacts());
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("again"), QStringLiteral("phone")}));
}

TEST_F(ContactSync, OnlineStatesAreAskedInBatchesWithCooldownsAndWrittenOnlyWhenChanged)
{
    const QStringList ids = numbered(QStringLiteral("o"), 10);
    QList<Contact> contacts;
    Json seen = Json::array();
    for (const QString& id : ids) {
        contacts.append(contactOf(id));
        seen.push_back({{"id", id.toStdString()},
                        {"last_seen_at", "2024-05-01T10:00:00.000Z"},
                        {"timezone_offset_minutes", 60}});
    }
    upsertAll(contacts);
    serveIds(ids);
    call(QStringLiteral("POST"), QStringLiteral("/__control/last-seen"), Json{{"users", seen}});
    auto watched = collect(store->watchByIds(ids));
    const auto allSeen = [&] {
        if (watched->events.empty() || !watched->events.back()) {
            return false;
        }
        for (const Contact& contact : *watched->events.back()) {
            if (!contact.lastSeenAt) {
                return false;
            }
        }
        return true;
    };

    for (const Contact& contact : contacts) {
        repository->refreshOnlineStatus(contact);
        repository->refreshOnlineStatus(contact);
        advance(40ms);
    }
    EXPECT_TRUE(requests("GET", "/v3/users/last-seen").empty());
    advance(500ms);
    EXPECT_TRUE(until(allSeen));
    auto asked = requests("GET", "/v3/users/last-seen");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(queryOf(asked[0]).allQueryItemValues(QStringLiteral("user_ids")), ids);
    EXPECT_EQ(stored(ids[3])->timezoneOffsetMinutes, 60);
    const std::size_t emissions = watched->events.size();

    advance(10s);
    repository->refreshOnlineStatus(contacts[0]);
    advance(600ms);
    EXPECT_EQ(requests("GET", "/v3/users/last-seen").size(), 1u);

    // After the cooldown: asked again; the same answer writes nothing.
    clock.advance(291s);
    repository->refreshOnlineStatus(contacts[0]);
    advance(600ms);
    EXPECT_TRUE(until([this] { return requests("GET", "/v3/users/last-seen").size() == 2; }));
    advance(0ms);
    EXPECT_TRUE(logged(u"Updating online status for 10 contacts"_qs));
    EXPECT_EQ(logCount(u"Updating online status for"_qs), 1);
    EXPECT_EQ(watched->events.size(), emissions);

    // A failed batch cools down for 20 s only.
    script("GET", "/v3/users/last-seen", Json{{"status", 400}});
    clock.advance(301s);
    repository->refreshOnlineStatus(contacts[1]);
    advance(600ms);
    EXPECT_TRUE(until([this] { return requests("GET", "/v3/users/last-seen").size() == 3; }));
    advance(0ms);
    clock.advance(21s);
    repository->refreshOnlineStatus(contacts[1]);
    advance(600ms);
    EXPECT_TRUE(until([this] { return requests("GET", "/v3/users/last-seen").size() == 4; }));
}

TEST_F(ContactSync, ABatchAnsweredAfterClearWritesNothingAndSetsNoCooldown)
{
    const Contact contact = contactOf(QStringLiteral("o1"));
    upsertAll({contact});
    serveIds({contact.userId});
    call(QStringLiteral("POST"), QStringLiteral("/__control/last-seen"),
         Json{{"users",
               Json::array({{{"id", "o1"}, {"last_seen_at", "2024-05-01T10:00:00.000Z"}}})}});
    script("GET", "/v3/users/last-seen",
           Json{{"delayMs", 300},
                {"status", 200},
                {"body",
                 Json::array({{{"id", "o1"}, {"last_seen_at", "2024-05-01T10:00:00.000Z"}}})}});

    repository->refreshOnlineStatus(contact);
    clock.advance(500ms);
    EXPECT_TRUE(until([this] { return requests("GET", "/v3/users/last-seen").size() == 1; }));
    run(repository->clear());
    upsertAll({contact});
    EXPECT_TRUE(until([this] { return client->transport().transfersAwaitingAnswer() == 0; }));
    advance(0ms);
    settle();
    EXPECT_FALSE(stored(contact.userId)->lastSeenAt.has_value());

    repository->refreshOnlineStatus(contact);
    advance(500ms);
    EXPECT_TRUE(until([this] { return requests("GET", "/v3/users/last-seen").size() == 2; }));
}

} // namespace
} // namespace ondrel::contact_store_testing
