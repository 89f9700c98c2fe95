#pragma once

#include "api/facade/ondrel_api_account_calls.h"
#include "api/facade/ondrel_api_conversation_calls.h"
#include "api/facade/ondrel_api_library_calls.h"
#include "api/facade/ondrel_api_message_calls.h"
#include "api/facade/stream_chunk.h"
#include "api/http/http_failure.h"
#include "api_client/frame/ondrel_dio_client.h"
#include "domain/core/call_context.h"
#include "domain/core/cancel_token.h"
#include "domain/core/result.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel {

class HttpClient;
class NetworkCircuitBreaker;
class OndrelLogger;

// The one object through which the data layers reach the service's REST interface: one method per
// backend call, forwarding to the first generated client, or sending a hand-written request on the
// first client's HTTP client. It retries nothing, caches nothing and makes no error values: the
// remote data sources turn its answers and failures into `OndrelError`s.
//
// This is the frame and the message-sending road: the start gate, the HTTP streaming calls of a
// take, the health calls and the remote log. The families of further methods join it in their own
// files. Created once at start, after the circuit breaker, which it is given; lives for the
// process.
namespace second_api_client {
class Swagger;
}

class OndrelApi : public OndrelApiMessageCalls,
                  public OndrelApiConversationCalls,
                  public OndrelApiAccountCalls,
                  public OndrelApiLibraryCalls
{
public:
    static constexpr std::chrono::milliseconds kStreamControlTimeout{15'000};
    // Added to a stream call's deadline for the transfer's own send and receive limits, so the
    // deadline, not the transport, ends a slow call.
    static constexpr std::chrono::milliseconds kTransportSlack{5'000};
    static constexpr std::chrono::milliseconds kProbeTimeout{10'000};

    struct Deps
    {
        // Gates the start calls; without one they are refused (see `startGate`).
        NetworkCircuitBreaker* breaker = nullptr;
        // The second generated client over the same service; calls that go through it fail
        // cleanly when it is absent (tests of the first client alone).
        std::shared_ptr<second_api_client::Swagger> swagger = nullptr;
        std::shared_ptr<OndrelLogger> logger = nullptr;
    };

    explicit OndrelApi(HttpClient& dio);
    OndrelApi(HttpClient& dio, Deps deps);
    ~OndrelApi();
    OndrelApi(const OndrelApi&) = delete;
    OndrelApi& operator=(const OndrelApi&) = delete;

    // The first client's HTTP client, which the facade does not own.
    HttpClient& dio() const { return m_dio; }
    // The first generated client over `dio()`; with a context, one whose requests carry it (an
    // agent's bearer, the managed-request mark, the caller's cancellation).
    const api_client::OndrelDioClient& ondrelDioClient() const { return *m_ondrelDioClient; }
    // The second generated client; null when none was given.
    const std::shared_ptr<second_api_client::Swagger>& swagger() const { return m_swagger; }
    const std::shared_ptr<OndrelLogger>& logger() const { return m_logger; }
    api_client::OndrelDioClient ondrelDioClient(CallContext context) const;

    // The start calls of conversation messages are refused before anything is built: with the
    // not-initialised failure when the facade was given no breaker, with
    // `CircuitBreakerOpenException` while the breaker is open. Absent when the call may go.
    std::optional<CausePtr> startGate() const;
    // Runs `send` behind the start gate.
    template <class T>
    QCoro::Task<CauseResult<T>> gated(std::function<QCoro::Task<CauseResult<T>>()> send) const
    {
        if (std::optional<CausePtr> refusal = startGate()) {
            co_return std::unexpected(*refusal);
        }
        co_return co_await send();
    }

    // POST /stream/{messageId}/chunks with {"chunks": [...]} and "X-Stream-Key". Cancelled with
    // "stream call deadline" after `timeout`, or with "stream call aborted" when `abort` is
    // cancelled first; either surfaces as the HTTP client's cancel failure.
    QCoro::Task<HttpResult> uploadStreamChunks(QString messageId, std::optional<CancelToken> abort,
                                               std::vector<StreamChunk> chunks, QString streamKey,
                                               std::chrono::milliseconds timeout);
    // POST /stream/{messageId}/finish and /cancel: no body, 15 s.
    QCoro::Task<HttpResult> finishStreamOverHttp(QString messageId, QString streamKey);
    QCoro::Task<HttpResult> cancelStreamOverHttp(QString messageId, QString streamKey);

    // GET /health: true for a 2xx answer within 10 s; false for anything else, failures included.
    QCoro::Task<bool> probeHealth();
    // GET /health: the decoded body of a 2xx answer; nothing otherwise, failures included.
    QCoro::Task<std::optional<HttpBody>> getHealth();
    // POST /log/debug with one {"msg", "url": null, "line": null} per line; the answer is dropped,
    // a failure passed on.
    QCoro::Task<std::optional<HttpFailure>> logDebug(QStringList lines);

private:
    QCoro::Task<HttpResult> streamCall(QString messageId, QString action, QString streamKey,
                                       std::chrono::milliseconds timeout,
                                       std::optional<CancelToken> abort,
                                       std::optional<HttpBody> body);

    std::shared_ptr<OndrelLogger> m_logger;
    NetworkCircuitBreaker* m_breaker;
    HttpClient& m_dio;
    std::unique_ptr<api_client::OndrelDioClient> m_ondrelDioClient;
    std::shared_ptr<second_api_client::Swagger> m_swagger;
};

} // namespace ondrel
