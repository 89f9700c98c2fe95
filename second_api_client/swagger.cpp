#include "second_api_client/swagger.h"

#include "api_client/frame/path_encoding.h"

namespace ondrel::second_api_client {

namespace {

QCoro::Task<ChopperResult> failed(api_client::RequestFailure failure)
{
    co_return std::unexpected(std::move(failure));
}

bool isAbsoluteHttpUrl(const QString& path)
{
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

std::shared_ptr<Swagger> Swagger::create(std::shared_ptr<ChopperClient> client,
                                         GeneratedMapping& mapping)
{
    return std::shared_ptr<Swagger>(new Swagger(std::move(client), mapping));
}

Swagger::Swagger(std::shared_ptr<ChopperClient> client, GeneratedMapping& mapping)
    : m_client(std::move(client)), m_mapping(&mapping)
{}

QString Swagger::joinUrl(const QString& baseUrl, const QString& path)
{
    if (isAbsoluteHttpUrl(path)) {
        return path;
    }
    QString base = baseUrl;
    if (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return base + QLatin1Char('/') + (path.startsWith(QLatin1Char('/')) ? path.mid(1) : path);
}

std::expected<ChopperRequest, api_client::RequestFailure>
Swagger::buildRequest(const SwaggerOperation& operation, const AnswerType& answer) const
{
    ChopperRequest request;
    request.baseUrl = m_client->baseUrl();
    request.answer = answer;
    request.options.method = operation.method;

    QString path = operation.path;
    for (const auto& [name, value] : operation.pathArguments) {
        wire::WireResult<QString> segment =
            value ? api_client::encodePathSegment(*value)
                  : wire::WireResult<QString>(wire::wireFailure(wire::WireError::invalidArgument(
                        QStringLiteral("path"),
                        QStringLiteral("no value for the path parameter %1").arg(name))));
        if (!segment) {
            request.options.path = path;
            return std::unexpected(
                api_client::RequestFailure::unknown(segment.error(), request.options));
        }
        path.replace(QLatin1Char('{') + name + QLatin1Char('}'), *segment);
    }
    request.options.path = joinUrl(request.baseUrl, path);
    request.options.query = operation.query.toRequestQuery();
    for (const auto& [name, value] : operation.headers) {
        request.options.setHeader(name, value.toUtf8());
    }
    return request;
}

QCoro::Task<ChopperResult> Swagger::send(SwaggerOperation operation, AnswerType answer) const
{
    std::expected<ChopperRequest, api_client::RequestFailure> request =
        buildRequest(operation, answer);
    if (!request) {
        return failed(std::move(request.error()));
    }
    return m_client->send(std::move(*request), std::move(operation.body));
}

} // namespace ondrel::second_api_client
