// The local contact store on a real file: ordered reads, the cache and its fill guard, writes
// that skip unchanged rows, removal, the reaction to other writers, clear and the legacy store.
#include "data/contacts/contact_store_fixture.h"

using namespace ondrel;
using namespace ondrel::contact_store_testing;

namespace {

using LocalContactStoreTest = ContactStoreTest;

TEST_F(LocalContactStoreTest, ReadByIdsFollowsTheGivenOrderWithRepeatsAndLeavesOutMissingIds)
{
    upsertAll({contactOf(QStringLiteral("a")), contactOf(QStringLiteral("b"))});
    store->clearPeekCache();
    const QStringList asked{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b"),
                            QStringLiteral("x")};
    EXPECT_EQ(idsOf(run(store->readByIds(asked))),
              (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")}));
    // Answered from the cache the second time, in the same order.
    ContactQueryProbe probe(db);
    EXPECT_EQ(idsOf(run(store->readByIds({QStringLiteral("b"), QStringLiteral("a")}))),
              (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(probe.selects(), 0);
}

TEST_F(LocalContactStoreTest, ReadsOfManyIdsGoInSlicesOf500BoundValuesAndComeBackInIdOrder)
{
    QList<Contact> contacts;
    QStringList ids;
    for (int i = 0; i < 1201; ++i) {
        const QString id = QStringLiteral("u%1").arg(1200 - i, 4, 10, QLatin1Char('0'));
        contacts.append(contactOf(id));
        ids.append(id);
    }
    upsertAll(contacts);
    store->clearPeekCache();
    ContactQueryProbe probe(db);
    auto read = run(store->getExistingIds(ids));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), 1201);
    EXPECT_EQ(probe.selects(), 3);
    EXPECT_LE(probe.mostBound(), LocalContactDataSourceImpl::kMaxBoundValues);

    ContactQueryProbe second(db);
    auto rows = run(store->readNotNotifiedContacts(ids));
    EXPECT_EQ(second.selects(), 3);
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(rows->isEmpty()); // none of them has an identity
    auto all = run(store->readByIds(ids));
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 1201);
    EXPECT_EQ(all->first().userId, QStringLiteral("u1200"));
    EXPECT_EQ(second.mostBound(), LocalContactDataSourceImpl::kMaxBoundValues);
    // The cache keeps the 300 most recent.
    EXPECT_EQ(store->getPeekCacheSize(), LocalContactDataSourceImpl::kCacheCapacity);
}

TEST_F(LocalContactStoreTest, TheCacheEvictsTheLeastRecentlyTouchedContact)
{
    QList<Contact> contacts;
    for (int i = 0; i < 300; ++i) {
        contacts.append(contactOf(QStringLiteral("c%1").arg(i, 3, 10, QLatin1Char('0'))));
    }
    upsertAll(contacts);
    ASSERT_EQ(store->getPeekCacheSize(), 300);
    // Touching the oldest ones by peek, readById and readByIds protects them.
    EXPECT_TRUE(store->peek(QStringLiteral("c000")).has_value());
    ASSERT_TRUE(run(store->readById(QStringLiteral("c001"))).has_value());
    ASSERT_TRUE(run(store->readByIds({QStringLiteral("c002")})).has_value());
    upsertAll({contactOf(QStringLiteral("z"))});
    EXPECT_EQ(store->getPeekCacheSize(), 300);
    EXPECT_FALSE(store->peek(QStringLiteral("c003")).has_value());
    for (const char* kept : {"c000", "c001", "c002", "c004", "z"}) {
        EXPECT_TRUE(store->peek(QString::fromLatin1(kept)).has_value()) << kept;
    }
    // A read of a row that is not cached fills it in and evicts the least recent one.
    ASSERT_TRUE(run(store->readById(QStringLiteral("c003"))).has_value());
    EXPECT_FALSE(store->peek(QStringLiteral("c005")).has_value());
    EXPECT_TRUE(store->peek(QStringLiteral("c003")).has_value());
    EXPECT_FALSE(store->peek(QString()).has_value());
}

TEST_F(LocalContactStoreTest, UnchangedContactsAreNotWrittenAndTheWriteSaysSo)
{
    const QList<Contact> three{contactOf(QStringLiteral("a")), contactOf(QStringLiteral("b")),
                               contactOf(QStringLiteral("c"))};
    upsertAll(three);
    const qint64 changesBefore = scalar(QStringLiteral("SELECT total_changes()"));
    auto updates = collect(db->tableUpdates({contacts_db::contactsTable()}, false));
    upsertAll(three);
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT total_changes()")), changesBefore);
    EXPECT_TRUE(updates->events.empty());
    EXPECT_TRUE(logged(QStringLiteral("Contacts write: 3 of 3 already current")));

    // One changed contact is written, announced as an insert, and replaces the cached one.
    upsertAll({three[0], contactOf(QStringLiteral("b"), QStringLiteral("Bo"))});
    settle();
    ASSERT_EQ(updates->events.size(), 1u);
    EXPECT_EQ(updates->events[0],
              (sqlite::TableUpdates{{contacts_db::contactsTable(), sqlite::UpdateKind::Insert}}));
    EXPECT_TRUE(logged(QStringLiteral("Contacts write: 1 of 2 already current")));
    EXPECT_EQ(store->peek(QStringLiteral("b"))->firstName, QStringLiteral("Bo"));
    EXPECT_EQ(store->getPeekCacheSize(), 3);
}

TEST_F(LocalContactStoreTest, EmptyIdsAreDroppedByBulkUpsertButUpsertWritesThem)
{
    upsertAll({contactOf(QString())});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contacts")), 0);
    ASSERT_FALSE(run(store->upsert(contactOf(QString()))).has_value());
    ASSERT_FALSE(run(store->upsert(contactOf(QString(), QStringLiteral("Bo")))).has_value());
    // Contacts without an id share one row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contacts WHERE user_id = ''")), 1);
    EXPECT_EQ(idsOf(run(store->readByIds({QString()}))), QStringList{QString()});
    EXPECT_FALSE(run(store->readById(QString()))->has_value());
}

TEST_F(LocalContactStoreTest, ANullLastSeenWrittenOverAValueClearsIt)
{
    Contact seen = contactOf(QStringLiteral("a"));
    seen.lastSeenAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'123'000);
    seen.timezoneOffsetMinutes = 120;
    upsertAll({seen});
    EXPECT_EQ(scalar(QStringLiteral("SELECT last_seen_at_ms FROM contacts")), 1'700'000'123'000);
    upsertAll({contactOf(QStringLiteral("a"))});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contacts WHERE last_seen_at_ms IS NULL "
                                    "AND timezone_offset_minutes IS NULL")),
              1);
    store->clearPeekCache();
    auto read = run(store->readById(QStringLiteral("a")));
    ASSERT_TRUE(read && *read);
    EXPECT_FALSE((*read)->lastSeenAt.has_value());
}

