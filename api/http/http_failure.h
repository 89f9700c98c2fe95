#pragma once

#include "api/http/http_request_options.h"
#include "api/http/http_response.h"
#include "domain/core/ondrel_error.h"

#include <QString>
#include <expected>
#include <optional>

namespace ondrel {

// Why a request of the HTTP client failed. The circuit breaker and the managed-request queue
// classify failures by this kind, so transport errors must land on the right one.
enum class HttpFailureKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    // An answer with a status the request does not accept.
    badResponse,
    // The caller cancelled, or a hook refused the request (the open breaker).
    cancel,
    connectionError,
    unknown,
};

QString toString(HttpFailureKind kind);

// A failed request: its kind, the request, the answer when one came, a message and the error
// beneath it. A value like any other; hooks pass it on, replace it or turn it into an answer.
struct HttpFailure
{
    HttpFailureKind kind = HttpFailureKind::unknown;
    HttpRequest request;
    std::optional<HttpResponse> response;
    QString message;
    // What lies beneath (a socket error, the breaker's refusal); absent for a bad response.
    CausePtr error;

    std::optional<int> statusCode() const;
    // The message, else the underlying error's text, else the kind's name.
    QString describe() const;

    static HttpFailure badResponse(HttpResponse response);
    static HttpFailure of(HttpFailureKind kind, HttpRequest request, QString message,
                          CausePtr error = nullptr);
};

using HttpResult = std::expected<HttpResponse, HttpFailure>;

// An HTTP failure carried as the cause of an `OndrelError`: the crash-report filter and the
// retry logic learn its status, whether it is a transport failure and whether the stack logged it.
class HttpFailureCause final : public ErrorCause
{
public:
    explicit HttpFailureCause(HttpFailure failure) : m_failure(std::move(failure)) {}

    const HttpFailure& failure() const { return m_failure; }

    QString toString() const override;
    QString typeName() const override { return QStringLiteral("HttpFailure"); }
    std::optional<int> httpStatus() const override { return m_failure.statusCode(); }
    bool isTransportFailure() const override;
    bool wasHandledByInterceptor() const override;

private:
    HttpFailure m_failure;
};

// Whether a cause of type T lies anywhere down the chain: through an HTTP failure's underlying
// error, an OndrelError's cause and a judged cause (the breaker's refusal and a time-out arrive
// wrapped). The depth bound guards against a chain that loops.
template <class T> bool hasCauseInChain(const ErrorCause* cause)
{
    for (int depth = 0; cause && depth < 16; ++depth) {
        if (dynamic_cast<const T*>(cause)) {
            return true;
        }
        if (const auto* http = dynamic_cast<const HttpFailureCause*>(cause)) {
            cause = http->failure().error.get();
        } else if (const OndrelError* error = cause->asOndrelError()) {
            cause = error->cause.get();
        } else if (auto judged = cause->judgedCause()) {
            cause = judged.get();
        } else {
            return false;
        }
    }
    return false;
}

// A time-out of the transfer (connect, send or receive), a connection error, a cancel (which covers
// the breaker's refusal), or an underlying error that is itself a transport failure.
bool isTransportFailure(const HttpFailure& failure);

} // namespace ondrel
