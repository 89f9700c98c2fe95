#pragma once

#include "api/http/http_headers.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace ondrel {

class HttpBody;

// Masks credentials and secrets in what the network log shows, so that nothing shown, copied or
// exported carries them, and prepares URLs for the HTTP log lines. The log's own key words
// (token, password, secret, api key, authorization, credential, signature, claim) are widened by
// the shared masking rules, so `X-Stream-Key`, personal access tokens (`pat`), magic keys and
// codes are masked too. Body members are masked only with string values, and "signature" there
// names no credential.
class NetworkLogMasking
{
public:
    static const QString kMask; // "••••"
    static constexpr int kMaxPreviewInputChars = 10'192;
    static constexpr int kMaxPreviewChars = 2'000;
    static constexpr std::size_t kPreviewCapBytes = 8'192;

    static bool isSecretKey(const QString& name);
    // Every value as text (several joined with ", "); secret ones masked.
    static HttpHeaders maskHeaders(const HttpHeaders& headers);
    // The URL's text with the values of secret query keys masked; unchanged when none is.
    static QString maskUrl(const QUrl& url);
    // What a log line shows of a URL: path segments that look like ids or tokens (magic links,
    // access codes) replaced by ":id", then the shared URL masking.
    static QString urlForLog(const QUrl& url);
    static QString pathForLog(const QUrl& url);
    // A short text of a body for the log; absent for no body.
    static std::optional<QString> preview(const HttpBody& body);
    // JSON members with secret names and string values get the mask as their value.
    static QString redactSecrets(const QString& text);
};

} // namespace ondrel
