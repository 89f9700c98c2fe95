#pragma once

#include "api/http/http_failure.h"
#include "api/http/http_request_options.h"

#include <QObject>
#include <memory>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace ondrel {

class Clock;

// One transfer of a request over Qt Network, without any hook: redirects, time-outs, cancellation
// and body decoding. Every time-out runs on the injected clock, so tests drive them virtually.
//
// Redirects are followed here rather than by Qt, so that a redirect to another origin drops the
// credential headers instead of carrying the user's token to a host that is not the service.
class HttpTransport
{
public:
    explicit HttpTransport(Clock& clock);
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    QCoro::Task<HttpResult> send(HttpRequest request);

    // Transfers on the wire right now (tests wait for zero before moving virtual time).
    int activeTransfers() const { return *m_active; }
    // Transfers whose request has left (so the connect and send limits no longer run) and that
    // wait for the answer. Qt reports the departure through queued signals, which can come after
    // the peer has read the request: tests wait for this before moving virtual time past those
    // limits.
    int transfersAwaitingAnswer() const { return *m_awaitingAnswer; }

    Clock& clock() const { return m_clock; }
    QNetworkAccessManager& network() const { return *m_network; }

    // Header fields that carry a credential and never follow a redirect to another origin.
    static bool isCredentialHeader(const QString& name);

private:
    Clock& m_clock;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::shared_ptr<int> m_active = std::make_shared<int>(0);
    std::shared_ptr<int> m_awaitingAnswer = std::make_shared<int>(0);
};

} // namespace ondrel
