// The syncs across conversations on the real store and cursor chain against the stand-in: voice
// memos with their positions, label and notes refreshes by id search, the notified and playlist
// searches, and the fetch of only what is missing or stale.
#include "data/messages/repository/message_sync_fixture.h"

using namespace ondrel;
using namespace ondrel::message_repository_testing;
using ondrel::message_store_testing::run;
using namespace std::chrono_literals;

namespace {

class SyncsOnTheStandIn : public MessageSyncTest
{
protected:
    QString iso(qint64 ms) const
    {
        return DateTime::fromMillisecondsSinceEpoch(ms, true).toIso8601String();
    }
    // A message of the stand-in updated `secondsAgo` before now.
    Json remote(const QString& id, int secondsAgo, Json extra = Json::object())
    {
        Json m = messageAt(id, QStringLiteral("c1"), ++sequence);
        m["created_at"] = iso(clock.epochMilliseconds() - secondsAgo * 1000LL).toStdString();
        for (auto& [key, value] : extra.items()) {
            m[key] = value;
        }
        return m;
    }
    static QString item(const QUrlQuery& q, const char* key)
    {
        return q.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
    static QStringList all(const QUrlQuery& q, const char* key)
    {
        return q.allQueryItemValues(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
    std::vector<QUrlQuery> queries(const std::string& path)
    {
        std::vector<QUrlQuery> out;
        for (const Json& r : received(path)) {
            out.push_back(queryOf(r));
        }
        return out;
    }
    // The ids asked for in by-id fetches, in order.
    QStringList fetchedIds()
    {
        QStringList ids;
        for (const Json& r : received("/v6/messages/by-ids")) {
            const Json body = Json::parse(r.value("body", std::string("{}")));
            for (const auto& id : body["message_ids"]) {
                ids.append(QString::fromStdString(id.get<std::string>()));
            }
        }
        return ids;
    }
    bool isStored(const QString& id) { return run(store->read(id))->has_value(); }

    int sequence = 0;
};

TEST_F(SyncsOnTheStandIn, VoiceMemosAreStoredNewestFirstAndTheirPositionMovesAfterwards)
{
    seed(Json::array(
        {remote(QStringLiteral("vm-old"), 50, {{"type", "voicememo"}, {"folder_id", "f1"}}),
         remote(QStringLiteral("vm-new"), 10, {{"type", "voicememo"}, {"folder_id", "f1"}}),
         remote(QStringLiteral("channel"), 5)}));
    struct Case
    {
        const char* name;
        std::optional<QString> folder;
        std::optional<QString> workspace;
        QString positionId;
        size_t memos;
    };
    const Case cases[] = {
        {"workspace and folder", QStringLiteral("f1"), QStringLiteral("w-1"),
         QStringLiteral("voicememos- w-1-f1"), 2},
        {"workspace only", std::nullopt, QStringLiteral("w-1"), QStringLiteral("voicememos- w-1"),
         2},
        {"folder only", QStringLiteral("f1"), std::nullopt, QStringLiteral("voicememos- f1"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 start = clock.epochMilliseconds();
        const QList<Message> memos =
            testkit::runTask(repository->fetchVoiceMemos(c.folder, c.workspace));
        ASSERT_EQ(size_t(memos.size()), c.memos);
        EXPECT_EQ(memos[0].messageId, QStringLiteral("vm-new"));
        EXPECT_EQ(memos[1].messageId, QStringLiteral("vm-old"));
        const QUrlQuery query = queries("/v4/messages/voicememo").back();
        EXPECT_EQ(item(query, "workspace_id"), c.workspace.value_or(QString()));
        EXPECT_EQ(item(query, "folder_id"), c.folder.value_or(QString()));
        ASSERT_TRUE(testkit::waitUntil([&] {
            return positionOf(c.positionId, RequestTimeInfoType::updatedMessages).has_value();
        }));
        EXPECT_TRUE(isStored(QStringLiteral("vm-new"))) << "stored before the position moved";
        EXPECT_EQ(positionOf(c.positionId, RequestTimeInfoType::updatedMessages)->lastRequestTime,
                  start);
    }
    const size_t asked = received("/v4/messages/voicememo").size();
    EXPECT_TRUE(
        testkit::runTask(repository->fetchVoiceMemos(std::nullopt, std::nullopt)).isEmpty());
    EXPECT_EQ(received("/v4/messages/voicememo").size(), asked) << "neither id: no request";

    // All memos: the first run asks without a date, the next from the saved time.
    const qint64 start = clock.epochMilliseconds();
    EXPECT_TRUE(testkit::runTask(repository->refreshVoiceMemos()).isSuccess());
    EXPECT_FALSE(queries("/v4/messages/voicememo").back().hasQueryItem(QStringLiteral("date")));
    ASSERT_TRUE(testkit::waitUntil([&] {
        return positionOf(QStringLiteral("voicememos"), RequestTimeInfoType::updatedMessages)
            .has_value();
    }));
    clock.advance(1min);
    EXPECT_TRUE(testkit::runTask(repository->refreshVoiceMemos()).isSuccess());
    EXPECT_EQ(*DateTime::tryParse(item(queries("/v4/messages/voicememo").back(), "date")),
              DateTime::fromMillisecondsSinceEpoch(start, true));
}

TEST_F(SyncsOnTheStandIn, LabelAndNotesRefreshesSearchIdsThenFetchOnlyWhatIsMissing)
{
    seed(Json::array({remote(QStringLiteral("l1"), 30, {{"label_ids", {"a"}}}),
                      remote(QStringLiteral("l2"), 20, {{"label_ids", {"b"}}, {"notes", "n"}}),
                      remote(QStringLiteral("plain"), 10)}));

    // Listening starts a refresh with the same labels; the stored ones reach the listener.
    QList<QStringList> seen;
    Subscription watch =
        repository->globalWatchLabelMessages({QStringLiteral("b"), QStringLiteral("a")})
            .listen([&](const Result<QList<MessagePtr>>& list) {
                QStringList ids;
                for (const MessagePtr& m : list.value_or(QList<MessagePtr>())) {
                    ids.append(m->messageId);
                }
                ids.sort();
                seen.append(ids);
            });
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(50ms);
        return !seen.isEmpty() &&
               seen.last() == QStringList({QStringLiteral("l1"), QStringLiteral("l2")});
    }));
    ASSERT_TRUE(testkit::waitUntil([&] {
        return positionOf(QStringLiteral("labelrefresh-a,b-global"), RequestTimeInfoType::labels)
            .has_value();
    }));
    // The position is the time the refresh started; a first one looked back from an hour on.
    const qint64 saved =
        *positionOf(QStringLiteral("labelrefresh-a,b-global"), RequestTimeInfoType::labels)
             ->lastRequestTime;
    const QUrlQuery first = queries("/search/message-ids").at(0);
    EXPECT_EQ(all(first, "label_ids"), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(item(first, "limit"), QStringLiteral("100"));
    EXPECT_EQ(item(first, "sort_direction"), QStringLiteral("older"));
    EXPECT_EQ(*DateTime::tryParse(item(first, "created_or_updated_at")),
              DateTime::fromMillisecondsSinceEpoch(saved + 3'600'000, true));
    watch.cancel();

    // The next refresh asks from the saved time; everything is cached, nothing is fetched.
    const QStringList fetchedBefore = fetchedIds();
    clock.advance(1min);
    EXPECT_FALSE(testkit::runTask(repository->refreshLabelMessages({QStringLiteral("a")})));
    EXPECT_EQ(item(queries("/search/message-ids").back(), "sort_direction"),
              QStringLiteral("older"))
        << "another label set has its own position";
    EXPECT_FALSE(
        settled(repository->refreshLabelMessages({QStringLiteral("a"), QStringLiteral("b")})));
    const QUrlQuery again = queries("/search/message-ids").back();
    EXPECT_EQ(item(again, "sort_direction"), QStringLiteral("newer"));
    EXPECT_EQ(*DateTime::tryParse(item(again, "created_or_updated_at")),
              DateTime::fromMillisecondsSinceEpoch(saved, true));
    EXPECT_EQ(fetchedIds(), fetchedBefore);

    // Notes: 50 ids at most, only messages with notes.
    logs.clear();
    EXPECT_FALSE(settled(repository->refreshMessagesWithNotes()));
    const QUrlQuery notes = queries("/search/message-ids").back();
    EXPECT_EQ(item(notes, "limit"), QStringLiteral("50"));
    EXPECT_EQ(item(notes, "has_notes"), QStringLiteral("yes"));
    EXPECT_EQ(logs.containing(QStringLiteral("Doing full refresh")).size(), 1u);
    EXPECT_EQ(logs.containing(QStringLiteral("Found 1 message IDs with notes")).size(), 1u);
    EXPECT_TRUE(positionOf(QStringLiteral("notesrefresh-global-global"), RequestTimeInfoType::notes)
                    .has_value());
}

TEST_F(SyncsOnTheStandIn, OnlyMissingOrStaleMessagesAreFetched)
{
    seed(Json::array({remote(QStringLiteral("same"), 30), remote(QStringLiteral("missing"), 20),
                      remote(QStringLiteral("stale"), 10)}));
    // The stored copies: one as new as the service's, one older.
    EXPECT_FALSE(settled(
        repository->ensureNotifiedFromServer(Direction::older, std::nullopt, std::nullopt)));
    ASSERT_EQ(fetchedIds().size(), 3);
    auto storedStale = stored(QStringLiteral("stale"));
    storedStale.lastUpdatedAt = storedStale.lastUpdatedAt->add(-std::chrono::seconds(5));
    run(store->bulkRemove({QStringLiteral("stale"), QStringLiteral("missing")}));
    run(store->forceUpsert({storedStale}));
    logs.clear();

    EXPECT_FALSE(settled(
        repository->ensureNotifiedFromServer(Direction::older, std::nullopt, std::nullopt)));
    const QUrlQuery query = queries("/search/message-ids").back();
    EXPECT_EQ(item(query, "limit"), QStringLiteral("2000"));
    EXPECT_EQ(item(query, "notified_status"), QStringLiteral("notified"));
    QStringList second = fetchedIds().mid(3);
    second.sort();
    EXPECT_EQ(second, QStringList({QStringLiteral("missing"), QStringLiteral("stale")}));
    EXPECT_EQ(logs.containing(QStringLiteral("Fetching 2 out of 3 messages")).size(), 1u);

    // Nothing listed: nothing fetched.
    script("GET", "/search/message-ids",
           {{"status", 200},
            {"body", {{"ids", Json::array()}, {"has_more", false}, {"next_cursor", nullptr}}}});
    EXPECT_FALSE(settled(repository->ensureNotifiedFromServer(
        Direction::newer, QStringLiteral("c1"), QStringLiteral("w-1"))));
    EXPECT_EQ(fetchedIds().size(), 5);
}

TEST_F(SyncsOnTheStandIn, APlaylistSearchesByItsOwnFilters)
{
    seed(Json::array({remote(QStringLiteral("p1"), 10)}));
    struct Case
    {
        const char* name;
        Playlist playlist;
        QString limit;
        bool notifiedOnly;
    };
    const Case cases[] = {
        {"no limit, any heard status", Playlist{.name = QStringLiteral("all")},
         QStringLiteral("100"), false},
        {"its own limit, unheard only",
         Playlist{.name = QStringLiteral("unheard"),
                  .labelIds = {QStringLiteral("L")},
                  .userIds = {QStringLiteral("u-1")},
                  .conversationIds = {QStringLiteral("c1")},
                  .heardStatus = HeardStatus::unheard,
                  .limit = 7},
         QStringLiteral("7"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(settled(repository->searchPlaylistMessages(c.playlist)));
        const QUrlQuery query = queries("/search/message-ids").back();
        EXPECT_EQ(item(query, "limit"), c.limit);
        EXPECT_EQ(item(query, "sort_direction"), QStringLiteral("older"));
        EXPECT_EQ(item(query, "notified_status"),
                  c.notifiedOnly ? QStringLiteral("notified") : QStringLiteral("both"));
        EXPECT_EQ(all(query, "label_ids"), c.playlist.labelIds);
        EXPECT_EQ(all(query, "creator_ids"), c.playlist.userIds);
        EXPECT_EQ(all(query, "conversation_ids"), c.playlist.conversationIds);
    }
}

} // namespace
