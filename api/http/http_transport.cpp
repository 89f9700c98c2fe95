#include "api/http/http_transport.h"

#include "api/http/multipart_form.h"
#include "domain/core/json_document.h"
#include "domain/core/json_utils.h"
#include "platform/async/clock.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <coroutine>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

enum class Outcome { finished, connectTimeout, sendTimeout, receiveTimeout, cancelled };

// Counts itself into a transport's counter for as long as it lives.
struct ActiveTransfer
{
    std::shared_ptr<int> counter;
    explicit ActiveTransfer(std::shared_ptr<int> c) : counter(std::move(c)) { ++*counter; }
    ~ActiveTransfer() { --*counter; }
    ActiveTransfer(const ActiveTransfer&) = delete;
    ActiveTransfer& operator=(const ActiveTransfer&) = delete;
};

// The life of one reply as the awaiting coroutine sees it: the first outcome wins, the timers
// and the cancel registration go with it.
struct ReplyWatch
{
    QPointer<QNetworkReply> reply;
    std::optional<Outcome> outcome;
    std::coroutine_handle<> waiter;
    Clock* clock = nullptr;
    std::shared_ptr<int> awaitingCounter;
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};
    bool hasBody = false;
    bool connected = false;
    bool sent = false;
    Timer connectTimer;
    Timer sendTimer;
    Timer receiveTimer;
    CancelToken::Registration cancelRegistration;
    // Present from the request's departure until the outcome.
    std::optional<ActiveTransfer> awaitingAnswer;
};

void settle(const std::shared_ptr<ReplyWatch>& watch, Outcome outcome)
{
    if (watch->outcome) {
        return;
    }
    watch->outcome = outcome;
    watch->awaitingAnswer.reset();
    watch->connectTimer.cancel();
    watch->sendTimer.cancel();
    watch->receiveTimer.cancel();
    if (outcome != Outcome::finished && watch->reply && watch->reply->isRunning()) {
        watch->reply->abort(); // emits finished at once; the outcome above already stands
    }
    if (auto waiter = std::exchange(watch->waiter, {})) {
        waiter.resume();
    }
}

Timer startTimer(Clock& clock, std::chrono::milliseconds limit,
                 const std::shared_ptr<ReplyWatch>& watch, Outcome outcome)
{
    if (limit.count() <= 0) {
        return {};
    }
    std::weak_ptr<ReplyWatch> weak = watch;
    return clock.singleShot(limit, [weak, outcome] {
        if (auto watch = weak.lock()) {
            settle(watch, outcome);
        }
    });
}

void markReceiving(const std::shared_ptr<ReplyWatch>& watch)
{
    watch->connectTimer.cancel();
    watch->sendTimer.cancel();
    watch->connected = true;
    watch->sent = true;
    if (!watch->awaitingAnswer) {
        watch->awaitingAnswer.emplace(watch->awaitingCounter);
    }
    watch->receiveTimer =
        startTimer(*watch->clock, watch->receiveTimeout, watch, Outcome::receiveTimeout);
}

void watchReply(const std::shared_ptr<ReplyWatch>& watch)
{
    QNetworkReply* reply = watch->reply;
    std::weak_ptr<ReplyWatch> weak = watch;
    QObject::connect(reply, &QNetworkReply::finished, reply, [weak] {
        if (auto watch = weak.lock()) {
            settle(watch, Outcome::finished);
        }
    });
    // Qt tells of no established connection; body bytes leaving are the first sign of one.
    QObject::connect(
        reply, &QNetworkReply::uploadProgress, reply, [weak](qint64 sent, qint64 total) {
            auto watch = weak.lock();
            if (!watch || watch->outcome || watch->sent || sent <= 0) {
                return;
            }
            if (!watch->connected) {
                watch->connected = true;
                watch->connectTimer.cancel();
                watch->sendTimer =
                    startTimer(*watch->clock, watch->sendTimeout, watch, Outcome::sendTimeout);
            }
            if (sent >= total) {
                markReceiving(watch);
            }
        });
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [weak] {
        auto watch = weak.lock();
        if (watch && !watch->outcome && !watch->sent) {
            markReceiving(watch);
        }
    });
    // Any sign of the answer restarts the receive limit, which is a limit on silence.
    auto onAnswerActivity = [weak] {
        auto watch = weak.lock();
        if (!watch || watch->outcome) {
            return;
        }
        markReceiving(watch);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, onAnswerActivity);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [onAnswerActivity](qint64, qint64) { onAnswerActivity(); });
}

struct WatchAwaiter
{
    std::shared_ptr<ReplyWatch> watch;
    bool await_ready() const noexcept { return watch->outcome.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { watch->waiter = handle; }
    Outcome await_resume() const noexcept { return *watch->outcome; }
};

HttpFailureKind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpFailureKind::connectionError;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpFailureKind::badCertificate;
    case QNetworkReply::TimeoutError:
        return HttpFailureKind::receiveTimeout;
    case QNetworkReply::OperationCanceledError:
        return HttpFailureKind::cancel;
    default:
        return HttpFailureKind::unknown;
    }
}

