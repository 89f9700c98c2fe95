#pragma once

#include "api/http/http_body.h"
#include "api/http/http_headers.h"
#include "api/http/request_extra.h"
#include "domain/core/call_context.h"

#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ondrel {

// How an answer's body is decoded.
enum class ResponseType {
    // JSON when the answer says its content is JSON, text otherwise.
    json,
    // Always text (UTF-8, malformed sequences replaced).
    plain,
    // The raw bytes.
    bytes,
};

// Everything about one request. Hooks change it in place and a re-send reuses the same object,
// which is how the retry count and the credential headers carry over from one attempt to the next.
struct HttpRequestOptions
{
    QString method = QStringLiteral("GET");
    // Joined with `path` unless `path` is a full URL already.
    QString baseUrl;
    QString path;
    // Written in this order, each pair once ("a=1&a=2" for a list), values percent-encoded.
    std::vector<std::pair<QString, QString>> queryParameters;
    HttpHeaders headers;
    HttpBody body;
    // Sent as Content-Type; when empty, JSON bodies go as "application/json" and forms with their
    // boundary.
    QString contentType;
    ResponseType responseType = ResponseType::json;

    // Zero means no limit. Connect: until the first body bytes leave; send: while the body is
    // written; receive: until the answer begins, and then between any two parts of it. Qt tells
    // nothing of a request without body before its answer starts, so for one the receive limit
    // runs from the start and the connect limit does not apply.
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};

    // Which statuses count as answers; others become bad-response failures. Absent: 200 to 299.
    std::function<bool(int)> validateStatus;
    bool followRedirects = true;
    int maxRedirects = 5;

    RequestExtra extra;
    CallContext context;

    // The full URL: base and path joined, then the query.
    QUrl uri() const;
    bool acceptsStatus(int status) const;
};

// The one request object shared by the hooks, the re-sends and the answer or failure.
using HttpRequest = std::shared_ptr<HttpRequestOptions>;

// Same scheme, host and port (default ports filled in).
bool isSameOrigin(const QUrl& a, const QUrl& b);

// Percent-encodes everything but the unreserved characters (letters, digits, "-", ".", "_", "~").
QString percentEncodeComponent(const QString& value);

} // namespace ondrel
