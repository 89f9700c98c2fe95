#include "api_client/frame/request_options.h"

#include "api_client/frame/path_encoding.h"

namespace ondrel::api_client {

QString RequestOptions::queryString() const
{
    QStringList pairs;
    for (const auto& [key, values] : query) {
        for (const QString& value : values) {
            pairs << key + QLatin1Char('=') + percentEncode(value);
        }
    }
    return pairs.join(QLatin1Char('&'));
}

std::optional<QString> RequestOptions::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(value);
        }
    }
    return std::nullopt;
}

void RequestOptions::setHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& [key, existing] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            existing = value;
            return;
        }
    }
    headers.append({name, value});
}

RequestFailure RequestFailure::unknown(CausePtr cause, RequestOptions options,
                                       std::optional<RawResponse> response)
{
    RequestFailure failure;
    failure.kind = Kind::unknown;
    failure.requestOptions = std::move(options);
    failure.response = std::move(response);
    failure.cause = std::move(cause);
    return failure;
}

RequestFailure RequestFailure::unknown(const wire::WireError& error, RequestOptions options,
                                       std::optional<RawResponse> response)
{
    return unknown(std::make_shared<const wire::WireErrorCause>(error), std::move(options),
                   std::move(response));
}

QString RequestFailure::toString() const
{
    static const char* names[] = {"connectionTimeout", "sendTimeout", "receiveTimeout",
                                  "badCertificate",    "badResponse", "cancel",
                                  "connectionError",   "unknown"};
    QString text = QStringLiteral("RequestFailure [") +
                   QString::fromLatin1(names[static_cast<int>(kind)]) + QStringLiteral("]");
    if (cause) {
        text += QStringLiteral(": ") + cause->toString();
    }
    return text;
}

} // namespace ondrel::api_client
