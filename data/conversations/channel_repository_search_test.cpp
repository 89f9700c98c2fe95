// Local search of conversations and direct messages on real stores: the conversations database
// and the contacts database, whose stored names the direct messages are found by. Nothing is
// asked of the service.
#include "data/contacts/contact_store_fixture.h"
#include "data/contacts/contacts_database.h"
#include "data/contacts/local_contact_data_source_impl.h"
#include "data/conversations/channel_repository_fixture.h"
#include "data/conversations/instrumented_channel_repository_impl.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;

namespace {

class ChannelSearchTest : public ChannelRepositoryTest
{
protected:
    void SetUp() override
    {
        ChannelRepositoryTest::SetUp();
        people = LocalContactDataSourceImpl::create({.database = peopleDb});
        std::weak_ptr<LocalContactDataSourceImpl> weak = people;
        contacts->stored = [weak](QStringList ids) { return weak.lock()->readByIds(ids); };
        contacts->watched = [weak, seen = contactDeliveries](QStringList ids) {
            return weak.lock()->watchByIds(ids).map([seen](const Result<QList<Contact>>& read) {
                ++*seen;
                return read;
            });
        };

        storePeople(
            {person(QStringLiteral("me"), QStringLiteral("Mia"), QStringLiteral("Moss")),
             person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee")),
             person(QStringLiteral("zoe"), QStringLiteral("Zoë"), QStringLiteral("Éclair")),
             person(QStringLiteral("dr"), QStringLiteral("Dr."), QStringLiteral("Who")),
             person(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Stone"))});
        // A direct message's stored name lists its members; it must never be what finds it.
        upsertAll({directMessage(QStringLiteral("dm-ann"), {QStringLiteral("ann")}, 100),
                   directMessage(QStringLiteral("dm-zoe"), {QStringLiteral("zoe")}, 150),
                   directMessage(QStringLiteral("dm-dr"), {QStringLiteral("dr")}, 120),
                   directMessage(QStringLiteral("dm-group"),
                                 {QStringLiteral("ann"), QStringLiteral("zoe")}, 400),
                   named(QStringLiteral("c-old"), QStringLiteral("Ann's corner"), 10),
                   named(QStringLiteral("c-new"), QStringLiteral("Annual plan (Q3)"), 300),
                   named(QStringLiteral("c-other"), QStringLiteral("Budget"), 350)});
    }
    void TearDown() override
    {
        people.reset();
        run(peopleDb->close());
        ChannelRepositoryTest::TearDown();
    }

    static Contact person(const QString& id, const QString& first, const QString& last)
    {
        return contact_store_testing::contactOf(id, first, last);
    }
    void storePeople(const QList<Contact>& list)
    {
        auto failed = run(people->bulkUpsert(list));
        ASSERT_FALSE(failed.has_value()) << failed->message.toStdString();
    }
    static Channel directMessage(const QString& id, const QStringList& others, qint64 updatedMs)
    {
        Channel channel = channelOf(id, QStringLiteral("Ann Lee, Zoë Éclair, Mia"), updatedMs);
        channel.type = ConversationType::directMessage;
        channel.collaborators = {member(QStringLiteral("me"))};
        for (const QString& other : others) {
            channel.collaborators.append(member(other));
        }
        return channel;
    }
    static Channel named(const QString& id, const QString& name, qint64 updatedMs)
    {
        return channelOf(id, name, updatedMs);
    }
    static SearchFilter term(const QString& text) { return SearchFilter{.searchTerm = text}; }
    static QStringList idsOf(const Result<QList<Channel>>& channels)
    {
        QStringList ids;
        EXPECT_TRUE(channels.has_value());
        if (channels) {
            for (const Channel& channel : *channels) {
                ids.append(channel.channelGuid);
            }
        }
        return ids;
    }
    QStringList directMessages(const QString& text)
    {
        return idsOf(run(repository->searchDMsInMemory(term(text))));
    }

    std::shared_ptr<sqlite::Database> peopleDb = contacts_db::open(folder.path(), clock);
    std::shared_ptr<LocalContactDataSourceImpl> people;
    // What the contacts watch delivered to the search.
    std::shared_ptr<int> contactDeliveries = std::make_shared<int>(0);
};

TEST_F(ChannelSearchTest, DirectMessagesAreFoundByTheirMembersStoredNames)
{
    struct Case
    {
        QString term;
        QStringList found;
    };
    const std::vector<Case> cases{
        // Accents and case are ignored both ways; a word may match inside a name.
        {QStringLiteral("zoe"), {QStringLiteral("dm-zoe"), QStringLiteral("dm-group")}},
        {QStringLiteral("ÉCLAIR"), {QStringLiteral("dm-zoe"), QStringLiteral("dm-group")}},
        {QStringLiteral("lée"), {QStringLiteral("dm-ann"), QStringLiteral("dm-group")}},
        {QStringLiteral("clai"), {QStringLiteral("dm-zoe"), QStringLiteral("dm-group")}},
        // Every word must be matched, by the same member or by different ones.
        {QStringLiteral("ann zoe"), {QStringLiteral("dm-group")}},
        {QStringLiteral("ann  lee"), {QStringLiteral("dm-ann"), QStringLiteral("dm-group")}},
        {QStringLiteral("ann nobody"), {}},
        // The stored name of a direct message finds nothing by itself.
        {QStringLiteral("Mia,"), {}},
        // The user's own name is in every direct message.
        {QStringLiteral("moss"),
         {QStringLiteral("dm-zoe"), QStringLiteral("dm-dr"), QStringLiteral("dm-ann"),
          QStringLiteral("dm-group")}},
        // Pattern characters are text: "." is a dot, brackets and stars find nothing.
        {QStringLiteral("dr."), {QStringLiteral("dm-dr")}},
        {QStringLiteral("a.n"), {}},
        {QStringLiteral("(ann|zoe)"), {}},
        {QStringLiteral("[a-z]*"), {}},
        // A term of spaces only has no words: every direct message.
        {QStringLiteral("   "),
         {QStringLiteral("dm-zoe"), QStringLiteral("dm-dr"), QStringLiteral("dm-ann"),
          QStringLiteral("dm-group")}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        // One-to-one direct messages first, then by newest.
        EXPECT_EQ(directMessages(c.term), c.found) << c.term.toStdString();
    }
    EXPECT_TRUE(idsOf(run(repository->searchDMsInMemory({}))).isEmpty());

    // Only the stored contacts are read, and the service is never asked.
    ASSERT_FALSE(contacts->lookups.isEmpty());
    EXPECT_FALSE(contacts->lookups.back().second);
    EXPECT_EQ(contacts->lookups.back().first,
              (QStringList{QStringLiteral("ann"), QStringLiteral("dr"), QStringLiteral("me"),
                           QStringLiteral("zoe")}));
    EXPECT_TRUE(requests().empty());
}

TEST_F(ChannelSearchTest, ResultsComeInGroupsNewestFirstWithinEach)
{
    // One-to-one direct messages, then named conversations however old, then group direct
    // messages however new.
    EXPECT_EQ(idsOf(run(repository->searchConversations(term(QStringLiteral("ANN"))))),
              (QStringList{QStringLiteral("dm-ann"), QStringLiteral("c-new"),
                           QStringLiteral("c-old"), QStringLiteral("dm-group")}));
    // The named search takes the term's pattern characters as text too.
    EXPECT_EQ(idsOf(run(repository->searchConversations(term(QStringLiteral("(q3)"))))),
              QStringList{QStringLiteral("c-new")});
    EXPECT_EQ(idsOf(run(repository->searchConversationsInMemory(term(QStringLiteral("ann"))))),
              (QStringList{QStringLiteral("c-new"), QStringLiteral("c-old")}));

    // Without a term the store's search answers, in the same groups.
    EXPECT_EQ(
        idsOf(run(repository->searchConversations({.workspacesIds = {QStringLiteral("w1")}}))),
        (QStringList{QStringLiteral("dm-zoe"), QStringLiteral("dm-dr"), QStringLiteral("dm-ann"),
                     QStringLiteral("c-other"), QStringLiteral("c-new"), QStringLiteral("c-old"),
                     QStringLiteral("dm-group")}));
    // A filter by conversation ids takes the store's search alone: the group direct message
    // with Zoë is not looked up by her name.
    SearchFilter byIds = term(QStringLiteral("zoe"));
    byIds.conversationsIds = {QStringLiteral("c-new"), QStringLiteral("dm-zoe")};
    EXPECT_EQ(idsOf(run(repository->searchConversations(byIds))),
              (QStringList{QStringLiteral("dm-zoe"), QStringLiteral("c-new")}));

    // The wrapper the application receives answers the same.
    InstrumentedChannelRepositoryImpl wrapper(repository, registry);
    EXPECT_EQ(idsOf(run(wrapper.searchConversations(term(QStringLiteral("ann"))))),
              idsOf(run(repository->searchConversations(term(QStringLiteral("ann"))))));
    EXPECT_EQ(idsOf(run(wrapper.searchDMsInMemory(term(QStringLiteral("zoe"))))),
              (QStringList{QStringLiteral("dm-zoe"), QStringLiteral("dm-group")}));
    EXPECT_EQ(idsOf(run(wrapper.searchConversationsInMemory(term(QStringLiteral("budget"))))),
              QStringList{QStringLiteral("c-other")});
    EXPECT_TRUE(requests().empty());
}

TEST_F(ChannelSearchTest, TheWatchedSearchRunsAgainWhenAMembersNameChanges)
{
    // No term: one empty list, then the end.
    auto none = collect(repository->watchDMsInMemory({}));
    bool ended = false;
    auto ending = repository->watchDMsInMemory(term(QString()))
                      .listen([](const Result<QList<Channel>>&) {}, [&] { ended = true; });
    ASSERT_TRUE(until([&] { return !none->events.empty() && ended; }));
    ASSERT_EQ(none->events.size(), 1u);
    EXPECT_TRUE(idsOf(none->events[0]).isEmpty());

    auto watched = collect(repository->watchDMsInMemory(term(QStringLiteral("stone"))));
    ASSERT_TRUE(until([&] { return watched->events.size() == 1; }));
    EXPECT_TRUE(idsOf(watched->events[0]).isEmpty());
    EXPECT_EQ(contacts->watches.size(), 1);

    // A change that leaves every name as it was searches nothing again; a renaming does.
    ASSERT_TRUE(until([&] { return *contactDeliveries == 1; }));
    Contact ann = contact_store_testing::contactOf(QStringLiteral("ann"), QStringLiteral("Ann"),
                                                   QStringLiteral("Lee"));
    ann = Contact::make(ann, QStringLiteral("Ann"), QStringLiteral("Lee"),
                        QStringLiteral("https://cdn.example.test/new.jpg"));
    storePeople({ann});
    ASSERT_TRUE(until([&] { return *contactDeliveries == 2; }));
    sqlite::testing::settle(db);
    testkit::drainEvents();
    EXPECT_EQ(watched->events.size(), 1u);
    storePeople({person(QStringLiteral("zoe"), QStringLiteral("Zoë"), QStringLiteral("Stone"))});
    ASSERT_TRUE(until([&] { return watched->events.size() >= 2; }));
    EXPECT_EQ(idsOf(watched->events[1]),
              (QStringList{QStringLiteral("dm-zoe"), QStringLiteral("dm-group")}));
    storePeople({person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Stone"))});
    ASSERT_TRUE(until([&] { return watched->events.size() >= 3; }));
    EXPECT_EQ(idsOf(watched->events[2]),
              (QStringList{QStringLiteral("dm-zoe"), QStringLiteral("dm-ann"),
                           QStringLiteral("dm-group")}));
    sqlite::testing::settle(peopleDb);
    testkit::drainEvents();
    EXPECT_EQ(watched->events.size(), 3u);
    EXPECT_TRUE(requests().empty());
}

TEST_F(ChannelSearchTest, WithoutMembersTheWatchAnswersOnce)
{
    ASSERT_FALSE(run(store->remove(QStringLiteral("dm-ann"))).has_value());
    for (const char* id : {"dm-zoe", "dm-dr", "dm-group"}) {
        ASSERT_FALSE(run(store->remove(QString::fromLatin1(id))).has_value());
    }
    bool ended = false;
    std::vector<QStringList> answers;
    auto subscription =
        repository->watchDMsInMemory(term(QStringLiteral("ann")))
            .listen([&](const Result<QList<Channel>>& found) { answers.push_back(idsOf(found)); },
                    [&] { ended = true; });
    ASSERT_TRUE(until([&] { return ended; }));
    EXPECT_EQ(answers, std::vector<QStringList>{QStringList()});
    EXPECT_TRUE(contacts->watches.isEmpty());
}

} // namespace
