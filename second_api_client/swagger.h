#pragma once

#include "api_client/wire/record_base.h"
#include "second_api_client/chopper_client.h"
#include "second_api_client/generated_mapping.h"
#include "second_api_client/swagger_query.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <expected>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

// One operation of the service, its arguments already in text form.
struct SwaggerOperation
{
    QByteArray method;
    // The path with its parameters in braces: "/v3/workspace/{workspaceId}/join".
    QString path;
    // Each value fills exactly one segment; an absent one, "", "." and ".." are refused.
    QList<QPair<QString, std::optional<QString>>> pathArguments = {};
    SwaggerQuery query = {};
    std::optional<TransferBody> body = {};
    // Headers the request carries from the start; the credential hook keeps a credential set here.
    QList<QPair<QByteArray, QString>> headers = {};
};

// One entry of `SwaggerOperation::pathArguments`: the name as written between the braces.
inline QPair<QString, std::optional<QString>> pathArgument(const char* name,
                                                           std::optional<QString> value)
{
    return {QString::fromLatin1(name), std::move(value)};
}

// The answer of an operation: the HTTP answer with the body handed over as T, or for a status
// outside 200 to 299 no body and the raw body text as the error.
template <class T> struct SwaggerResponse
{
    api_client::RawResponse base;
    std::optional<T> body;
    std::optional<QString> error;

    int statusCode() const { return base.statusCode; }
    bool isSuccessful() const { return base.statusCode >= 200 && base.statusCode < 300; }
};

// Transport failures, the time-out, failures raised by interceptors and answers that do not
// decode.
template <class T>
using SwaggerResult = std::expected<SwaggerResponse<T>, api_client::RequestFailure>;

// `Swagger`: the second client's service. Every operation follows one pattern (`call`): put the
// answer's reading routine into `generatedMapping`, build the request (path values escaped as one
// segment each, the query in order), send it through the client and hand the decoded body over.
// The operations are methods of this class, each one `call` with its path, query and body; their
// definitions go in one .cpp per area (swagger_folders.cpp, ...).
class Swagger
{
public:
    static std::shared_ptr<Swagger> create(std::shared_ptr<ChopperClient> client,
                                           GeneratedMapping& mapping = generatedMapping());

    const ChopperClient& client() const { return *m_client; }
    GeneratedMapping& mapping() const { return *m_mapping; }

    // The request builder: the URL is the client's base URL, "/" and the path (its leading "/"
    // dropped); a path that is itself an http or https URL is used as it is. A path value that is
    // absent, "", "." or ".." fails before anything is sent.
    std::expected<ChopperRequest, api_client::RequestFailure>
    buildRequest(const SwaggerOperation& operation, const AnswerType& answer) const;

    // T: a transfer object, wire::List of one, bool, QString, or wire::JsonValue (untyped).
    template <class T> QCoro::Task<SwaggerResult<T>> call(SwaggerOperation operation) const;

    // Joins a base URL and an operation path as the client does.
    static QString joinUrl(const QString& baseUrl, const QString& path);

private:
    Swagger(std::shared_ptr<ChopperClient> client, GeneratedMapping& mapping);
    QCoro::Task<ChopperResult> send(SwaggerOperation operation, AnswerType answer) const;

    template <class T> static SwaggerResult<T> handOver(ChopperResult result);

    std::shared_ptr<ChopperClient> m_client;
    GeneratedMapping* m_mapping;
};

template <class T> SwaggerResult<T> Swagger::handOver(ChopperResult result)
{
    if (!result) {
        return std::unexpected(std::move(result.error()));
    }
    SwaggerResponse<T> response{std::move(result->base), std::nullopt, std::move(result->error)};
    if (wire::isSet(result->body)) {
        if constexpr (transfer::TransferRecord<T>) {
            response.body = wire::RecordAccess::wrap<T>(std::get<wire::RecordRef>(result->body));
        } else {
            response.body = wire::ValueTraits<T>::get(result->body);
        }
    }
    return response;
}

template <class T> QCoro::Task<SwaggerResult<T>> Swagger::call(SwaggerOperation operation) const
{
    if constexpr (transfer::TransferRecord<T>) {
        m_mapping->putIfAbsent<T>();
    } else if constexpr (detail::isTransferList<T>) {
        m_mapping->putIfAbsent<typename detail::TransferList<T>::Item>();
    }
    auto sending = send(std::move(operation), AnswerType::of<T>());
    ChopperResult result = co_await std::move(sending);
    co_return handOver<T>(std::move(result));
}

// `swagger->call<T>` for an operations object: holds the service for the length of the call,
// whoever else lets go of it meanwhile.
template <class T>
QCoro::Task<SwaggerResult<T>> callOn(std::shared_ptr<const Swagger> swagger,
                                     SwaggerOperation operation)
{
    QCoro::Task<SwaggerResult<T>> sending = swagger->call<T>(std::move(operation));
    co_return co_await std::move(sending);
}

} // namespace ondrel::second_api_client
