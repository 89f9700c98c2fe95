// The contact watches: all contacts, phone contacts, one contact and sets of contacts, on a real
// file.
#include "data/contacts/contact_store_fixture.h"

using namespace ondrel;
using namespace ondrel::contact_store_testing;

namespace {

using ContactWatchTest = ContactStoreTest;

TEST_F(ContactWatchTest, SetsOfTheSameIdsInAnyOrderShareOneEntryAndEmitInIdOrder)
{
    upsertAll({contactOf(QStringLiteral("a")), contactOf(QStringLiteral("b"))});
    EXPECT_EQ(LocalContactDataSourceImpl::idSetKey(
                  {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("a")}),
              QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"));
    auto first =
        collect(store->watchByIds({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("a")}));
    auto second = collect(store->watchByIds({QStringLiteral("a"), QStringLiteral("b")}));
    settle();
    EXPECT_EQ(store->byIdsWatchCount(), 1);
    for (const auto* events : {&first->events, &second->events}) {
        ASSERT_EQ(events->size(), 1u);
        EXPECT_EQ(idsOf(events->front()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }
    // A change outside the set makes the set be read again but emits nothing.
    upsertAll({contactOf(QStringLiteral("c"))});
    upsertAll({contactOf(QStringLiteral("c"), QStringLiteral("Cy"))});
    settle();
    EXPECT_EQ(first->events.size(), 1u);
    // A change inside it does.
    upsertAll({contactOf(QStringLiteral("a"), QStringLiteral("Al"))});
    settle();
    ASSERT_EQ(first->events.size(), 2u);
    EXPECT_EQ(first->events[1]->first().firstName, QStringLiteral("Al"));
    first->subscription.cancel();
    second->subscription.cancel();
    EXPECT_EQ(store->byIdsWatchCount(), 0);
}

TEST_F(ContactWatchTest, AnAbsentIdEmitsNoneThenTheContactOnceWritten)
{
    auto watched = collect(store->watchById(QStringLiteral("a")));
    settle();
    ASSERT_EQ(watched->events.size(), 1u);
    ASSERT_TRUE(watched->events[0].has_value());
    EXPECT_FALSE(watched->events[0]->has_value());
    upsertAll({contactOf(QStringLiteral("a"))});
    settle();
    ASSERT_EQ(watched->events.size(), 2u);
    EXPECT_EQ(watched->events[1]->value().userId, QStringLiteral("a"));
    // An unchanged write emits nothing; a second listener still gets the current contact.
    upsertAll({contactOf(QStringLiteral("a"))});
    auto late = collect(store->watchById(QStringLiteral("a")));
    settle();
    EXPECT_EQ(watched->events.size(), 2u);
    ASSERT_EQ(late->events.size(), 1u);
    EXPECT_EQ(late->events[0]->value().userId, QStringLiteral("a"));
    EXPECT_EQ(store->byIdWatchCount(), 1);
}

TEST_F(ContactWatchTest, EmptyIdsGiveOneAnswerAndCloseWithoutTheDatabase)
{
    ContactQueryProbe probe(db);
    auto one = collect(store->watchById(QString()));
    auto set = collect(store->watchByIds({QString(), QString()}));
    testkit::drainEvents();
    ASSERT_EQ(one->events.size(), 1u);
    EXPECT_FALSE(one->events[0]->has_value());
    EXPECT_EQ(one->done, 1);
    ASSERT_EQ(set->events.size(), 1u);
    EXPECT_TRUE(set->events[0]->isEmpty());
    EXPECT_EQ(set->done, 1);
    EXPECT_EQ(probe.selects(), 0);
    EXPECT_TRUE(logged(QStringLiteral("PT_watchByIds called with 0 ids - returning empty stream")));
}

TEST_F(ContactWatchTest, WatchAllReusesTheContactsOfUnchangedRows)
{
    Contact withIdentity = contactOf(QStringLiteral("a"));
    withIdentity.primaryIdentity =
        identityOf(ContactIdentityType::email, QStringLiteral("a@b.test"));
    Contact phone = contactOf(QStringLiteral("p"));
    phone.isPhoneContact = true;
    upsertAll({withIdentity, phone});
    auto all = collect(store->watchAll());
    auto phones = collect(store->watchAllPhoneContacts());
    settle();
    ASSERT_EQ(all->events.size(), 1u);
    EXPECT_EQ(idsOf(all->events[0]), (QStringList{QStringLiteral("a"), QStringLiteral("p")}));
    ASSERT_EQ(phones->events.size(), 1u);
    EXPECT_EQ(idsOf(phones->events[0]), QStringList{QStringLiteral("p")});

    upsertAll({contactOf(QStringLiteral("b"))});
    settle();
    ASSERT_EQ(all->events.size(), 2u);
    EXPECT_EQ(idsOf(all->events[1]),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("p")}));
    // Identities are equal only to themselves: the unchanged row kept its decoded contact.
    EXPECT_EQ(all->events[1]->at(0), all->events[0]->at(0));
    EXPECT_EQ(phones->events.size(), 1u);
    EXPECT_TRUE(
        logged(QStringLiteral("PT_LocalContactDataSourceImpl.watchAll includePhoneContacts=true")));
}

} // namespace
