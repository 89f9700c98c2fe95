#pragma once

#include "domain/core/ondrel_error.h"
#include "domain/core/result.h"
#include "domain/messages/message.h"
#include "domain/messages/pending_message.h"
#include "domain/messages/send_queue_enums.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class OndrelApi;

// The reading of one answered start request.
struct StartMessageOutcome
{
    bool ok = false;
    // 0 when the answer had none.
    int statusCode = 0;
    std::optional<QString> body = {};
    CausePtr error = {};
    std::optional<Message> message = {};
    std::optional<QString> streamKey = {};
    bool requestsForceLogout = false;
    std::optional<std::chrono::seconds> retryAfter = {};
};

// The reading of a start that got no answer.
struct StartMessageFailure
{
    StartMessageFailureKind kind = StartMessageFailureKind::transport;
    // -1 when there is none.
    int statusCode = -1;
    std::optional<QString> errorType = {};

    // A time-out cause (the client's connect, send or receive time-out included) is `timeout`;
    // else the error value made of it: a code of 1 or more is `http`, anything else `transport`.
    static StartMessageFailure fromCause(const CausePtr& cause);
    static StartMessageFailure fromOndrelError(const OndrelError& error);
};

// How one start request ended: answered (`outcome`, which may be a refusal), not answered
// (`failure`), refused by the open circuit breaker before it went out, or answered with nothing
// (all three empty: the second client gave no answer to read).
struct StartCallAnswer
{
    std::optional<StartMessageOutcome> outcome = {};
    std::optional<StartMessageFailure> failure = {};
    bool breakerOpen = false;
};

// How a completion upload ended: the completed message, or the failure with what its answer said.
struct CompletionAnswer
{
    std::optional<Message> message = {};
    // An answer without a body (or none at all) when the message is absent.
    bool answered = false;
    // The HTTP answer of a failure; none for a failure without an answer.
    std::optional<int> statusCode = {};
    std::optional<QString> responseText = {};
    bool requestsForceLogout = false;
    std::optional<std::chrono::seconds> retryAfter = {};
    bool breakerOpen = false;
    // The failure's own text when there was no answer.
    QString errorText = {};
};

// A Retry-After header value read as whole seconds: empty or absent gives none; a whole number
// above 0 that many seconds (a number too large for any timer is held at `kMaxRetryAfter`); a whole
// number of 0 or less none; any other text (an HTTP date) 120 s.
inline constexpr std::chrono::seconds kMaxRetryAfter{std::chrono::hours(24 * 365)};
std::optional<std::chrono::seconds> parseStartRetryAfter(const std::optional<QString>& header);

// What the outgoing queue asks of the service's REST interface: the five start requests, the
// single-request audio uploads and the completion upload. Every call answers; none throws.
class SendQueueCalls
{
public:
    virtual ~SendQueueCalls() = default;

    // The start request of the row's type.
    virtual QCoro::Task<StartCallAnswer> start(PendingMessage row, bool streamedTake) = 0;
    // A recorded file made into a message in one request (a voice memo, or a conversation
    // message); the error value of a failure (with the answer's status as its code).
    virtual QCoro::Task<Result<Message>> sendRecordedAudio(PendingMessage row,
                                                           QByteArray bytes) = 0;
    // The started message's file.
    virtual QCoro::Task<CompletionAnswer> complete(QString messageId, qint64 durationMs,
                                                   QByteArray bytes) = 0;
};

// The calls over the facade: the channel start through the first client behind the start gate,
// the other starts through the second client, the uploads through the first client.
class OndrelApiSendQueueCalls final : public SendQueueCalls
{
public:
    explicit OndrelApiSendQueueCalls(std::shared_ptr<OndrelApi> api);

    QCoro::Task<StartCallAnswer> start(PendingMessage row, bool streamedTake) override;
    QCoro::Task<Result<Message>> sendRecordedAudio(PendingMessage row, QByteArray bytes) override;
    QCoro::Task<CompletionAnswer> complete(QString messageId, qint64 durationMs,
                                           QByteArray bytes) override;

private:
    std::shared_ptr<OndrelApi> m_api;
};

} // namespace ondrel