TEST_F(LocalContactStoreTest, AForeignDeletePrunesExactlyThoseIdsAndAForeignUpdateEmptiesTheCache)
{
    upsertAll({contactOf(QStringLiteral("a")), contactOf(QStringLiteral("b")),
               contactOf(QStringLiteral("c"))});
    ASSERT_EQ(store->getPeekCacheSize(), 3);
    ASSERT_TRUE(
        run(db->execute(QStringLiteral("DELETE FROM contacts WHERE user_id = 'b'"), {},
                        sqlite::writesTo(contacts_db::contactsTable(), sqlite::UpdateKind::Delete)))
            .has_value());
    settle();
    EXPECT_EQ(store->getPeekCacheSize(), 2);
    EXPECT_FALSE(store->peek(QStringLiteral("b")).has_value());
    EXPECT_TRUE(store->peek(QStringLiteral("a")).has_value());

    ASSERT_TRUE(
        run(db->execute(QStringLiteral("UPDATE contacts SET first_name = 'Al' WHERE "
                                       "user_id = 'a'"),
                        {},
                        sqlite::writesTo(contacts_db::contactsTable(), sqlite::UpdateKind::Update)))
            .has_value());
    settle();
    EXPECT_EQ(store->getPeekCacheSize(), 0);
    EXPECT_EQ(run(store->readById(QStringLiteral("a")))->value().firstName, QStringLiteral("Al"));
}

