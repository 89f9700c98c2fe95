#include "api/netlog/network_log_masking.h"

#include "api/http/http_body.h"
#include "api/http/http_request_options.h"
#include "api/netlog/capped_json_encoder.h"
#include "utils/crash_report_filter.h"
#include "utils/secret_masking.h"

#include <QRegularExpression>
#include <vector>

namespace ondrel {

const QString NetworkLogMasking::kMask = QStringLiteral("\u2022\u2022\u2022\u2022");

namespace {

// Found anywhere in a header name or query key.
const QRegularExpression& secretKeyPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("token|password|secret|apikey|api_key|authorization|credential|signature|"
                       "claim"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A JSON member with a string value: its name in group 1. The runs are bounded by the quotes, so
// crafted text cannot make the match run away.
const QRegularExpression& stringMemberPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\"([^\"]*)\"\\s*:\\s*\"[^\"]*\""));
    return pattern;
}

const QRegularExpression& secretBodyWordPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("token|password|secret|apikey|api_key|authorization|credential|claim"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A body member is secret by the log's own words, or by the shared rule (personal access tokens,
// stream keys, magic keys and codes), except "signature": in a body it names no credential.
bool isSecretBodyMember(const QString& name)
{
    if (secretBodyWordPattern().match(name).hasMatch()) {
        return true;
    }
    return isSensitiveKey(name) && !name.contains(QLatin1String("signature"), Qt::CaseInsensitive);
}

QString decodeQueryPart(const QString& part)
{
    QByteArray bytes = part.toUtf8();
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

} // namespace

bool NetworkLogMasking::isSecretKey(const QString& name)
{
    return secretKeyPattern().match(name).hasMatch() || isSensitiveHeader(name) ||
           isSensitiveKey(name);
}

HttpHeaders NetworkLogMasking::maskHeaders(const HttpHeaders& headers)
{
    HttpHeaders masked;
    for (const auto& [name, values] : headers.entries()) {
        masked.set(name, isSecretKey(name) ? kMask : values.join(QStringLiteral(", ")));
    }
    return masked;
}

QString NetworkLogMasking::maskUrl(const QUrl& url)
{
    if (!url.hasQuery()) {
        return url.toString();
    }
    // Keys in the order of first appearance, the values of one key together.
    std::vector<std::pair<QString, QStringList>> parameters;
    bool masked = false;
    for (const QString& pair : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        if (pair.isEmpty()) {
            continue;
        }
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString key = decodeQueryPart(equals < 0 ? pair : pair.left(equals));
        QString value = equals < 0 ? QString() : decodeQueryPart(pair.mid(equals + 1));
        if (isSecretKey(key)) {
            value = kMask;
            masked = true;
        }
        auto it = std::find_if(parameters.begin(), parameters.end(),
                               [&](const auto& entry) { return entry.first == key; });
        if (it == parameters.end()) {
            parameters.emplace_back(key, QStringList{value});
        } else {
            it->second.append(value);
        }
    }
    if (!masked) {
        return url.toString();
    }
    QString query;
    for (const auto& [key, values] : parameters) {
        for (const QString& value : values) {
            if (!query.isEmpty()) {
                query += QLatin1Char('&');
            }
            query += percentEncodeComponent(key) + QLatin1Char('=') + percentEncodeComponent(value);
        }
    }
    QUrl rebuilt = url;
    rebuilt.setQuery(query, QUrl::StrictMode);
    return rebuilt.toString();
}

QString NetworkLogMasking::pathForLog(const QUrl& url)
{
    return redactPathIds(url.path(QUrl::FullyEncoded));
}

QString NetworkLogMasking::urlForLog(const QUrl& url)
{
    QUrl redacted = url;
    redacted.setPath(pathForLog(url), QUrl::StrictMode);
    return ondrel::maskUrl(redacted.toString());
}

QString NetworkLogMasking::redactSecrets(const QString& text)
{
    QString out;
    qsizetype last = 0;
    auto it = stringMemberPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (!isSecretBodyMember(match.captured(1))) {
            continue;
        }
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += QLatin1Char('"') + match.captured(1) + QStringLiteral("\":\"") + kMask +
               QLatin1Char('"');
        last = match.capturedEnd();
    }
    if (last == 0) {
        return text;
    }
    out += QStringView(text).mid(last);
    return out;
}

std::optional<QString> NetworkLogMasking::preview(const HttpBody& body)
{
    QString text;
    switch (body.kind()) {
    case HttpBody::Kind::none:
        return std::nullopt;
    case HttpBody::Kind::multipart:
        return QStringLiteral("<multipart form-data>");
    case HttpBody::Kind::bytes:
        return QStringLiteral("<%1 bytes>").arg(body.bytes().size());
    case HttpBody::Kind::text:
        text = body.text().left(kMaxPreviewInputChars);
        break;
    case HttpBody::Kind::json: {
        const CappedJson encoded = encodeJsonCapped(body.json(), kPreviewCapBytes);
        if (!encoded.bytes) {
            return QStringLiteral("<body too large to preview>");
        }
        text = QString::fromUtf8(*encoded.bytes);
        break;
    }
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    text = redactSecrets(text);
    if (text.size() > kMaxPreviewChars) {
        text = text.left(kMaxPreviewChars) + QStringLiteral("… (truncated)");
    }
    return text;
}

} // namespace ondrel
