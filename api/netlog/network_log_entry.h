#pragma once

#include "api/http/http_headers.h"
#include "domain/core/date_time.h"

#include <QString>
#include <optional>

namespace ondrel {

// Which REST client made an exchange.
enum class NetworkLogClient { firstClient, secondClient };

// One captured exchange of the network log. Everything in it is already masked.
struct NetworkLogEntry
{
    int id = 0;
    DateTime time;
    NetworkLogClient client = NetworkLogClient::firstClient;
    QString method;
    QString url;
    std::optional<int> statusCode;
    std::optional<qint64> durationMs;
    qint64 requestBytes = 0;
    std::optional<qint64> responseBytes;
    bool failed = false;
    std::optional<QString> errorMessage;
    HttpHeaders requestHeaders;
    std::optional<QString> requestBodyPreview;
    std::optional<QString> responseBodyPreview;
};

} // namespace ondrel
