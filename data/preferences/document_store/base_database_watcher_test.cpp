#include "data/preferences/document_store/base_database_watcher.h"
#include "data/preferences/document_store/record_change_rules.h"
#include "platform/testkit/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using docstore::DocumentDatabase;
using docstore::Json;
using testkit::runTask;

TEST(RecordChangeRules, DecideWhatCountsAsAChange)
{
    const Json early = {{"last_updated_at", "2024-01-01T00:00:00.000Z"}, {"total_folders", 1}};
    const Json later = {{"last_updated_at", "2024-02-01T00:00:00.000Z"}, {"total_folders", 1}};
    const Json renamed = {
        {"last_updated_at", "2024-01-01T00:00:00.000Z"}, {"total_folders", 1}, {"name", "other"}};
    const Json moreFolders = {{"last_updated_at", "2024-01-01T00:00:00.000Z"},
                              {"total_folders", 2}};
    const Json undated = {{"total_folders", 1}};
    const Json nested = {{"total_nested_folders_count", 3}};
    const Json deleted = {{"deleted_at", "2024-03-01T00:00:00.000Z"}};
    const Json deletedNull = {{"deleted_at", nullptr}};

    DidRootFileChangeCallback rootFile;
    DidFolderChangeCallback folder;
    WasDeleteRecordCallback wasDeleted;
    struct Case
    {
        const char* name;
        const Json* before;
        const Json* after;
        bool root;
        bool folder;
        bool deleted;
    };
    const std::vector<Case> cases = {
        {"later date", &early, &later, true, true, false},
        {"earlier date", &later, &early, false, false, false},
        {"other fields only", &early, &renamed, false, false, false},
        {"root count", &early, &moreFolders, true, false, false},
        {"date appears", &undated, &early, true, true, false},
        {"date disappears", &early, &undated, false, false, false},
        {"folder count", &undated, &nested, true, true, false},
        {"deleted_at set", &early, &deleted, true, false, true},
        {"deleted_at null", &early, &deletedNull, true, false, false},
        {"deleted_at before", &deleted, &early, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rootFile(c.before, c.after), c.root);
        EXPECT_EQ(folder(c.before, c.after), c.folder);
        EXPECT_EQ(wasDeleted(c.before, c.after), c.deleted);
    }
}

class FolderWatcher final : public BaseDatabaseWatcher<QString>
{
public:
    using BaseDatabaseWatcher::BaseDatabaseWatcher;

protected:
    std::optional<QString> fromMap(const Json& value) const override
    {
        return QString::fromStdString(value.value("name", std::string()));
    }
};

struct Seen
{
    std::vector<std::string> deleted, added, updated;
};

TEST(BaseDatabaseWatcher, SplitsEachBatchIntoDeletedAddedAndUpdated)
{
    testkit::TempFolder folder;
    DocumentDatabase db = *runTask(DocumentDatabase::open(folder.file("folders.db")));
    const Json dated = {{"name", "one"}, {"last_updated_at", "2024-01-01T00:00:00.000Z"}};
    ASSERT_FALSE(runTask(db.put("folders", "f1", dated)));

    FolderWatcher watcher(db, "folders");
    std::vector<Seen> batches;
    DidFolderChangeCallback didChange;
    WasDeleteRecordCallback wasDeleted;
    auto toStrings = [](const auto& list) {
        std::vector<std::string> out;
        for (const QString& s : list) {
            out.push_back(s.toStdString());
        }
        return out;
    };
    Subscription subscription =
        watcher.watchRecordUpdates(didChange, wasDeleted)
            .listen([&](const FolderWatcher::RecordUpdates& u) {
                batches.push_back({toStrings(u.deleted), toStrings(u.added), toStrings(u.updated)});
            });
    testkit::drainEvents();

    Json renamed = dated;
    renamed["name"] = "renamed";
    Json touched = renamed;
    touched["last_updated_at"] = "2024-05-01T00:00:00.000Z";
    Json trashed = touched;
    trashed["deleted_at"] = "2024-06-01T00:00:00.000Z";
    runTask(db.put("folders", "f2", {{"name", "two"}})); // new: added, whatever the rule says
    runTask(db.put("folders", "f1", renamed));           // other fields only: dropped
    runTask(db.put("folders", "f1", touched));           // later date: updated
    runTask(db.put("folders", "f1", trashed));           // deleted_at: deleted
    runTask(db.remove("folders", "f2"));                 // gone: deleted
    testkit::drainEvents();

    using V = std::vector<std::string>;
    ASSERT_EQ(batches.size(), 7u);
    // The seed (nothing yet), the first read, then one batch per write.
    EXPECT_EQ(batches[1].added, V{"one"});
    EXPECT_EQ(batches[2].added, V{"two"});
    EXPECT_TRUE(batches[3].added.empty() && batches[3].updated.empty() &&
                batches[3].deleted.empty());
    EXPECT_EQ(batches[4].updated, V{"renamed"});
    EXPECT_EQ(batches[5].deleted, V{"f1"});
    EXPECT_EQ(batches[6].deleted, V{"f2"});

    // A late listener gets the latest batch first.
    std::vector<Seen> late;
    Subscription lateSubscription = watcher.watchRecordUpdates(didChange, wasDeleted)
                                        .listen([&](const FolderWatcher::RecordUpdates& u) {
                                            late.push_back({toStrings(u.deleted), {}, {}});
                                        });
    testkit::drainEvents();
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].deleted, V{"f2"});
    runTask(db.close());
}

} // namespace
} // namespace ondrel
