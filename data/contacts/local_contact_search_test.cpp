// The local contact search: the escaped, bound prefilter and the accent-insensitive matcher.
#include "data/contacts/contact_store_fixture.h"

using namespace ondrel;
using namespace ondrel::contact_store_testing;

namespace {

class ContactSearchTest : public ContactStoreTest
{
protected:
    void SetUp() override
    {
        ContactStoreTest::SetUp();
        Contact emailOnly =
            contactOf(QStringLiteral("u6"), QStringLiteral("Pat"), QStringLiteral("Doe"));
        emailOnly.primaryIdentity =
            identityOf(ContactIdentityType::email, QStringLiteral("ann.smith@mail.test"));
        Contact phoneOnly =
            contactOf(QStringLiteral("u7"), QStringLiteral("Kim"), QStringLiteral("Ray"));
        phoneOnly.optionalIdentities = {
            identityOf(ContactIdentityType::phone, QStringLiteral("+15550199"))};
        upsertAll(
            {contactOf(QStringLiteral("u5"), QStringLiteral("José"), QStringLiteral("Ruiz")),
             contactOf(QStringLiteral("u4"), QStringLiteral("Jose"), QStringLiteral("Mar")),
             contactOf(QStringLiteral("u3"), QStringLiteral("Smith"), QStringLiteral("Ann")),
             contactOf(QStringLiteral("u2"), QStringLiteral("Ann"), QStringLiteral("Smithers")),
             contactOf(QStringLiteral("u1"), QStringLiteral("Ann"), QStringLiteral("Smith")),
             emailOnly, phoneOnly,
             contactOf(QStringLiteral("u8"), QStringLiteral("Save"), QStringLiteral("50%")),
             contactOf(QStringLiteral("u9"), QStringLiteral("Fifty"), QStringLiteral("500"))});
    }
    SearchFilter filterOf(std::optional<QString> term, QList<Contact> contacts = {})
    {
        SearchFilter filter;
        filter.searchTerm = std::move(term);
        filter.contacts = std::move(contacts);
        return filter;
    }
};

TEST_F(ContactSearchTest, TermsFindNamesAndEmailsIgnoringCaseAndAccentsInIdOrder)
{
    struct Case
    {
        const char* term;
        QStringList ids;
    };
    const Case cases[] = {
        {"jose", {"u4", "u5"}},
        {"JOSÉ", {"u4", "u5"}},
        {"ann smith", {"u1", "u2", "u3"}},
        {"  ann   smith ", {"u1", "u2", "u3"}},
        {"smith", {"u1", "u2", "u3", "u6"}},
        {"mail.test", {"u6"}},
        {"5550199", {}},
        {"50%", {"u8"}},
        {"5_0", {}},
        {"zz", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idsOf(run(store->searchContacts(filterOf(QString::fromUtf8(c.term))))), c.ids)
            << c.term;
    }
    // The prefilter alone: "%" is a percent sign, not "any text" (which would also pass "500").
    const auto literal = LocalContactDataSourceImpl::searchPrefilter(QStringLiteral("50%"));
    auto count = run(db->selectOne(
        QStringLiteral("SELECT count(*) FROM contacts WHERE ") + literal.sql, literal.values));
    ASSERT_TRUE(count && *count);
    EXPECT_EQ((*count)->value(0).toInteger(), 1);
}

TEST_F(ContactSearchTest, OnlySpacesGiveNoQueryAndTheLiveSearchOneEmptyList)
{
    ContactQueryProbe probe(db);
    auto answer = run(store->searchContacts(filterOf(QStringLiteral("   "))));
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->isEmpty());
    auto live = collect(store->watchSearchContacts(filterOf(QStringLiteral("   "))));
    testkit::drainEvents();
    ASSERT_EQ(live->events.size(), 1u);
    EXPECT_TRUE(live->events[0]->isEmpty());
    EXPECT_EQ(live->done, 1);
    EXPECT_EQ(probe.selects(), 0);
}

TEST_F(ContactSearchTest, TheContactsOfTheFilterLimitTheSearch)
{
    const QList<Contact> limit{contactOf(QStringLiteral("u2")), contactOf(QStringLiteral("u5")),
                               contactOf(QStringLiteral("u1"))};
    EXPECT_EQ(idsOf(run(store->searchContacts(filterOf(std::nullopt, limit)))),
              (QStringList{QStringLiteral("u1"), QStringLiteral("u2"), QStringLiteral("u5")}));
    EXPECT_TRUE(idsOf(run(store->searchContacts(filterOf(QString())))).isEmpty());
    EXPECT_EQ(idsOf(run(store->searchContacts(filterOf(QStringLiteral("ann"), limit)))),
              (QStringList{QStringLiteral("u1"), QStringLiteral("u2")}));
}

TEST_F(ContactSearchTest, TheLiveSearchFollowsTheTable)
{
    auto live = collect(store->watchSearchContacts(filterOf(QStringLiteral("jose"))));
    settle();
    ASSERT_EQ(live->events.size(), 1u);
    EXPECT_EQ(idsOf(live->events[0]), (QStringList{QStringLiteral("u4"), QStringLiteral("u5")}));
    upsertAll({contactOf(QStringLiteral("u0"), QStringLiteral("Josefa"))});
    upsertAll({contactOf(QStringLiteral("u9"), QStringLiteral("Nobody"))});
    settle();
    ASSERT_EQ(live->events.size(), 2u);
    EXPECT_EQ(idsOf(live->events[1]),
              (QStringList{QStringLiteral("u0"), QStringLiteral("u4"), QStringLiteral("u5")}));
}

TEST_F(ContactSearchTest, ALiveSearchOverMoreThan500ContactsReadsTheirSlicesOnEachChange)
{
    QList<Contact> many;
    for (int i = 0; i < 600; ++i) {
        many.append(contactOf(QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0'))));
    }
    upsertAll(many);
    auto live = collect(store->watchSearchContacts(filterOf(QStringLiteral("ann"), many)));
    settle();
    ASSERT_EQ(live->events.size(), 1u);
    ASSERT_TRUE(live->events[0].has_value());
    EXPECT_EQ(live->events[0]->size(), 600);
    EXPECT_EQ(live->events[0]->first().userId, QStringLiteral("m000"));
    EXPECT_EQ(live->events[0]->last().userId, QStringLiteral("m599"));
    ContactQueryProbe probe(db);
    upsertAll({contactOf(QStringLiteral("m123"), QStringLiteral("Bo"))});
    settle();
    EXPECT_EQ(probe.selects(), 3); // the write's own read, then the two slices
    EXPECT_LE(probe.mostBound(), LocalContactDataSourceImpl::kMaxBoundValues);
    ASSERT_EQ(live->events.size(), 2u);
    EXPECT_EQ(live->events[1]->size(), 599);
}

TEST(ContactSearchPrefilter, WordsAreFoldedEscapedAndBound)
{
    const auto condition =
        LocalContactDataSourceImpl::searchPrefilter(QStringLiteral("Zoë 5%_\\ zoe"));
    EXPECT_EQ(condition.sql, QStringLiteral("search_text LIKE ? ESCAPE '\\' OR search_text LIKE ? "
                                            "ESCAPE '\\'"));
    ASSERT_EQ(condition.values.size(), 2u);
    EXPECT_EQ(condition.values[0].toText(), QStringLiteral("%zoe%"));
    EXPECT_EQ(condition.values[1].toText(), QStringLiteral("%5\\%\\_\\\\%"));
}

} // namespace
