#include "app/recording/application/take_writer.h"

#include "domain/core/ondrel_logger.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"

#include <algorithm>
#include <vector>

namespace ondrel {

namespace {

LogContext packetContext(const StreamingPacket& packet)
{
    return {{QStringLiteral("messageId"), packet.messageId},
            {QStringLiteral("sequence"), QString::number(packet.sequenceNumber)}};
}

} // namespace

TakeWriter::TakeWriter(std::shared_ptr<OndrelLogger> logger, QString messageId,
                       std::shared_ptr<TakePacketQueue> sendQueue, Clock& clock)
    : m_log(std::move(logger)), m_messageId(std::move(messageId)), m_queue(std::move(sendQueue)),
      m_clock(clock)
{
    m_chainIdle.complete();
}

void TakeWriter::onChunk(QByteArray bytes, std::chrono::microseconds duration)
{
    if (m_closed) {
        return;
    }
    m_endSeen = false;
    StreamingPacket packet{
        .messageId = m_messageId, .sequenceNumber = m_nextSequence, .data = std::move(bytes)};
    ++m_nextSequence;
    m_waiting.push_back({std::move(packet),
                         std::chrono::duration_cast<std::chrono::milliseconds>(duration).count()});
    if (!m_pumping) {
        m_pumping = true;
        m_chainIdle = Completer<void>();
        runDetached(pump(shared_from_this()), QStringLiteral("store a take's packets"));
    }
}

QCoro::Task<void> TakeWriter::pump(std::shared_ptr<TakeWriter> self)
{
    while (!self->m_waiting.empty()) {
        Pending next = std::move(self->m_waiting.front());
        self->m_waiting.pop_front();
        Result<std::optional<PendingMessage>> stored =
            co_await self->m_queue->addPacket(next.packet, next.durationMs);
        if (!stored) {
            self->m_log->e(QStringLiteral("Failed to store packet"),
                           {.cause = stored.error(), .context = packetContext(next.packet)});
            self->startRetry(std::move(next));
        }
    }
    self->m_pumping = false;
    self->m_chainIdle.complete();
}

QCoro::Task<VoidResult> TakeWriter::storeAgain(std::shared_ptr<TakePacketQueue> queue,
                                               Pending pending)
{
    Result<std::optional<PendingMessage>> stored =
        co_await queue->addPacket(pending.packet, pending.durationMs);
    if (!stored) {
        co_return stored.error();
    }
    co_return std::nullopt;
}

void TakeWriter::startRetry(Pending pending)
{
    const int key = m_nextRetryKey++;
    m_retries.emplace(key, Completer<void>());
    std::shared_ptr<TakePacketQueue> queue = m_queue;
    std::weak_ptr<TakeWriter> weak = weak_from_this();
    std::function<QCoro::Task<VoidResult>()> action = [queue, pending] {
        return storeAgain(queue, pending);
    };
    std::function<void(const OndrelError&)> giveUp = [weak, pending](const OndrelError& error) {
        if (auto writer = weak.lock()) {
            writer->m_gaveUp = true;
            writer->m_log->e(QStringLiteral("Gave up storing packet"),
                             {.cause = error, .context = packetContext(pending.packet)});
        }
    };
    RetryOptions options{
        .isDone = [queue, pending] { return queue->isPacketDelivered(pending.packet); },
        .waitFirst = true};
    QCoro::Task<void> retry =
        retryWithBackoff(m_clock, std::move(action), std::move(giveUp), std::move(options));
    runDetached(afterRetry(shared_from_this(), std::move(retry), key),
                QStringLiteral("retry a take's packet"));
}

QCoro::Task<void> TakeWriter::afterRetry(std::shared_ptr<TakeWriter> self, QCoro::Task<void> retry,
                                         int key)
{
    co_await std::move(retry);
    auto done = self->m_retries.find(key);
    if (done != self->m_retries.end()) {
        Completer<void> finished = done->second;
        self->m_retries.erase(done);
        finished.complete();
    }
}

QCoro::Task<void> TakeWriter::retryWithBackoff(Clock& clock,
                                               std::function<QCoro::Task<VoidResult>()> action,
                                               std::function<void(const OndrelError&)> giveUp,
                                               RetryOptions options)
{
    const auto deadline = clock.elapsed() + std::chrono::microseconds(kRetryBudget);
    std::chrono::milliseconds wait = kFirstRetryWait;
    bool waitFirst = options.waitFirst;
    while (true) {
        if (waitFirst) {
            co_await clock.delay(wait);
            wait = std::min<std::chrono::milliseconds>(wait * 2, kLongestRetryWait);
        }
        if (options.isDone && options.isDone()) {
            co_return;
        }
        VoidResult failed = co_await action();
        if (!failed) {
            co_return;
        }
        if (clock.elapsed() >= deadline) {
            giveUp(*failed);
            co_return;
        }
        if (options.onFailure) {
            options.onFailure(*failed);
        }
        waitFirst = true;
    }
}

void TakeWriter::onEndOfData()
{
    if (m_endOfData) {
        m_endOfData->complete();
        return;
    }
    // A marker before the take's first chunk is the recorder resetting for a new take.
    if (m_nextSequence > 0) {
        m_endSeen = true;
    }
}

Completer<void> TakeWriter::expectEndOfData()
{
    if (!m_endOfData) {
        m_endOfData.emplace();
    }
    if (m_endSeen && !m_endOfData->isCompleted()) {
        m_endOfData->complete();
    }
    return *m_endOfData;
}

bool TakeWriter::reachedEndOfData() const
{
    return m_endOfData && m_endOfData->isCompleted();
}

QCoro::Task<void> TakeWriter::written()
{
    auto self = shared_from_this();
    while (true) {
        if (self->m_pumping) {
            Completer<void> idle = self->m_chainIdle;
            co_await idle.future();
            continue;
        }
        if (self->m_retries.empty()) {
            break;
        }
        std::vector<Completer<void>> running;
        for (const auto& [key, retry] : self->m_retries) {
            running.push_back(retry);
        }
        for (const Completer<void>& retry : running) {
            co_await retry.future();
        }
    }
}

void TakeWriter::close()
{
    m_closed = true;
    m_subscription.cancel();
}

} // namespace ondrel