TEST_F(LocalContactStoreTest, AContactRemovedWhileItsReadIsInFlightIsNotCachedAgain)
{
    upsertAll({contactOf(QStringLiteral("a")), contactOf(QStringLiteral("b"))});
    store->clearPeekCache();
    std::optional<Result<QList<Contact>>> read;
    {
        sqlite::testing::WorkerGate gate(db);
        testkit::drainEvents();
        // The read is queued behind the held worker; the removal behind the read.
        auto reading = [](std::shared_ptr<LocalContactDataSourceImpl> s,
                          std::optional<Result<QList<Contact>>>* out) -> QCoro::Task<void> {
            const QStringList ids{QStringLiteral("a"), QStringLiteral("b")};
            *out = co_await s->readByIds(ids);
        }(store, &read);
        auto removing = store->bulkRemove({QStringLiteral("a")});
        gate.release();
        run(std::move(reading));
        EXPECT_FALSE(run(std::move(removing)).has_value());
    }
    settle();
    ASSERT_TRUE(read && *read);
    EXPECT_EQ(idsOf(*read), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(store->peek(QStringLiteral("a")).has_value());
    EXPECT_TRUE(store->peek(QStringLiteral("b")).has_value());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contacts")), 1);
}

TEST_F(LocalContactStoreTest, NotNotifiedContactsAreTheGivenOnesWithAnIdentity)
{
    Contact primary = contactOf(QStringLiteral("a"));
    primary.primaryIdentity = identityOf(ContactIdentityType::phone, QStringLiteral("+1555"));
    Contact optional = contactOf(QStringLiteral("b"));
    optional.optionalIdentities = {
        identityOf(ContactIdentityType::email, QStringLiteral("b@x.test"))};
    Contact other = contactOf(QStringLiteral("d"));
    other.primaryIdentity = identityOf(ContactIdentityType::email, QStringLiteral("d@x.test"));
    upsertAll({primary, optional, contactOf(QStringLiteral("c")), other});
    EXPECT_EQ(idsOf(run(store->readNotNotifiedContacts(
                  {QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}))),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(idsOf(run(store->readNotNotifiedContacts({}))).isEmpty());
}

TEST_F(LocalContactStoreTest, IndexInfoLeavesOutPhoneContactsUnlessAsked)
{
    Contact phone = contactOf(QStringLiteral("p1"));
    phone.isPhoneContact = true;
    phone.hasOndrelAccount = false;
    phone.lastUpdatedAt.reset();
    upsertAll({contactOf(QStringLiteral("a")), phone});
    auto services = run(store->readAllIndexInfo());
    ASSERT_TRUE(services.has_value());
    ASSERT_EQ(services->size(), 1);
    EXPECT_EQ(
        services->first(),
        (ContactIndexInfo{.userId = QStringLiteral("a"),
                          .lastUpdatedAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000),
                          .isPhoneContact = false}));
    auto all = run(store->readAllIndexInfo(true));
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 2);
    EXPECT_EQ(all->at(1), (ContactIndexInfo{.userId = QStringLiteral("p1"),
                                            .lastUpdatedAt = std::nullopt,
                                            .isPhoneContact = true}));
    EXPECT_EQ(run(store->length()).value_or(-1), 2);
    EXPECT_GT(run(store->getLocalDatabaseSize()).value_or(0), 100);
}

