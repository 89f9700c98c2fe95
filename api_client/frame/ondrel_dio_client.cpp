#include "api_client/frame/ondrel_dio_client.h"

#include "api_client/frame/path_encoding.h"
#include "domain/core/json_document.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace ondrel::api_client {

namespace {

// The two scheme entries of the first client's secured operations, in this order; the HTTP stack
// reads them to know the operation wants the service credential.
QVariantList securedOperationSchemes()
{
    QVariantMap apiKey{{QStringLiteral("type"), QStringLiteral("apiKey")},
                       {QStringLiteral("name"), QStringLiteral("api_key")},
                       {QStringLiteral("keyName"), QStringLiteral("hvtoken")},
                       {QStringLiteral("where"), QStringLiteral("header")}};
    QVariantMap oauth{{QStringLiteral("type"), QStringLiteral("oauth2")},
                      {QStringLiteral("name"), QStringLiteral("oauth2")}};
    return {apiKey, oauth};
}

// Text this program wrote nests only as deep as its records do: a tree of it is never refused.
constexpr int kOwnTextDepth = std::numeric_limits<int>::max();

} // namespace

ApiFrame::ApiFrame(std::shared_ptr<HttpTransport> transport, const wire::Serializers& registry)
    : m_transport(std::move(transport)), m_registry(&registry)
{}

std::expected<RequestOptions, RequestFailure> ApiFrame::prepare(const OperationShape& shape,
                                                                const QueryParameters* query) const
{
    RequestOptions options;
    options.method = shape.method;
    options.extra = shape.extra;
    options.extra.insert(QStringLiteral("secure"),
                         shape.secured ? securedOperationSchemes() : QVariantList{});

    wire::WireResult<QString> path = expandPath(shape.pathTemplate, shape.pathArguments);
    if (!path) {
        return std::unexpected(RequestFailure::unknown(path.error(), options));
    }
    options.path = *path;

    if (query) {
        if (query->error()) {
            // The encoder's own error, unwrapped.
            RequestFailure failure = RequestFailure::unknown(*query->error(), options);
            return std::unexpected(std::move(failure));
        }
        options.query = query->entries();
    }
    return options;
}

std::expected<RequestOptions, RequestFailure>
ApiFrame::prepareJson(const OperationShape& shape, const QueryParameters* query,
                      const wire::Value& body, const wire::TypeDescriptor& type) const
{
    auto options = prepare(shape, query);
    if (!options) {
        return options;
    }
    // Written straight to text; a tree is made only if something on the way asks for one.
    wire::WireResult<QByteArray> text = m_registry->serializeText(body, type);
    if (!text) {
        return std::unexpected(RequestFailure::unknown(text.error(), std::move(*options)));
    }
    options->contentType = QStringLiteral("application/json");
    options->jsonBody = wire::JsonValue(JsonDocument::fromText(std::move(*text), kOwnTextDepth));
    return options;
}

std::expected<RequestOptions, RequestFailure> ApiFrame::prepareForm(const OperationShape& shape,
                                                                    const QueryParameters* query,
                                                                    QList<FormPart> parts) const
{
    auto options = prepare(shape, query);
    if (!options) {
        return options;
    }
    options->contentType = QStringLiteral("multipart/form-data");
    options->form = std::move(parts);
    return options;
}

QCoro::Task<std::expected<RawResponse, RequestFailure>> ApiFrame::send(RequestOptions options) const
{
    co_return co_await m_transport->send(std::move(options));
}

RequestFailure ApiFrame::answerFailure(wire::WireError cause, RawResponse raw) const
{
    RequestOptions options = raw.requestOptions;
    return RequestFailure::unknown(cause, std::move(options), std::move(raw));
}

OndrelDioClient::OndrelDioClient(std::shared_ptr<HttpTransport> transport)
    : m_frame(std::move(transport), wire::Serializers::instance())
{}

} // namespace ondrel::api_client
