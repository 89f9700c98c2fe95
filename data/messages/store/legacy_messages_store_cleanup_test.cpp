// The retirement of the old document store of messages, and the cursor chain's document-store
// end, on real files.
#include "data/messages/mappers/sembast_message_mapper.h"
#include "data/messages/store/local_message_store_fixture.h"

#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::message_store_testing;

namespace {

class LegacyMessagesRetirementTest : public LocalMessageStoreTest
{
protected:
    void SetUp() override
    {
        // The old store and positions exist before the store opens.
        auto docs =
            run(docstore::DocumentDatabase::open(folder.path() + QStringLiteral("/ondrel_v2.db")));
        ASSERT_TRUE(docs.has_value());
        document = *docs;
        putRecord(QStringLiteral("a"), MessageStatus::active, 3);
        putRecord(QStringLiteral("b-local"), MessageStatus::queued, std::nullopt);
        putRecord(QStringLiteral("c"), MessageStatus::inprogress, 12); // sequenced: not local-only
        for (const char* key : {"labelrefresh-l1-global-labels", "notesrefresh-global-global-notes",
                                "startup-labels-prime-labels"}) {
            const QString text = QString::fromLatin1(key);
            ASSERT_FALSE(run(document.put(QStringLiteral("request_time_info"), text,
                                          nlohmann::ordered_json{{"id", "x"},
                                                                 {"type", "labels"},
                                                                 {"lastRequestTime", 1},
                                                                 {"cursor", nullptr}})));
        }
        run(document.close());
        document = {};
    }
    void putRecord(const QString& id, MessageStatus status, std::optional<qint64> sequence)
    {
        Message m = messageOf(id);
        m.status = status;
        auto json = SembastMessageMapper::toSembast(m);
        ASSERT_TRUE(json.has_value());
        if (sequence) {
            (*json)["channelSequence"] = *sequence;
        } else {
            json->erase("channelSequence");
        }
        ASSERT_FALSE(run(document.put(LegacyMessagesStoreCleanup::storeName(), id, *json)));
    }
    int legacyCount() { return *run(document.count(LegacyMessagesStoreCleanup::storeName())); }
    QStringList cursorKeys() { return *run(document.keys(QStringLiteral("request_time_info"))); }
};

TEST_F(LegacyMessagesRetirementTest,
       PendingPlaceholdersAreCarriedThenCursorsResetAndTheStoreDropped)
{
    pendingIds = QSet<QString>{QStringLiteral("a"), QStringLiteral("gone")};
    restart();
    EXPECT_EQ(legacyCount(), 0);
    EXPECT_EQ(cursorKeys(), QStringList{QStringLiteral("startup-labels-prime-labels")});
    auto all = run(store->readAll(std::nullopt));
    ASSERT_TRUE(all && all->size() == 1);
    EXPECT_EQ(all->front().messageId, QStringLiteral("a"));
    EXPECT_EQ(logs.containing(QStringLiteral("pending-message placeholders")).size(), 1u);

    // Nothing left: the next launch counts and ends quietly.
    logs.clear();
    restart();
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(LegacyMessagesRetirementTest, WithoutPendingIdsOnlyLocalOnlyRecordsAreRescued)
{
    pendingIds = failure(OndrelError{.message = QStringLiteral("pending store closed")});
    restart();
    auto all = run(store->readAll(std::nullopt));
    ASSERT_TRUE(all && all->size() == 1);
    EXPECT_EQ(all->front().messageId, QStringLiteral("b-local"));
    // The old store and the positions stay for the next launch.
    EXPECT_EQ(legacyCount(), 3);
    EXPECT_EQ(cursorKeys().size(), 3);

    // No pending message at all: nothing carried, positions reset, the store emptied.
    pendingIds = QSet<QString>{};
    restart();
    EXPECT_EQ(legacyCount(), 0);
    EXPECT_EQ(cursorKeys().size(), 1);
}

TEST_F(LegacyMessagesRetirementTest, CleanRetiresWithoutCarryingAnythingOver)
{
    pendingIds = failure(OndrelError{.message = QStringLiteral("not yet")});
    restart();
    ASSERT_EQ(legacyCount(), 3);
    ASSERT_FALSE(run(store->clean()).has_value());
    EXPECT_EQ(legacyCount(), 0);
    EXPECT_EQ(cursorKeys().size(), 1);
    EXPECT_EQ(*run(store->length()), 0);
}

TEST_F(LocalMessageStoreTest, TheCursorChainKeepsEachPositionInItsOwnStoreAcrossARestart)
{
    const auto chainOf = [this] {
        return buildRequestTimeInfoChain({.messages = db,
                                          .conversations = nullptr,
                                          .contacts = nullptr,
                                          .documentStore = cursors});
    };
    const RequestTimeInfo positions[] = {
        {.id = QStringLiteral("u1"),
         .type = RequestTimeInfoType::recentMessages,
         .lastRequestTime = 10,
         .cursor = QStringLiteral("page-2")},
        {.id = QStringLiteral("labelrefresh-l1-global"),
         .type = RequestTimeInfoType::labels,
         .lastRequestTime = 11,
         .cursor = {}},
        {.id = QStringLiteral("startup-labels-prime"),
         .type = RequestTimeInfoType::labels,
         .lastRequestTime = 12,
         .cursor = {}},
        {.id = QStringLiteral("folders"),
         .type = RequestTimeInfoType::foldersUpdates,
         .lastRequestTime = 13,
         .cursor = {}},
    };
    for (const RequestTimeInfo& position : positions) {
        ASSERT_FALSE(run(chainOf()->upsert(position)));
    }
    restart();
    for (const RequestTimeInfo& position : positions) {
        auto read = run(chainOf()->read(position.id, position.type));
        ASSERT_TRUE(read && *read) << position.id.toStdString();
        EXPECT_EQ((*read)->lastRequestTime, position.lastRequestTime);
        EXPECT_EQ((*read)->cursor, position.cursor);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM message_sync_cursors"), 2);
    EXPECT_EQ(run(document.keys(QStringLiteral("request_time_info")))->size(), 2);
    auto all = run(chainOf()->readAll());
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 4);
}

} // namespace