TEST_F(LocalContactStoreTest, ClearKeepsTheCursorsAndDropsTheLegacyStore)
{
    const QString legacyPath = folder.path() + QStringLiteral("/legacy.db");
    auto legacy = run(docstore::DocumentDatabase::open(legacyPath));
    ASSERT_TRUE(legacy.has_value());
    ASSERT_FALSE(run(legacy->put(LegacyContactsStoreCleanup::storeName(), QStringLiteral("u1"),
                                 json::Json::object()))
                     .has_value());
    ASSERT_FALSE(run(legacy->put(LegacyContactsStoreCleanup::mainStoreName(),
                                 LegacyContactsStoreCleanup::refreshTimeKey(), json::Json(5)))
                     .has_value());
    ASSERT_FALSE(
        run(legacy->put(QStringLiteral("other"), QStringLiteral("k"), json::Json(1))).has_value());
    store.reset();
    open(*legacy);
    settle();
    EXPECT_EQ(run(legacy->count(LegacyContactsStoreCleanup::storeName())).value_or(-1), 0);
    EXPECT_FALSE(run(legacy->get(LegacyContactsStoreCleanup::mainStoreName(),
                                 LegacyContactsStoreCleanup::refreshTimeKey()))
                     ->has_value());
    EXPECT_EQ(run(legacy->count(QStringLiteral("other"))).value_or(-1), 1);
    // The drop logs once its transaction has come back to the loop.
    EXPECT_TRUE(testkit::waitUntil([this] {
        return logged(QStringLiteral("Dropped 1 legacy contact records from the store contacts"));
    }));

    ASSERT_TRUE(run(db->execute(QStringLiteral("INSERT INTO contact_sync_cursors VALUES "
                                               "('contacts-sync-contacts', 5)")))
                    .has_value());
    upsertAll({contactOf(QStringLiteral("a"))});
    ASSERT_FALSE(run(legacy->put(LegacyContactsStoreCleanup::storeName(), QStringLiteral("u2"),
                                 json::Json::object()))
                     .has_value());
    ASSERT_FALSE(run(store->clear()).has_value());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contacts")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contact_sync_cursors")), 1);
    EXPECT_EQ(store->getPeekCacheSize(), 0);
    EXPECT_EQ(run(legacy->count(LegacyContactsStoreCleanup::storeName())).value_or(-1), 0);
    run(legacy->close());
}

TEST_F(LocalContactStoreTest, AFailingLegacyDropIsLoggedAndNeverFailsTheClear)
{
    const QString legacyPath = folder.path() + QStringLiteral("/legacy.db");
    auto legacy = run(docstore::DocumentDatabase::open(legacyPath));
    ASSERT_TRUE(legacy.has_value());
    run(legacy->close()); // every later transaction fails
    store.reset();
    open(*legacy);
    settle();
    ASSERT_FALSE(run(store->clear()).has_value());
    int failures = 0;
    for (const LogLine& line : log->lines()) {
        failures += line.message.contains(
            QStringLiteral("Failed to drop the legacy contacts store; will retry next launch"));
    }
    EXPECT_EQ(failures, 2); // at the start and after the clear
}

TEST_F(LocalContactStoreTest, ARowThatCannotBeReadIsLeftOutOfListsAndLogged)
{
    upsertAll({contactOf(QStringLiteral("a")), contactOf(QStringLiteral("b"))});
    ASSERT_TRUE(run(db->execute(QStringLiteral("UPDATE contacts SET workspace_roles_json = '[{' "
                                               "WHERE user_id = 'a'")))
                    .has_value());
    store->clearPeekCache();
    EXPECT_EQ(idsOf(run(store->readAll())), QStringList{QStringLiteral("b")});
    EXPECT_FALSE(run(store->readById(QStringLiteral("a"))).has_value());
    bool skipped = false;
    for (const LogLine& line : log->lines()) {
        skipped = skipped || line.message.contains(QStringLiteral("Skipping a stored contact"));
    }
    EXPECT_TRUE(skipped);
}

} // namespace