bool isJsonContentType(const QString& contentType)
{
    const QString mime = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return mime == QLatin1String("application/json") || mime == QLatin1String("text/json") ||
           mime.endsWith(QLatin1String("+json"));
}

// Decodes the answer's bytes as the request asks. A malformed JSON answer is a failure with the
// answer attached, as text.
std::optional<QString> decodeBody(const QByteArray& raw, const HttpRequestOptions& options,
                                  const HttpHeaders& headers, HttpBody& body)
{
    switch (options.responseType) {
    case ResponseType::bytes:
        body = HttpBody::fromBytes(raw);
        return std::nullopt;
    case ResponseType::plain:
        body = HttpBody::fromText(QString::fromUtf8(raw));
        return std::nullopt;
    case ResponseType::json:
        break;
    }
    if (!isJsonContentType(headers.value(QStringLiteral("content-type")).value_or(QString()))) {
        body = raw.isEmpty() ? HttpBody() : HttpBody::fromText(QString::fromUtf8(raw));
        return std::nullopt;
    }
    if (raw.trimmed().isEmpty()) {
        body = HttpBody();
        return std::nullopt;
    }
    // Checked here, read later: whoever takes the answer reads records straight from its bytes.
    if (std::optional<OndrelError> malformed = json::check(raw, json::kDefaultMaxDepth)) {
        body = HttpBody::fromText(QString::fromUtf8(raw));
        return QStringLiteral("FormatException: ") + malformed->message;
    }
    body = raw.trimmed() == "null"
               ? HttpBody()
               : HttpBody::fromJson(JsonDocument::fromText(raw, json::kDefaultMaxDepth));
    return std::nullopt;
}

QByteArray encodeBody(const HttpRequestOptions& options, QString& contentType)
{
    const HttpBody& body = options.body;
    contentType = options.contentType;
    switch (body.kind()) {
    case HttpBody::Kind::none:
        return {};
    case HttpBody::Kind::text:
        if (contentType.isEmpty()) {
            contentType = QStringLiteral("text/plain; charset=utf-8");
        }
        return body.text().toUtf8();
    case HttpBody::Kind::bytes:
        if (contentType.isEmpty()) {
            contentType = QStringLiteral("application/octet-stream");
        }
        return body.bytes();
    case HttpBody::Kind::json:
        if (contentType.isEmpty()) {
            contentType = QStringLiteral("application/json");
        }
        return body.jsonText();
    case HttpBody::Kind::multipart:
        contentType = body.multipart().contentType();
        return body.multipart().encode();
    }
    return {};
}

struct ReplyDeleter
{
    void operator()(QNetworkReply* reply) const
    {
        if (reply) {
            reply->disconnect();
            reply->deleteLater();
        }
    }
};

} // namespace

