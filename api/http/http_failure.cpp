#include "api/http/http_failure.h"

namespace ondrel {

QString toString(HttpFailureKind kind)
{
    switch (kind) {
    case HttpFailureKind::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case HttpFailureKind::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpFailureKind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpFailureKind::badCertificate:
        return QStringLiteral("badCertificate");
    case HttpFailureKind::badResponse:
        return QStringLiteral("badResponse");
    case HttpFailureKind::cancel:
        return QStringLiteral("cancel");
    case HttpFailureKind::connectionError:
        return QStringLiteral("connectionError");
    case HttpFailureKind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

std::optional<int> HttpFailure::statusCode() const
{
    if (response && response->statusCode > 0) {
        return response->statusCode;
    }
    return std::nullopt;
}

QString HttpFailure::describe() const
{
    if (!message.isEmpty()) {
        return message;
    }
    if (error) {
        return error->toString();
    }
    return QStringLiteral("HttpFailure [") + toString(kind) + QLatin1Char(']');
}

HttpFailure HttpFailure::badResponse(HttpResponse response)
{
    HttpFailure failure;
    failure.kind = HttpFailureKind::badResponse;
    failure.request = response.request;
    failure.message = QStringLiteral("The request returned a status code of %1, which this "
                                     "request does not accept.")
                          .arg(response.statusCode);
    failure.response = std::move(response);
    return failure;
}

HttpFailure HttpFailure::of(HttpFailureKind kind, HttpRequest request, QString message,
                            CausePtr error)
{
    HttpFailure failure;
    failure.kind = kind;
    failure.request = std::move(request);
    failure.message = std::move(message);
    failure.error = std::move(error);
    return failure;
}

bool isTransportFailure(const HttpFailure& failure)
{
    switch (failure.kind) {
    case HttpFailureKind::connectionTimeout:
    case HttpFailureKind::sendTimeout:
    case HttpFailureKind::receiveTimeout:
    case HttpFailureKind::connectionError:
    case HttpFailureKind::cancel:
        return true;
    default:
        return failure.error && failure.error->isTransportFailure();
    }
}

QString HttpFailureCause::toString() const
{
    QString text = QStringLiteral("HttpFailure [") + ondrel::toString(m_failure.kind) +
                   QStringLiteral("]: ") + m_failure.describe();
    if (m_failure.error && !m_failure.message.isEmpty()) {
        text += QStringLiteral("\nError: ") + m_failure.error->toString();
    }
    return text;
}

bool HttpFailureCause::isTransportFailure() const
{
    return ondrel::isTransportFailure(m_failure);
}

bool HttpFailureCause::wasHandledByInterceptor() const
{
    return m_failure.request && m_failure.request->extra.httpFailureHandled;
}

} // namespace ondrel
