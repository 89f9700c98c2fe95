#include "data/core/drift_sync_cursor_data_source.h"
#include "data/core/request_time_info_repository.h"
#include "platform/sqlite/sqlite_test_fixture.h"

#include <QList>

using namespace ondrel;
using namespace ondrel::sqlite;
using namespace ondrel::sqlite::testing;
using CursorTable = DriftSyncCursorDataSource::CursorTable;

namespace {

// Stands in for the document-store link at the end of the chain: positions by key, in the order
// the keys were first written.
class MemoryLink final : public LocalRequestTimeInfoDataSource
{
public:
    QCoro::Task<Result<std::optional<RequestTimeInfo>>> read(QString id,
                                                             RequestTimeInfoType type) override
    {
        const QString key =
            RequestTimeInfo{.id = id, .type = type, .lastRequestTime = {}, .cursor = {}}.dbId();
        for (const auto& info : positions) {
            if (info.dbId() == key) {
                co_return std::optional<RequestTimeInfo>(info);
            }
        }
        co_return std::optional<RequestTimeInfo>();
    }
    QCoro::Task<Result<QList<RequestTimeInfo>>> readAll() override { co_return positions; }
    QCoro::Task<VoidResult> upsert(RequestTimeInfo info) override
    {
        for (auto& existing : positions) {
            if (existing.dbId() == info.dbId()) {
                existing = info;
                co_return std::nullopt;
            }
        }
        positions.append(info);
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> clear() override
    {
        if (failClear) {
            co_return OndrelError{.message = QStringLiteral("document store unavailable")};
        }
        positions.clear();
        co_return std::nullopt;
    }

    QList<RequestTimeInfo> positions;
    bool failClear = false;
};

class SyncCursorChainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        messages = store(QStringLiteral("messages"), CursorTable::messageSyncCursors);
        conversations =
            store(QStringLiteral("conversations"), CursorTable::conversationSyncCursors);
        contacts = store(QStringLiteral("contacts"), CursorTable::contactSyncCursors);
        tail = std::make_shared<MemoryLink>();
        auto contactLink = DriftSyncCursorDataSource::forContacts(contacts, tail);
        auto conversationLink =
            DriftSyncCursorDataSource::forConversations(conversations, contactLink);
        repository = std::make_shared<RequestTimeInfoRepositoryImpl>(
            DriftSyncCursorDataSource::forMessages(messages, conversationLink));
    }

    std::shared_ptr<Database> store(const QString& name, CursorTable table)
    {
        DatabaseOptions options{.clock = clock};
        options.name = name;
        options.path = folder.file(name + QStringLiteral(".sqlite"));
        options.schema.entities.push_back(DriftSyncCursorDataSource::tableDeclaration(table));
        return Database::create(options);
    }

    void update(const QString& id, RequestTimeInfoType type, std::optional<qint64> time,
                std::optional<QString> cursor = std::nullopt)
    {
        auto failed = run(repository->updateRequestTimeInfo(
            RequestTimeInfo{.id = id, .type = type, .lastRequestTime = time, .cursor = cursor}));
        ASSERT_FALSE(failed) << failed->message.toStdString();
    }

    QStringList keysIn(const std::shared_ptr<Database>& db, CursorTable table)
    {
        auto rows = run(db->select(QStringLiteral("SELECT id FROM ") +
                                   DriftSyncCursorDataSource::tableName(table) +
                                   QStringLiteral(" ORDER BY rowid")));
        QStringList keys;
        for (const auto& row : *rows) {
            keys.append(*row.text(u"id"));
        }
        return keys;
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    std::shared_ptr<Database> messages, conversations, contacts;
    std::shared_ptr<MemoryLink> tail;
    std::shared_ptr<RequestTimeInfoRepository> repository;
};

TEST_F(SyncCursorChainTest, EachPositionGoesToItsHome)
{
    struct Case
    {
        QString id;
        RequestTimeInfoType type;
        QString home;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("u1"), RequestTimeInfoType::recentMessages, QStringLiteral("messages")},
        {QStringLiteral("u1"), RequestTimeInfoType::initialMessages, QStringLiteral("messages")},
        {QStringLiteral("labelrefresh-l1-global"), RequestTimeInfoType::labels,
         QStringLiteral("messages")},
        {QStringLiteral("notesrefresh-n1"), RequestTimeInfoType::notes, QStringLiteral("messages")},
        {QStringLiteral("startup-labels-prime"), RequestTimeInfoType::labels,
         QStringLiteral("document")},
        {QStringLiteral("w1"), RequestTimeInfoType::updateChannels,
         QStringLiteral("conversations")},
        {QStringLiteral("contacts-sync"), RequestTimeInfoType::contacts,
         QStringLiteral("contacts")},
        {QStringLiteral("u1"), RequestTimeInfoType::appUpdates, QStringLiteral("document")},
    };
    for (const auto& c : cases) {
        update(c.id, c.type, 100);
    }
    EXPECT_EQ(
        keysIn(messages, CursorTable::messageSyncCursors),
        (QStringList{QStringLiteral("u1-recentMessages"), QStringLiteral("u1-initialMessages"),
                     QStringLiteral("labelrefresh-l1-global-labels"),
                     QStringLiteral("notesrefresh-n1-notes")}));
    EXPECT_EQ(keysIn(conversations, CursorTable::conversationSyncCursors),
              QStringList{QStringLiteral("w1-updateChannels")});
    EXPECT_EQ(keysIn(contacts, CursorTable::contactSyncCursors),
              QStringList{QStringLiteral("contacts-sync-contacts")});
    QStringList documentKeys;
    for (const auto& info : tail->positions) {
        documentKeys.append(info.dbId());
    }
    EXPECT_EQ(documentKeys, (QStringList{QStringLiteral("startup-labels-prime-labels"),
                                         QStringLiteral("u1-appUpdates")}));
    for (const auto& c : cases) {
        auto read = run(repository->getRequestTimeInfo(c.id, c.type));
        ASSERT_TRUE(read && *read) << c.id.toStdString();
        EXPECT_EQ((*read)->lastRequestTime, 100);
    }
    auto never = run(repository->getRequestTimeInfo(QStringLiteral("nobody"),
                                                    RequestTimeInfoType::recentMessages));
    ASSERT_TRUE(never);
    EXPECT_EQ(*never, std::nullopt);
}

