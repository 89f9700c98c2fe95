#pragma once

#include "api/http/http_body.h"
#include "api/http/http_headers.h"
#include "api/http/http_request_options.h"

#include <QUrl>
#include <vector>

namespace ondrel {

// One redirect the transport followed on the way to the answer.
struct HttpRedirect
{
    int status = 0;
    QString method;
    QUrl location;
};

// An answer of the service: the decoded body, the request it answers, the status, the redirects
// followed and the header fields.
struct HttpResponse
{
    HttpBody body;
    HttpRequest request;
    int statusCode = 0;
    QString statusMessage;
    std::vector<HttpRedirect> redirects;
    HttpHeaders headers;
    // Bytes as they came over the wire, before decoding (the network log's sizes).
    qint64 rawBytes = 0;
};

} // namespace ondrel