HttpTransport::HttpTransport(Clock& clock)
    : m_clock(clock), m_network(std::make_unique<QNetworkAccessManager>())
{
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpTransport::~HttpTransport() = default;

bool HttpTransport::isCredentialHeader(const QString& name)
{
    static const QStringList names = {QStringLiteral("authorization"), QStringLiteral("hvtoken"),
                                      QStringLiteral("x-stream-key"), QStringLiteral("cookie"),
                                      QStringLiteral("proxy-authorization")};
    return names.contains(name.toLower());
}

QCoro::Task<HttpResult> HttpTransport::send(HttpRequest request)
{
    const HttpRequestOptions& options = *request;
    QUrl url = options.uri();
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        co_return std::unexpected(HttpFailure::of(HttpFailureKind::unknown, request,
                                                  QStringLiteral("Invalid request URL: ") +
                                                      url.toString(QUrl::RemoveQuery)));
    }
    if (options.context.cancelToken && options.context.cancelToken->isCancelled()) {
        co_return std::unexpected(HttpFailure::of(HttpFailureKind::cancel, request,
                                                  options.context.cancelToken->reason()));
    }

    ActiveTransfer active(m_active);
    QString method = options.method.toUpper();
    QString contentType;
    QByteArray payload = encodeBody(options, contentType);
    HttpHeaders headers = options.headers;
    std::vector<HttpRedirect> redirects;
    const QUrl origin = url;

    for (;;) {
        QNetworkRequest networkRequest(url);
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    QNetworkRequest::ManualRedirectPolicy);
        for (const auto& [name, values] : headers.entries()) {
            networkRequest.setRawHeader(name.toUtf8(), values.join(QStringLiteral(", ")).toUtf8());
        }
        if (!payload.isEmpty() || !contentType.isEmpty()) {
            if (!headers.has(QStringLiteral("content-type")) && !contentType.isEmpty()) {
                networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
            }
        }

        auto watch = std::make_shared<ReplyWatch>();
        watch->clock = &m_clock;
        watch->awaitingCounter = m_awaitingAnswer;
        watch->sendTimeout = options.sendTimeout;
        watch->receiveTimeout = options.receiveTimeout;
        watch->hasBody = !payload.isEmpty();
        std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
            m_network->sendCustomRequest(networkRequest, method.toLatin1(), payload));
        watch->reply = reply.get();
        watchReply(watch);
        if (watch->hasBody) {
            watch->connectTimer =
                startTimer(m_clock, options.connectTimeout, watch, Outcome::connectTimeout);
        } else {
            // Qt 6.4 gives no sign that a request without body has left (no upload progress, no
            // "request sent" on HTTP/1), so its wait is the receive limit from the start: a
            // long call that asks for a long receive time-out must not fail at the connect limit.
            markReceiving(watch);
        }
        if (options.context.cancelToken) {
            std::weak_ptr<ReplyWatch> weak = watch;
            // Resumed from the loop, never inside the caller's own cancel() call.
            watch->cancelRegistration = options.context.cancelToken->onCancel([weak] {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [weak] {
                        if (auto watch = weak.lock()) {
                            settle(watch, Outcome::cancelled);
                        }
                    },
                    Qt::QueuedConnection);
            });
        }

        const Outcome outcome = co_await WatchAwaiter{watch};
        switch (outcome) {
        case Outcome::connectTimeout:
            co_return std::unexpected(
                HttpFailure::of(HttpFailureKind::connectionTimeout, request,
                                QStringLiteral("The connection timed out after %1 ms.")
                                    .arg(options.connectTimeout.count())));
        case Outcome::sendTimeout:
            co_return std::unexpected(
                HttpFailure::of(HttpFailureKind::sendTimeout, request,
                                QStringLiteral("Sending the request timed out after %1 ms.")
                                    .arg(options.sendTimeout.count())));
        case Outcome::receiveTimeout:
            co_return std::unexpected(
                HttpFailure::of(HttpFailureKind::receiveTimeout, request,
                                QStringLiteral("Receiving the answer timed out after %1 ms.")
                                    .arg(options.receiveTimeout.count())));
        case Outcome::cancelled:
            co_return std::unexpected(HttpFailure::of(HttpFailureKind::cancel, request,
                                                      options.context.cancelToken->reason()));
        case Outcome::finished:
            break;
        }

        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusAttribute.isValid()) {
            const auto error = reply->error();
            co_return std::unexpected(HttpFailure::of(
                kindOf(error), request, QString(),
                std::make_shared<TextCause>(reply->errorString(), QStringLiteral("NetworkError"))));
        }

        HttpResponse response;
        response.request = request;
        response.statusCode = statusAttribute.toInt();
        response.statusMessage =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        for (const auto& [name, value] : reply->rawHeaderPairs()) {
            response.headers.add(QString::fromLatin1(name), QString::fromUtf8(value));
        }
        const QByteArray raw = reply->readAll();
        response.rawBytes = raw.size();

        const int status = response.statusCode;
        const auto location = response.headers.value(QStringLiteral("location"));
        const bool isRedirect =
            status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        if (isRedirect && options.followRedirects && location) {
            if (static_cast<int>(redirects.size()) >= options.maxRedirects) {
                co_return std::unexpected(HttpFailure::of(
                    HttpFailureKind::unknown, request,
                    QStringLiteral("Redirect limit of %1 exceeded.").arg(options.maxRedirects)));
            }
            const QUrl next = url.resolved(QUrl(*location));
            if (next.scheme() != QLatin1String("http") && next.scheme() != QLatin1String("https")) {
                co_return std::unexpected(
                    HttpFailure::of(HttpFailureKind::unknown, request,
                                    QStringLiteral("Redirect to an unsupported scheme.")));
            }
            if (status == 303 ||
                ((status == 301 || status == 302) && method == QLatin1String("POST"))) {
                if (method != QLatin1String("HEAD")) {
                    method = QStringLiteral("GET");
                }
                payload.clear();
                contentType.clear();
                headers.remove(QStringLiteral("content-type"));
            }
            if (!isSameOrigin(origin, next)) {
                std::vector<QString> drop;
                for (const auto& [name, values] : headers.entries()) {
                    if (isCredentialHeader(name)) {
                        drop.push_back(name);
                    }
                }
                for (const QString& name : drop) {
                    headers.remove(name);
                }
            }
            redirects.push_back({status, method, next});
            url = next;
            continue;
        }

        response.redirects = std::move(redirects);
        if (auto problem = decodeBody(raw, options, response.headers, response.body)) {
            HttpFailure failure = HttpFailure::of(HttpFailureKind::unknown, request, *problem);
            failure.response = std::move(response);
            co_return std::unexpected(std::move(failure));
        }
        if (!options.acceptsStatus(status)) {
            co_return std::unexpected(HttpFailure::badResponse(std::move(response)));
        }
        co_return response;
    }
}

} // namespace ondrel