TEST_F(SyncCursorChainTest, OnlyTheMessageTableKeepsACursorAndAnUpdateReplacesBothFields)
{
    update(QStringLiteral("u1"), RequestTimeInfoType::recentMessages, 5, QStringLiteral("page-2"));
    update(QStringLiteral("w1"), RequestTimeInfoType::updateChannels, 5, QStringLiteral("page-2"));
    auto recent = run(
        repository->getRequestTimeInfo(QStringLiteral("u1"), RequestTimeInfoType::recentMessages));
    EXPECT_EQ((*recent)->cursor, QStringLiteral("page-2"));
    auto channels = run(
        repository->getRequestTimeInfo(QStringLiteral("w1"), RequestTimeInfoType::updateChannels));
    EXPECT_EQ((*channels)->cursor, std::nullopt);
    EXPECT_EQ((*channels)->lastRequestTime, 5);

    update(QStringLiteral("u1"), RequestTimeInfoType::recentMessages, std::nullopt);
    recent = run(
        repository->getRequestTimeInfo(QStringLiteral("u1"), RequestTimeInfoType::recentMessages));
    EXPECT_EQ(**recent, (RequestTimeInfo{.id = QStringLiteral("u1"),
                                         .type = RequestTimeInfoType::recentMessages,
                                         .lastRequestTime = std::nullopt,
                                         .cursor = std::nullopt}));
}

TEST_F(SyncCursorChainTest, ReadAllListsEachPositionOnceFromItsHome)
{
    // An older copy of the contacts position left in the document store.
    tail->positions.append(
        {QStringLiteral("contacts-sync"), RequestTimeInfoType::contacts, 1, std::nullopt});
    tail->positions.append(
        {QStringLiteral("u1"), RequestTimeInfoType::appUpdates, 2, std::nullopt});
    update(QStringLiteral("u1"), RequestTimeInfoType::recentMessages, 3);
    update(QStringLiteral("w1"), RequestTimeInfoType::updateChannels, 4);
    update(QStringLiteral("contacts-sync"), RequestTimeInfoType::contacts, 5);
    // A row whose key ends in a type the message link does not own.
    ASSERT_TRUE(run(messages->execute(
        QStringLiteral("INSERT INTO message_sync_cursors (id, last_request_time) VALUES (?, ?)"),
        {QStringLiteral("stray-contacts"), 6})));

    auto all = run(repository->getAllRequestTimeInfo());
    ASSERT_TRUE(all);
    QStringList listed;
    for (const auto& info : *all) {
        listed.append(info.dbId() + QLatin1Char('=') +
                      QString::number(info.lastRequestTime.value_or(-1)));
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("u1-appUpdates=2"),
                                   QStringLiteral("contacts-sync-contacts=5"),
                                   QStringLiteral("w1-updateChannels=4"),
                                   QStringLiteral("u1-recentMessages=3")}));
}

TEST_F(SyncCursorChainTest, ClearEmptiesEveryTableAndReportsTheInnermostFailure)
{
    update(QStringLiteral("u1"), RequestTimeInfoType::recentMessages, 1);
    update(QStringLiteral("w1"), RequestTimeInfoType::updateChannels, 1);
    update(QStringLiteral("contacts-sync"), RequestTimeInfoType::contacts, 1);
    update(QStringLiteral("u1"), RequestTimeInfoType::appUpdates, 1);
    tail->failClear = true;
    auto failed = run(repository->clearPositions());
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message, QStringLiteral("document store unavailable"));
    EXPECT_TRUE(keysIn(messages, CursorTable::messageSyncCursors).isEmpty());
    EXPECT_TRUE(keysIn(conversations, CursorTable::conversationSyncCursors).isEmpty());
    EXPECT_TRUE(keysIn(contacts, CursorTable::contactSyncCursors).isEmpty());
    EXPECT_EQ(tail->positions.size(), 1);
}

} // namespace
