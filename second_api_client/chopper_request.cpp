#include "second_api_client/chopper_request.h"

namespace ondrel::second_api_client {

QString requestUrlText(const api_client::RequestOptions& options)
{
    const QString query = options.queryString();
    return query.isEmpty() ? options.path : options.path + QLatin1Char('?') + query;
}

QUrl requestUrl(const api_client::RequestOptions& options)
{
    return QUrl::fromEncoded(requestUrlText(options).toUtf8(), QUrl::StrictMode);
}

QString ChopperRequest::urlText() const
{
    return requestUrlText(options);
}

QUrl ChopperRequest::url() const
{
    return requestUrl(options);
}

ChopperRequest ChopperRequest::withHeader(const QByteArray& name, const QString& value) const
{
    ChopperRequest copy = *this;
    copy.options.setHeader(name, value.toUtf8());
    return copy;
}

ChopperRequest ChopperRequest::withHeaderIfAbsent(const QByteArray& name,
                                                  const QString& value) const
{
    if (hasHeader(name)) {
        return *this;
    }
    return withHeader(name, value);
}

} // namespace ondrel::second_api_client
