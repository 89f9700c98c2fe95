#include "data/messages/sender/http_stream_upload_channel.h"

#include "api/facade/ondrel_api.h"
#include "api/http/http_failure.h"
#include "domain/core/json_utils.h"
#include "domain/core/logger_factory.h"

#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using Json = nlohmann::ordered_json;

// The body of an answer as JSON, whichever way the client decoded it.
std::optional<Json> jsonBody(const HttpBody& body)
{
    switch (body.kind()) {
    case HttpBody::Kind::json:
        return body.json();
    case HttpBody::Kind::text:
    case HttpBody::Kind::bytes: {
        Result<Json> parsed =
            json::parse(body.kind() == HttpBody::Kind::text ? body.text().toUtf8() : body.bytes());
        return parsed ? std::optional<Json>(std::move(*parsed)) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

HttpStreamUploadChannel::HttpStreamUploadChannel(std::shared_ptr<OndrelApi> api,
                                                 std::shared_ptr<OndrelLogger> logger)
    : m_api(std::move(api)), m_log(std::move(logger))
{
    if (!m_log) {
        m_log = LoggerFactory::getLogger(QStringLiteral("HttpStreamUploadChannel"));
    }
}

QCoro::Task<std::optional<ChunkAnswers>>
HttpStreamUploadChannel::uploadChunks(QString streamKey, QString serverGuid,
                                      std::vector<StreamChunk> chunks, CancelToken abort,
                                      std::chrono::milliseconds timeout)
{
    const std::shared_ptr<OndrelApi> api = m_api;
    const HttpResult answer = co_await api->uploadStreamChunks(serverGuid, abort, std::move(chunks),
                                                               std::move(streamKey), timeout);
    if (!answer) {
        // Failed, timed out or aborted: no answer, whatever the cause.
        if (!isTransportFailure(answer.error())) {
            logFailure(QStringLiteral("chunks"), answer.error());
        }
        co_return std::nullopt;
    }
    const std::optional<Json> body = jsonBody(answer->body);
    const Json* acks = nullptr;
    if (body && body->is_object()) {
        const auto it = body->find("acks");
        if (it != body->end() && it->is_array()) {
            acks = &*it;
        }
    }
    if (!acks) {
        m_log->w(QStringLiteral("Stream chunk upload answered without acks"));
        co_return std::nullopt;
    }
    const Json expected(serverGuid.toStdString());
    ChunkAnswers answers;
    for (const Json& item : *acks) {
        if (!item.is_object()) {
            continue;
        }
        const auto sequence = item.find("sequenceNumber");
        const auto ack = item.find("ack");
        if (sequence == item.end() || !sequence->is_number_integer() || ack == item.end()) {
            continue;
        }
        answers[sequence->get<qint64>()] = readStreamAck(*ack, expected);
    }
    co_return answers;
}

QCoro::Task<EmitMessageResult> HttpStreamUploadChannel::finishStream(QString streamKey,
                                                                     QString serverGuid,
                                                                     std::chrono::milliseconds)
{
    return control(QStringLiteral("finish"), std::move(streamKey), std::move(serverGuid));
}

QCoro::Task<EmitMessageResult> HttpStreamUploadChannel::cancelStream(QString streamKey,
                                                                     QString serverGuid,
                                                                     std::chrono::milliseconds)
{
    return control(QStringLiteral("cancel"), std::move(streamKey), std::move(serverGuid));
}

QCoro::Task<EmitMessageResult> HttpStreamUploadChannel::control(QString action, QString streamKey,
                                                                QString serverGuid)
{
    const std::shared_ptr<OndrelApi> api = m_api;
    HttpResult answer;
    if (action == QLatin1String("finish")) {
        answer = co_await api->finishStreamOverHttp(serverGuid, streamKey);
    } else {
        answer = co_await api->cancelStreamOverHttp(serverGuid, streamKey);
    }
    if (!answer) {
        if (!isTransportFailure(answer.error())) {
            logFailure(action, answer.error());
        }
        co_return EmitMessageResult::retry;
    }
    const std::optional<Json> body = jsonBody(answer->body);
    if (!body || !body->is_object()) {
        co_return EmitMessageResult::retry;
    }
    const auto ack = body->find("ack");
    co_return ack == body->end() ? EmitMessageResult::retry
                                 : readStreamAck(*ack, Json(serverGuid.toStdString()));
}

void HttpStreamUploadChannel::logFailure(const QString& call, const HttpFailure& failure) const
{
    // The status only: the request carries the stream key.
    m_log->w(QStringLiteral("Stream %1 call failed: %2 (status %3)")
                 .arg(call, toString(failure.kind),
                      failure.statusCode() ? QString::number(*failure.statusCode())
                                           : QStringLiteral("none")));
}

} // namespace ondrel
