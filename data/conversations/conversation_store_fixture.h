#pragma once

// Conversations and a store on a real file for the conversation data tests.
#include "data/conversations/conversations_database.h"
#include "data/conversations/local_conversation_data_source_impl.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/sqlite/sqlite_test_fixture.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>

namespace ondrel::conversation_store_testing {

inline Collaborator member(const QString& id,
                           CollaboratorStatus status = CollaboratorStatus::active,
                           CollaboratorRole role = CollaboratorRole::member)
{
    return Collaborator{.userGuid = id, .roleCd = role, .status = status};
}

// A stored-ready conversation of workspace "w1" with the signed-in user "me" as active member.
inline Channel channelOf(const QString& id, const QString& name = QStringLiteral("Team"),
                         qint64 updatedMs = 1'700'000'000'000)
{
    return Channel::make(Channel{
        .workspaceGuid = QStringLiteral("w1"),
        .channelGuid = id,
        .channelName = name,
        .unreadCnt = 0,
        .lastUpdatedTs = updatedMs,
        .createdTs = 1'600'000'000'000,
        .collaborators = {member(QStringLiteral("me")), member(QStringLiteral("u2"))},
        .type = ConversationType::namedConversation,
        .visibility = ConversationVisibility::private_,
        .sortOrder = DateTime::fromMillisecondsSinceEpoch(updatedMs),
        .maxSequenceNumber = 10,
        .seenSeq = 9,
    });
}

template <typename T> struct Collected
{
    std::vector<T> events;
    Subscription subscription;
};

template <typename T> std::shared_ptr<Collected<T>> collect(Stream<T> stream)
{
    auto collected = std::make_shared<Collected<T>>();
    collected->subscription =
        stream.listen([raw = collected.get()](const T& event) { raw->events.push_back(event); });
    return collected;
}

template <typename T> T run(QCoro::Task<T> task)
{
    return testkit::runTask(std::move(task));
}

using ConversationWorkerGate = sqlite::testing::WorkerGate;

class ConversationStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { open(); }
    void TearDown() override
    {
        store.reset();
        if (db) {
            run(db->close());
        }
    }
    void open()
    {
        db = conversations_db::open(folder.path(), clock);
        store = LocalConversationDataSourceImpl::create(
            {.database = db, .legacyDatabase = {}, .dataFolder = folder.path(), .clock = clock});
    }
    void reopen()
    {
        store.reset();
        run(db->close());
        open();
    }
    qint64 scalar(const QString& sql)
    {
        auto row = run(db->selectOne(sql));
        return row && *row ? (*row)->value(0).toInteger().value_or(-1) : -1;
    }
    void upsertAll(const QList<Channel>& channels)
    {
        auto failed = run(store->bulkUpsert(channels));
        ASSERT_FALSE(failed.has_value()) << failed->message.toStdString();
    }
    static bool until(const std::function<bool()>& done) { return testkit::waitUntil(done); }

    testkit::TempFolder folder;
    VirtualClock clock;
    std::shared_ptr<sqlite::Database> db;
    std::shared_ptr<LocalConversationDataSourceImpl> store;
};

} // namespace ondrel::conversation_store_testing
