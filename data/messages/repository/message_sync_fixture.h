#pragma once

// The message repository as the conversation screens and the player use it: the positions in
// the real cursor chain over the messages database, the real heard-position queue delivering to
// the stand-in, and a recording conversation side (the conversation repository is another
// module's).
#include "data/core/local_request_time_info_data_source_impl.h"
#include "data/messages/heard_queue/heard_queue_repository_impl.h"
#include "data/messages/repository/message_repository_fixture.h"

#include <QUrlQuery>

namespace ondrel::message_repository_testing {

class RecordingConversations final : public MessageConversationServices
{
public:
    struct Denial
    {
        std::optional<QString> conversationId;
        QString method;
        QString className;
    };
    std::vector<std::pair<QString, Fields>> updates;
    std::vector<Denial> denials;
    std::vector<std::pair<QString, DateTime>> sortOrders;

    QCoro::Task<std::optional<Channel>> getChannel(QString) override { co_return std::nullopt; }
    QCoro::Task<void> setSortOrder(QString conversationId, DateTime time) override
    {
        sortOrders.emplace_back(conversationId, time);
        co_return;
    }
    QCoro::Task<std::optional<QString>> getWebContactChannel(QString, QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> handleNotFoundError(QString) override { co_return; }
    QCoro::Task<void> handleForbiddenError(std::optional<QString> conversationId, QString method,
                                           QString className) override
    {
        denials.push_back({conversationId, method, className});
        co_return;
    }
    QCoro::Task<Result<std::optional<Channel>>> update(QString conversationId,
                                                       Fields fields) override
    {
        updates.emplace_back(conversationId, fields);
        co_return std::optional<Channel>();
    }
};

class MessageSyncTest : public MessageRepositoryTest
{
protected:
    void SetUp() override
    {
        MessageRepositoryTest::SetUp();
        rebuild();
    }
    void TearDown() override
    {
        stopHeardQueue();
        MessageRepositoryTest::TearDown();
    }

    // The repository over the current files, as after a start of the application.
    void rebuild()
    {
        cursorStore = std::make_shared<Cursors>(
            buildRequestTimeInfoChain({.messages = db, .documentStore = cursors}));
        heardLocal = std::make_shared<LocalHeardQueueDataSourceImpl>(document);
        heardQueue = std::make_shared<HeardQueueRepositoryImpl>(
            HeardQueueRepositoryImpl::Deps{.api = &facade.api,
                                           .local = heardLocal,
                                           .networkStatus = network.stream(),
                                           .logger = nullptr},
            clock);
        repository = MessageRepositoryImpl::create(
            {.local = store,
             .localInteractions = std::make_shared<LocalMessageInteractionDataSourceImpl>(document),
             .remote = remote,
             .audioCache = audioCache,
             .localRepository = preferences.repository,
             .conversations = conversations,
             .requestTimeInfo = cursorStore,
             .heardQueue = heardQueue,
             .analytics = analytics,
             .triggerManaged = {},
             .logger = nullptr,
             .clock = clock});
    }
    void stopHeardQueue()
    {
        if (!heardQueue) {
            return;
        }
        testkit::runTask(heardQueue->endProcessing(false));
        testkit::waitUntil([&] { return heardQueue->inFlightCount() == 0; });
        clock.advance(std::chrono::seconds(2));
        repository.reset();
        heardQueue.reset();
        heardLocal.reset();
    }
    // Closes everything and opens it again from the same files.
    void restartAll()
    {
        stopHeardQueue();
        restart();
        rebuild();
    }

    std::optional<RequestTimeInfo> positionOf(const QString& id, RequestTimeInfoType type)
    {
        auto read = message_store_testing::run(cursorStore->getRequestTimeInfo(id, type));
        EXPECT_TRUE(read.has_value());
        return read ? *read : std::nullopt;
    }
    void setPosition(const QString& id, RequestTimeInfoType type, std::optional<qint64> time,
                     std::optional<QString> cursor)
    {
        auto failed = message_store_testing::run(cursorStore->updateRequestTimeInfo(
            {.id = id, .type = type, .lastRequestTime = time, .cursor = std::move(cursor)}));
        ASSERT_FALSE(failed.has_value());
    }
    static QUrlQuery queryOf(const Json& request)
    {
        return QUrlQuery(QString::fromStdString(request.value("query", std::string())));
    }
    // The heard positions the stand-in received, by message id.
    std::map<QString, qint64> heardByMessage()
    {
        std::map<QString, qint64> out;
        for (const auto& entry : call(QStringLiteral("GET"), QStringLiteral("/__control/heard"))) {
            out[QString::fromStdString(entry.value("message_id", std::string()))] =
                entry.value("ms", qint64(0));
        }
        return out;
    }

    BehaviorSubject<NetworkStatus> network{NetworkStatus::connected};
    std::shared_ptr<RecordingConversations> conversations =
        std::make_shared<RecordingConversations>();
    std::shared_ptr<LocalHeardQueueDataSourceImpl> heardLocal;
    std::shared_ptr<HeardQueueRepositoryImpl> heardQueue;
};

} // namespace ondrel::message_repository_testing
