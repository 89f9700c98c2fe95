#include "data/messages/heard_queue/heard_queue_repository_impl.h"

#include "api/facade/ondrel_api_message_calls.h"
#include "api/http/http_body.h"
#include "api/resilience/network_failure_mapping.h"
#include "api_client/wire/json_value.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

#include <algorithm>

namespace ondrel {

namespace {

using std::chrono::milliseconds;

// The answer's status and body text: of the answer, or of the failed request's answer; none for
// a transfer that got no answer.
struct HeardAnswer
{
    std::optional<int> status;
    HttpBody body;
};

HeardAnswer answerOf(const second_api_client::SwaggerResult<bool>& result)
{
    if (result) {
        return HeardAnswer{result->statusCode(),
                           HttpBody::fromText(result->error.value_or(QString()))};
    }
    if (!result.error().response) {
        return HeardAnswer{};
    }
    const api_client::RawResponse& raw = *result.error().response;
    HttpBody body;
    if (const auto* text = std::get_if<QString>(&raw.body)) {
        body = HttpBody::fromText(*text);
    } else if (const auto* json = std::get_if<wire::JsonValue>(&raw.body)) {
        body = HttpBody::fromJson(json->get());
    }
    return HeardAnswer{raw.statusCode, body};
}

ResponseStatus classify(const HeardAnswer& answer)
{
    if (!answer.status) {
        return ResponseStatus::retry;
    }
    const int code = *answer.status;
    if (code >= 200 && code <= 299) {
        return ResponseStatus::success;
    }
    if (code == 401) {
        return ResponseStatus::sessionBlocked;
    }
    if (code == 403 && bodyRequestsForceLogout(answer.body)) {
        return ResponseStatus::sessionBlocked;
    }
    if (code >= 400 && code <= 499 && code != 429) {
        return ResponseStatus::failed;
    }
    return ResponseStatus::retry;
}

qint64 elapsedMs(const DateTime& since, const DateTime& now)
{
    return (now.microsecondsSinceEpoch() - since.microsecondsSinceEpoch()) / 1000;
}

} // namespace

QString responseStatusText(ResponseStatus status)
{
    return QStringLiteral("ResponseStatus.") + enumToText(kResponseStatusNames, status);
}

HeardQueueRepositoryImpl::HeardQueueRepositoryImpl(Deps deps, Clock& clock)
    : m_api(deps.api), m_local(std::move(deps.local)),
      m_networkStatus(std::move(deps.networkStatus)), m_clock(clock),
      m_logger(deps.logger ? std::move(deps.logger)
                           : LoggerFactory::getLogger(QStringLiteral("HeardQueueRepositoryImpl")))
{}

milliseconds HeardQueueRepositoryImpl::retryDelay(qint64 retryCount)
{
    const qint64 n = std::clamp<qint64>(retryCount, 0, 16);
    const qint64 delay = kMinRetryDelay.count() * (qint64(1) << n);
    return milliseconds(std::clamp<qint64>(delay, kMinRetryDelay.count(), kMaxRetryDelay.count()));
}

bool HeardQueueRepositoryImpl::isUp(NetworkStatus status)
{
    return status == NetworkStatus::connected || status == NetworkStatus::refreshing;
}

QCoro::Task<void> HeardQueueRepositoryImpl::enqueue(MessageHeardQueueItem item)
{
    auto self = shared_from_this();
    if (!m_session) {
        m_logger->i(QStringLiteral("[HeardQueue] Dropping the heard position for ") +
                    item.messageId + QStringLiteral(": the session has ended"));
        co_return;
    }
    const QString id = MessageHeardQueueItem::compositeIdOf(item.messageId);
    auto stored = co_await m_local->readAll();
    if (!stored) {
        m_logger->e(QStringLiteral("[HeardQueue] Could not read the stored positions"),
                    {.cause = stored.error()});
    }
    item.id = id;
    item.retryCount = 0;
    item.lastAttemptAt.reset();
    for (const MessageHeardQueueItem& earlier : stored.value_or(QList<MessageHeardQueueItem>())) {
        if (earlier.id == id) {
            // A newer position replaces the older one but keeps its back-off.
            item.retryCount = earlier.retryCount;
            item.lastAttemptAt = earlier.lastAttemptAt;
        }
    }
    if (VoidResult failed = co_await m_local->upsert(item)) {
        m_logger->e(QStringLiteral("[HeardQueue] Could not store the heard position for ") +
                        item.messageId,
                    {.cause = *failed});
    }
    co_await beginProcessing();
}

QCoro::Task<void> HeardQueueRepositoryImpl::beginProcessing()
{
    if (m_running) {
        co_return;
    }
    m_network.cancel();
    std::weak_ptr<HeardQueueRepositoryImpl> weak = weak_from_this();
    m_network = m_networkStatus.listen([weak](const NetworkStatus& status) {
        if (auto self = weak.lock()) {
            self->onNetworkStatus(status);
        }
    });
    startLoop();
}

QCoro::Task<void> HeardQueueRepositoryImpl::endProcessing(bool endSession)
{
    m_running = false;
    ++m_loopTicket;
    if (endSession) {
        m_session.reset();
    }
    m_network.cancel();
    co_return;
}

QCoro::Task<VoidResult> HeardQueueRepositoryImpl::resumeAfterTeardown(bool dropLeftovers)
{
    auto self = shared_from_this();
    VoidResult outcome;
    if (dropLeftovers) {
        auto dropped = co_await m_local->clear();
        if (!dropped) {
            outcome = dropped.error();
        } else if (*dropped > 0) {
            m_logger->i(QStringLiteral("[HeardQueue] Dropped %1 row(s) left behind by the teardown")
                            .arg(*dropped));
        }
    }
    if (!m_session) {
        m_session = m_nextSession++;
    }
    co_return outcome;
}

QCoro::Task<qint64> HeardQueueRepositoryImpl::getHeardQueueSize()
{
    auto size = co_await m_local->getSize();
    co_return size.value_or(0);
}

void HeardQueueRepositoryImpl::startLoop()
{
    m_running = true;
    const quint64 ticket = ++m_loopTicket;
    runDetached(loop(weak_from_this(), ticket), QStringLiteral("heard queue"));
}

QCoro::Task<void> HeardQueueRepositoryImpl::loop(std::weak_ptr<HeardQueueRepositoryImpl> weak,
                                                 quint64 ticket)
{
    for (;;) {
        auto self = weak.lock();
        if (!self || !self->m_running || self->m_loopTicket != ticket) {
            co_return;
        }
        if (!isUp(self->m_lastStatus)) {
            self->m_running = false;
            co_return;
        }
        auto items = co_await self->m_local->readAll();
        if (!self->m_running || self->m_loopTicket != ticket) {
            co_return;
        }
        if (!isUp(self->m_lastStatus)) {
            // The network went while the store was read.
            self->m_running = false;
            co_return;
        }
        milliseconds wait{1000};
        if (!items) {
            self->m_logger->e(QStringLiteral("[HeardQueue] Could not read the stored positions"),
                              {.cause = items.error()});
        } else if (items->isEmpty()) {
            if (self->m_inFlight.isEmpty()) {
                self->m_running = false;
                co_return;
            }
            wait = milliseconds(500);
        } else {
            const DateTime now = DateTime::now(self->m_clock);
            QList<MessageHeardQueueItem> due;
            for (const MessageHeardQueueItem& item : *items) {
                if (due.size() >= kMaxInFlight - self->m_inFlight.size()) {
                    break;
                }
                if (self->m_inFlight.contains(item.id)) {
                    continue;
                }
                if (item.lastAttemptAt &&
                    elapsedMs(*item.lastAttemptAt, now) < retryDelay(item.retryCount).count()) {
                    continue;
                }
                due.append(item);
            }
            if (!due.isEmpty()) {
                for (const MessageHeardQueueItem& item : due) {
                    self->m_inFlight.insert(item.id);
                    runDetached(sendOne(weak, item, self->m_session.value_or(0)),
                                QStringLiteral("heard position send"));
                }
                wait = milliseconds(100);
            }
        }
        Clock& clock = self->m_clock;
        self.reset(); // waiting does not keep the queue alive
        co_await clock.delay(wait);
    }
}

QCoro::Task<void> HeardQueueRepositoryImpl::sendOne(std::weak_ptr<HeardQueueRepositoryImpl> weak,
                                                    MessageHeardQueueItem item, quint64 session)
{
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    auto sending = self->send(item);
    std::optional<ResponseStatus> sent =
        co_await withTimeout(self->m_clock, std::move(sending), kSendTimeout);
    const ResponseStatus outcome = sent.value_or(ResponseStatus::retry);
    if (self->m_session != session) {
        self->m_logger->i(QStringLiteral("[HeardQueue] Dropping a result for ") + item.messageId +
                          QStringLiteral(": the session ended while it was in flight"));
    } else {
        switch (outcome) {
        case ResponseStatus::retry:
            co_await self->recordFailedAttempt(item.id);
            break;
        case ResponseStatus::sessionBlocked:
            self->m_logger->w(
                QStringLiteral("Heard queue paused: the session no longer satisfies the server"));
            co_await self->recordFailedAttempt(item.id);
            self->m_running = false;
            break;
        case ResponseStatus::success:
        case ResponseStatus::failed:
            if (VoidResult failed = co_await self->m_local->remove(item.id)) {
                self->m_logger->e(QStringLiteral("Error processing heard queue item"),
                                  {.cause = *failed});
            }
            break;
        }
    }
    self->m_inFlight.remove(item.id);
}

QCoro::Task<ResponseStatus> HeardQueueRepositoryImpl::send(MessageHeardQueueItem item)
{
    OndrelApiMessageCalls* api = m_api;
    if (api == nullptr) {
        co_return ResponseStatus::retry;
    }
    auto call =
        api->postHeardUpdate(item.workspaceId, item.messageId, item.positionMs, item.completed);
    const second_api_client::SwaggerResult<bool> answer = co_await std::move(call);
    co_return classify(answerOf(answer));
}

QCoro::Task<void> HeardQueueRepositoryImpl::recordFailedAttempt(QString id)
{
    auto self = shared_from_this();
    auto items = co_await m_local->readAll();
    if (!items) {
        m_logger->e(QStringLiteral("Error processing heard queue item"), {.cause = items.error()});
        co_return;
    }
    for (const MessageHeardQueueItem& item : *items) {
        if (item.id != id) {
            continue;
        }
        MessageHeardQueueItem failed =
            item.copyWith({.retryCount = item.retryCount + 1,
                           .lastAttemptAt = Wrapped<DateTime>{DateTime::now(m_clock)}});
        if (VoidResult written = co_await m_local->upsert(failed)) {
            m_logger->e(QStringLiteral("Error processing heard queue item"), {.cause = *written});
        }
        co_return;
    }
}

QCoro::Task<void> HeardQueueRepositoryImpl::makePendingItemsEligibleNow()
{
    auto self = shared_from_this();
    auto items = co_await m_local->readAll();
    if (!items) {
        co_return;
    }
    for (const MessageHeardQueueItem& item : *items) {
        if (item.lastAttemptAt) {
            co_await m_local->upsert(item.copyWith({.lastAttemptAt = Wrapped<DateTime>{}}));
        }
    }
}

void HeardQueueRepositoryImpl::onNetworkStatus(NetworkStatus status)
{
    const bool wasUp = isUp(m_lastStatus);
    m_lastStatus = status;
    if (!isUp(status) || wasUp) {
        return;
    }
    struct Recovery
    {
        static QCoro::Task<void> run(std::weak_ptr<HeardQueueRepositoryImpl> weak)
        {
            auto self = weak.lock();
            if (!self) {
                co_return;
            }
            co_await self->makePendingItemsEligibleNow();
            if (!self->m_running) {
                self->startLoop();
            }
        }
    };
    runDetached(Recovery::run(weak_from_this()), QStringLiteral("heard queue recovery"));
}

} // namespace ondrel
