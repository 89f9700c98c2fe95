#include "api/http/http_request_options.h"

namespace ondrel {

QString percentEncodeComponent(const QString& value)
{
    return QString::fromLatin1(value.toUtf8().toPercentEncoding());
}

bool isSameOrigin(const QUrl& a, const QUrl& b)
{
    const auto port = [](const QUrl& url) {
        return url.port(
            url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

QUrl HttpRequestOptions::uri() const
{
    QString url;
    if (path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        url = path;
    } else if (baseUrl.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/'))) {
        url = baseUrl + path.mid(1);
    } else if (!baseUrl.isEmpty() && !path.isEmpty() && !baseUrl.endsWith(QLatin1Char('/')) &&
               !path.startsWith(QLatin1Char('/'))) {
        url = baseUrl + QLatin1Char('/') + path;
    } else {
        url = baseUrl + path;
    }
    if (!queryParameters.empty()) {
        QString query;
        for (const auto& [key, value] : queryParameters) {
            if (!query.isEmpty()) {
                query += QLatin1Char('&');
            }
            query += percentEncodeComponent(key) + QLatin1Char('=') + percentEncodeComponent(value);
        }
        url += (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + query;
    }
    return QUrl(url, QUrl::StrictMode);
}

bool HttpRequestOptions::acceptsStatus(int status) const
{
    if (validateStatus) {
        return validateStatus(status);
    }
    return status >= 200 && status < 300;
}

} // namespace ondrel
