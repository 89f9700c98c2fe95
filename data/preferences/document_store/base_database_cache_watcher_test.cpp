#include "data/preferences/document_store/base_database_cache_watcher.h"
#include "data/preferences/recording_logger_fixture.h"
#include "platform/testkit/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using docstore::DocumentDatabase;
using docstore::Json;
using testkit::runTask;

struct Item
{
    QString id;
    int n = 0;
    friend bool operator==(const Item&, const Item&) = default;
};

std::optional<Item> toItem(const QString& key, const Json& value)
{
    if (!value.is_object() || !value.contains("n")) {
        return std::nullopt;
    }
    return Item{key, value["n"].get<int>()};
}

std::vector<std::string> idsOf(const QList<Item>& items)
{
    std::vector<std::string> ids;
    for (const Item& item : items) {
        ids.push_back(item.id.toStdString());
    }
    return ids;
}

class CacheWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = *runTask(DocumentDatabase::open(folder.file("items.db")));
        ASSERT_FALSE(runTask(db.putMany("items", {{"a", {{"n", 1}}}, {"c", {{"n", 3}}}})));
        watcher = std::make_unique<BaseDatabaseCacheWatcher<Item>>(db, toItem, "items", clock);
    }
    void TearDown() override
    {
        watcher.reset();
        runTask(db.close());
    }

    testing_support::RecordedLog log;
    testkit::TempFolder folder;
    VirtualClock clock;
    DocumentDatabase db;
    std::unique_ptr<BaseDatabaseCacheWatcher<Item>> watcher;
};

TEST_F(CacheWatcherTest, ReadsOnlyWhatTheCacheDoesNotHold)
{
    const auto reads = db.stats().reads;
    const auto keys = db.stats().keysRead;
    // a and b are missing: one batched read of both; b does not exist and is left out.
    auto first = runTask(watcher->readByIds({"a", "b", "a"}));
    EXPECT_THAT(idsOf(*first), ::testing::ElementsAre("a", "a"));
    EXPECT_EQ(db.stats().reads, reads + 1);
    EXPECT_EQ(db.stats().keysRead, keys + 2);
    // Only b is still missing.
    runTask(watcher->readByIds({"a", "b"}));
    EXPECT_EQ(db.stats().keysRead, keys + 3);

    EXPECT_THAT(idsOf(*runTask(watcher->readAll())), ::testing::ElementsAre("a", "c"));
    const auto afterLoad = db.stats().reads;
    EXPECT_THAT(idsOf(*runTask(watcher->readAll())), ::testing::ElementsAre("a", "c"));
    EXPECT_EQ(runTask(watcher->readByIds({"c", "a"}))->size(), 2);
    EXPECT_EQ(watcher->peek("c"), (Item{"c", 3}));
    EXPECT_EQ(db.stats().reads, afterLoad);
    EXPECT_EQ(
        log.matching("PT_BaseDatabaseCacheWatcher.primeAll complete table=items count=2").size(),
        1);

    // A query's own records are used, not read again.
    const auto keysBefore = db.stats().keysRead;
    watcher->clearCache();
    auto found = runTask(watcher->readByFilter(
        docstore::Finder::where([](const Json& v) { return v["n"].get<int>() > 2; })));
    EXPECT_THAT(idsOf(*found), ::testing::ElementsAre("c"));
    EXPECT_EQ(db.stats().keysRead, keysBefore);
}

TEST_F(CacheWatcherTest, ClearCacheWithAndWithoutWarmState)
{
    runTask(watcher->readAll());
    watcher->clearCache(true);
    const auto reads = db.stats().reads;
    EXPECT_TRUE(runTask(watcher->readAll())->isEmpty());
    EXPECT_EQ(db.stats().reads, reads);
    runTask(db.put("items", "d", {{"n", 4}})); // still primed: the listener takes it
    EXPECT_THAT(idsOf(*runTask(watcher->readAll())), ::testing::ElementsAre("d"));

    watcher->clearCache();
    runTask(db.put("items", "a", {{"n", 10}}));
    EXPECT_EQ(watcher->peek("a"), std::nullopt);
    EXPECT_THAT(idsOf(*runTask(watcher->readAll())), ::testing::ElementsAre("a", "c", "d"));
    EXPECT_EQ(watcher->peek("a"), (Item{"a", 10}));
}

TEST_F(CacheWatcherTest, ClearDuringALoadDropsTheLoad)
{
    auto first = watcher->readAll();
    auto second = watcher->readAll();
    watcher->clearCache();
    EXPECT_TRUE(runTask(std::move(first))->isEmpty());
    EXPECT_TRUE(runTask(std::move(second))->isEmpty());
    testkit::drainEvents();
    EXPECT_FALSE(watcher->isPrimed());
    EXPECT_TRUE(watcher->cache().empty());
}

TEST_F(CacheWatcherTest, WatchByIdStartsFromTheCache)
{
    runTask(watcher->read("a"));
    std::vector<std::optional<int>> seen;
    Subscription byId = watcher->watchById("a").listen([&](const std::optional<Item>& item) {
        seen.push_back(item ? std::optional<int>(item->n) : std::nullopt);
    });
    std::vector<std::vector<std::string>> lists;
    Subscription byIds = watcher->watchByIds({"", "a"}).listen(
        [&](const QList<Item>& items) { lists.push_back(idsOf(items)); });
    std::vector<std::vector<std::string>> none;
    Subscription empty = watcher->watchByIds({""}).listen(
        [&](const QList<Item>& items) { none.push_back(idsOf(items)); });
    testkit::drainEvents();
    runTask(db.put("items", "a", {{"n", 2}}));
    testkit::drainEvents();
    runTask(db.remove("items", "a"));
    testkit::drainEvents();

    EXPECT_THAT(seen, ::testing::ElementsAre(1, 2, std::nullopt));
    EXPECT_THAT(lists,
                ::testing::ElementsAre(std::vector<std::string>{"a"}, std::vector<std::string>{"a"},
                                       std::vector<std::string>{}));
    EXPECT_THAT(none, ::testing::ElementsAre(std::vector<std::string>{}));
}

} // namespace
} // namespace ondrel
