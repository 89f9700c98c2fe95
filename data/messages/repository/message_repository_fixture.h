#pragma once

// The message repository on the real local message store (temp files, behind its instrumented
// wrapper) against the stand-in service, with a stored profile, the real cursor chain, a
// recording audio cache and analytics.
#include "data/core/request_time_info_repository.h"
#include "data/messages/remote/message_stand_in_fixture.h"
#include "data/messages/repository/instrumented_message_repository.h"
#include "data/messages/repository/message_repository_impl.h"
#include "data/messages/store/instrumented_local_message_data_source.h"
#include "data/sync/sync_test_fixture.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "utils/analytics.h"

namespace ondrel::message_repository_testing {

using message_remote_testing::Json;

class RecordingAudioCache final : public AudioCacheRepository
{
public:
    QStringList cached;

    bool isEnabled() override { return true; }
    QCoro::Task<CachedAudio> getAudioForMessage(Message, QString) override { co_return {}; }
    void cache(QList<Message> messages) override
    {
        for (const Message& m : messages) {
            cached.append(m.messageId);
        }
    }
    Stream<bool> wasCached(QString, QString) override { return {}; }
    QCoro::Task<qint64> getSize() override { co_return 0; }
    QCoro::Task<void> clear() override { co_return; }
};

// The real positions, or a failure for every write while `failWrites` is set.
class Cursors final : public RequestTimeInfoRepository
{
public:
    explicit Cursors(std::shared_ptr<LocalRequestTimeInfoDataSource> chain)
        : m_inner(std::make_shared<RequestTimeInfoRepositoryImpl>(std::move(chain)))
    {}
    bool failWrites = false;

    QCoro::Task<Result<std::optional<RequestTimeInfo>>>
    getRequestTimeInfo(QString id, RequestTimeInfoType type) override
    {
        return m_inner->getRequestTimeInfo(std::move(id), type);
    }
    QCoro::Task<VoidResult> updateRequestTimeInfo(RequestTimeInfo info) override
    {
        if (failWrites) {
            return refused();
        }
        return m_inner->updateRequestTimeInfo(std::move(info));
    }
    QCoro::Task<Result<QList<RequestTimeInfo>>> getAllRequestTimeInfo() override
    {
        return m_inner->getAllRequestTimeInfo();
    }
    QCoro::Task<VoidResult> clearPositions() override { return m_inner->clearPositions(); }
    QCoro::Task<void> clear() override { return m_inner->clear(); }

private:
    static QCoro::Task<VoidResult> refused()
    {
        co_return OndrelError{.message = QStringLiteral("cursor store closed")};
    }
    std::shared_ptr<RequestTimeInfoRepositoryImpl> m_inner;
};

class MessageRepositoryTest : public message_remote_testing::MessageStandInTest
{
protected:
    void SetUp() override
    {
        MessageStandInTest::SetUp();
        cursorStore = std::make_shared<Cursors>(cursors);
        repository = makeRepository(remote);
    }
    void TearDown() override
    {
        repository.reset();
        MessageStandInTest::TearDown();
    }

    std::shared_ptr<MessageRepositoryImpl>
    makeRepository(std::shared_ptr<RemoteMessageDataSource> source)
    {
        return MessageRepositoryImpl::create(
            {.local = std::make_shared<InstrumentedLocalMessageDataSource>(store, registry),
             .localInteractions = std::make_shared<LocalMessageInteractionDataSourceImpl>(document),
             .remote = std::move(source),
             .audioCache = audioCache,
             .localRepository = preferences.repository,
             .conversations = nullptr,
             .requestTimeInfo = cursorStore,
             .analytics = analytics,
             .triggerManaged = {},
             .logger = nullptr,
             .clock = clock});
    }
    // Runs the task to its end, moving virtual time on while it waits, so batching timers armed
    // after a store read (on its worker) still fire; real I/O is waited for.
    template <typename T> T settled(QCoro::Task<T> task)
    {
        auto out = std::make_shared<std::optional<T>>();
        runDetached(keep(std::move(task), out), QStringLiteral("settled"));
        EXPECT_TRUE(testkit::waitUntil([&] {
            clock.advance(std::chrono::milliseconds(50));
            return out->has_value();
        }));
        return out->has_value() ? std::move(**out) : T{};
    }
    template <typename T>
    static QCoro::Task<void> keep(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
    {
        out->emplace(co_await std::move(task));
    }

    testkit::TempFolder prefsFolder;
    sync_testing::Preferences preferences{prefsFolder.path()};
    std::shared_ptr<RecordingAudioCache> audioCache = std::make_shared<RecordingAudioCache>();
    std::shared_ptr<telemetry::RecordingAnalyticsClient> analyticsClient =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(analyticsClient);
    std::shared_ptr<Cursors> cursorStore;
    std::shared_ptr<MessageRepositoryImpl> repository;
};

} // namespace ondrel::message_repository_testing
