#include "data/messages/send_queue/send_queue_calls.h"

#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api/http/http_failure.h"
#include "api/http/timeout_exception.h"
#include "api/resilience/circuit_breaker_open_exception.h"
#include "api/resilience/network_failure_mapping.h"
#include "api_client/src/model/complete_message.h"
#include "api_client/src/model/message_v2.h"
#include "api_client/src/model/message_v6.h"
#include "api_client/src/model/start_channel_message.h"
#include "data/messages/mappers/message_mapper.h"
#include "data/messages/mappers/message_mapper_v2.h"
#include "data/messages/mappers/message_mapper_v6.h"
#include "second_api_client/models/message_v2.h"
#include "second_api_client/models/start_labeled_message.h"
#include "second_api_client/models/start_prerecorded_message.h"
#include "second_api_client/models/start_voicememo_message.h"
#include "second_api_client/models/start_welcome_message.h"

#include <limits>

namespace ondrel {

namespace {

constexpr std::chrono::seconds kUnreadableRetryAfter{120};

bool isTimeoutCause(const ErrorCause* cause)
{
    if (hasCauseInChain<TimeoutException>(cause)) {
        return true;
    }
    if (const auto* http = dynamic_cast<const HttpFailureCause*>(cause)) {
        const HttpFailureKind kind = http->failure().kind;
        return kind == HttpFailureKind::connectionTimeout || kind == HttpFailureKind::sendTimeout ||
               kind == HttpFailureKind::receiveTimeout;
    }
    return false;
}

QString bodyText(const api_client::RawResponse::Body& body)
{
    if (const auto* text = std::get_if<QString>(&body)) {
        return *text;
    }
    if (const auto* json = std::get_if<wire::JsonValue>(&body)) {
        return QString::fromUtf8(HttpBody::fromJson(json->sharedDocument()).jsonText());
    }
    return {};
}

bool bodyAsksForceLogout(const api_client::RawResponse::Body& body)
{
    if (const auto* text = std::get_if<QString>(&body)) {
        return bodyRequestsForceLogout(HttpBody::fromText(*text));
    }
    if (const auto* json = std::get_if<wire::JsonValue>(&body)) {
        return bodyRequestsForceLogout(HttpBody::fromJson(json->sharedDocument()));
    }
    return false;
}

std::optional<QString> headerOf(const api_client::RawResponse& raw, const QByteArray& name)
{
    for (const auto& [key, value] : raw.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(value);
        }
    }
    return std::nullopt;
}

// A failure that carries no answer, or the breaker's refusal.
StartCallAnswer unanswered(const CausePtr& cause)
{
    if (hasCauseInChain<CircuitBreakerOpenException>(cause.get())) {
        return StartCallAnswer{.breakerOpen = true};
    }
    return StartCallAnswer{.failure = StartMessageFailure::fromCause(cause)};
}

// A first-client failure: an answer that is a refusal, or no answer.
StartCallAnswer fromDioError(const api_client::RequestFailure& failure)
{
    const CausePtr cause = causeOf(failure);
    if (!failure.response || failure.response->statusCode <= 0) {
        return unanswered(cause);
    }
    const api_client::RawResponse& raw = *failure.response;
    return StartCallAnswer{
        .outcome = StartMessageOutcome{
            .ok = false,
            .statusCode = raw.statusCode,
            .body = bodyText(raw.body),
            .error = cause,
            .requestsForceLogout = bodyAsksForceLogout(raw.body),
            .retryAfter = parseStartRetryAfter(headerOf(raw, QByteArrayLiteral("retry-after")))}};
}

StartCallAnswer fromDio(const api_client::ApiResult<api_client::MessageV2>& answer)
{
    if (!answer) {
        return fromDioError(answer.error());
    }
    const int status = answer->raw.statusCode;
    StartMessageOutcome outcome{.ok = status == 204 ||
                                      (status >= 200 && status < 300 && answer->data.has_value()),
                                .statusCode = status};
    if (answer->data) {
        if (Result<Message> mapped = MessageMapperV2::fromSwaggerMessage(*answer->data)) {
            outcome.message = *mapped;
        }
        outcome.streamKey = answer->data->streamKey();
    }
    return StartCallAnswer{.outcome = outcome};
}

StartCallAnswer fromChopper(const second_api_client::SwaggerResult<second_api_client::MessageV2>& r)
{
    if (!r) {
        const CausePtr cause = causeOf(r.error());
        if (r.error().response && r.error().response->statusCode > 0) {
            return fromDioError(r.error());
        }
        return unanswered(cause);
    }
    const int status = r->statusCode();
    StartMessageOutcome outcome{.ok = r->isSuccessful() && r->body.has_value(),
                                .statusCode = status,
                                .body = r->error ? r->error
                                                 : std::optional<QString>(bodyText(r->base.body))};
    if (r->body) {
        if (Result<Message> mapped = MessageMapper::fromSwaggerMessage(*r->body)) {
            outcome.message = *mapped;
        }
        outcome.streamKey = r->body->streamKey();
    }
    if (status == 403 && outcome.body) {
        outcome.requestsForceLogout = bodyRequestsForceLogout(HttpBody::fromText(*outcome.body));
    }
    outcome.retryAfter = parseStartRetryAfter(headerOf(r->base, QByteArrayLiteral("retry-after")));
    return StartCallAnswer{.outcome = outcome};
}

template <class Builder> void fillCommon(Builder& b, const PendingMessage& row, bool streaming)
{
    b.transcript(row.transcriptionText);
    b.isTextMessage(row.isTextMessage.value_or(false));
    b.uniqueClientId(row.uniqueMessageId);
    b.releaseDate(row.releaseDate);
    b.isStreaming(streaming);
}

template <class Builder> void fillUtm(Builder& utm, const MessageData& data)
{
    utm.utmSource(data.utmSource);
    utm.utmMedium(data.utmMedium);
    utm.utmCampaign(data.utmCampaign);
    utm.utmTerm(data.utmTerm);
    utm.utmContent(data.utmContent);
}

// A body that could not be built never goes out: no answer to read.
StartCallAnswer unbuilt()
{
    return StartCallAnswer{.failure =
                               StartMessageFailure{.kind = StartMessageFailureKind::transport,
                                                   .statusCode = -1,
                                                   .errorType = QStringLiteral("WireError")}};
}

} // namespace

// ---------------------------------------------------------------- readings

StartMessageFailure StartMessageFailure::fromCause(const CausePtr& cause)
{
    const QString type = cause ? cause->typeName() : QStringLiteral("Error");
    if (isTimeoutCause(cause.get())) {
        return {.kind = StartMessageFailureKind::timeout, .statusCode = -1, .errorType = type};
    }
    const OndrelError error = ondrelErrorFromException(cause);
    if (error.code >= 1) {
        return {.kind = StartMessageFailureKind::http, .statusCode = error.code, .errorType = type};
    }
    return {.kind = StartMessageFailureKind::transport, .statusCode = -1, .errorType = type};
}

StartMessageFailure StartMessageFailure::fromOndrelError(const OndrelError& error)
{
    if (error.code < 1) {
        if (!error.cause) {
            return {.kind = StartMessageFailureKind::transport,
                    .statusCode = -1,
                    .errorType = QStringLiteral("OndrelError")};
        }
        return fromCause(error.cause);
    }
    return {.kind = StartMessageFailureKind::http,
            .statusCode = error.code,
            .errorType = error.cause ? error.cause->typeName() : QStringLiteral("OndrelError")};
}

std::optional<std::chrono::seconds> parseStartRetryAfter(const std::optional<QString>& header)
{
    if (!header) {
        return std::nullopt;
    }
    const QString text = header->trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const int first =
        text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
    bool whole = text.size() > first;
    for (qsizetype i = first; i < text.size() && whole; ++i) {
        whole = text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
    }
    if (!whole) {
        return kUnreadableRetryAfter;
    }
    if (text.startsWith(QLatin1Char('-'))) {
        return std::nullopt;
    }
    // Digits only: a number beyond any sensible wait (or beyond 64 bits) is held at the cap
    // instead of overflowing.
    bool fits = false;
    const qulonglong seconds = text.mid(first).toULongLong(&fits);
    if (!fits || seconds > qulonglong(kMaxRetryAfter.count())) {
        return kMaxRetryAfter;
    }
    if (seconds == 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(qint64(seconds));
}

// ---------------------------------------------------------------- calls

OndrelApiSendQueueCalls::OndrelApiSendQueueCalls(std::shared_ptr<OndrelApi> api)
    : m_api(std::move(api))
{}

QCoro::Task<StartCallAnswer> OndrelApiSendQueueCalls::start(PendingMessage row, bool streamedTake)
{
    namespace sac = second_api_client;
    const bool text = row.isTextMessage.value_or(false);
    switch (row.type) {
    case PendingMessageType::channel: {
        auto body =
            api_client::StartChannelMessage::make([&](api_client::StartChannelMessageBuilder& b) {
                fillCommon(b, row, streamedTake && !text);
                b.workspaceGuid(row.workspaceGuid);
                b.channelId(row.channelGuid);
                b.replyToMessageId(row.parentMessageGuid);
                if (row.messageData) {
                    fillUtm(b.utmData(), *row.messageData);
                }
                if (!row.taggedUserIds.isEmpty()) {
                    for (const QString& id : row.taggedUserIds) {
                        b.taggedUserIds().add(id);
                    }
                }
            });
        if (!body) {
            co_return unbuilt();
        }
        auto call = m_api->startChannelMessageV2(std::move(*body));
        CauseResult<api_client::ApiResult<api_client::MessageV2>> answer = co_await std::move(call);
        if (!answer) {
            co_return unanswered(answer.error());
        }
        co_return fromDio(*answer);
    }
    case PendingMessageType::welcome: {
        auto body = sac::StartWelcomeMessage::make([&](sac::StartWelcomeMessageBuilder& b) {
            fillCommon(b, row, streamedTake);
            if (row.messageData) {
                fillUtm(b.utmData(), *row.messageData);
            }
            b.workspaceId(row.workspaceGuid);
            b.isVoicemail(row.isVoicemail.value_or(false));
        });
        if (!body) {
            co_return unbuilt();
        }
        auto call = m_api->startWelcomeMessage(std::move(*body));
        co_return fromChopper(co_await std::move(call));
    }
    case PendingMessageType::preRecorded: {
        auto body = sac::StartPrerecordedMessage::make([&](sac::StartPrerecordedMessageBuilder& b) {
            fillCommon(b, row, streamedTake);
            if (row.messageData) {
                fillUtm(b.utmData(), *row.messageData);
            }
            b.name(row.label.value_or(QString()));
        });
        if (!body) {
            co_return unbuilt();
        }
        auto call = m_api->startPrerecordedMessage(std::move(*body));
        co_return fromChopper(co_await std::move(call));
    }
    case PendingMessageType::labeled: {
        auto body = sac::StartLabeledMessage::make([&](sac::StartLabeledMessageBuilder& b) {
            fillCommon(b, row, streamedTake && !text);
            if (row.messageData) {
                fillUtm(b.utmData(), *row.messageData);
            }
            b.announceUser(false);
            b.voice(QString());
            if (row.label) {
                b.labelId(*row.label);
            }
        });
        if (!body) {
            co_return unbuilt();
        }
        auto call = m_api->startLabeledMessage(std::move(*body));
        co_return fromChopper(co_await std::move(call));
    }
    case PendingMessageType::voiceMemo:
        break;
    }
    auto body = sac::StartVoicememoMessage::make([&](sac::StartVoicememoMessageBuilder& b) {
        fillCommon(b, row, streamedTake && !text);
        if (row.messageData) {
            fillUtm(b.utmData(), *row.messageData);
        }
        b.announceUser(false);
        b.voice(QString());
        b.folderId(row.folderId);
        b.workspaceId(row.workspaceGuid);
    });
    if (!body) {
        co_return unbuilt();
    }
    auto call = m_api->startVoiceMemoMessage(std::move(*body));
    co_return fromChopper(co_await std::move(call));
}

namespace {

api_client::FormPart audioPart(QByteArray bytes)
{
    api_client::FormPart file;
    file.name = QStringLiteral("audio_file");
    file.isFile = true;
    file.fileName = QStringLiteral("audio_file.webm");
    file.contentType = QStringLiteral("audio/webm");
    file.bytes = std::move(bytes);
    return file;
}

} // namespace

QCoro::Task<Result<Message>> OndrelApiSendQueueCalls::sendRecordedAudio(PendingMessage row,
                                                                        QByteArray bytes)
{
    const double duration = double(row.duration);
    api_client::ApiResult<api_client::MessageV6> answer;
    if (row.type == PendingMessageType::voiceMemo) {
        auto call =
            m_api->createVoicememoAudioMessage(audioPart(std::move(bytes)), row.folderId,
                                               row.uniqueMessageId, row.workspaceGuid, duration);
        answer = co_await std::move(call);
    } else {
        auto call = m_api->createConversationAudioMessage(audioPart(std::move(bytes)),
                                                          row.channelGuid, row.uniqueMessageId,
                                                          row.parentMessageGuid, duration);
        answer = co_await std::move(call);
    }
    if (!answer) {
        co_return failure(ondrelErrorFromException(causeOf(answer.error()), true));
    }
    if (!answer->data) {
        co_return failure(ondrelErrorFromStatusCode(answer->raw.statusCode));
    }
    co_return MessageMapperV6::fromV6Message(*answer->data);
}

QCoro::Task<CompletionAnswer> OndrelApiSendQueueCalls::complete(QString messageId,
                                                                qint64 durationMs, QByteArray bytes)
{
    auto call = m_api->completeMessage(audioPart(std::move(bytes)), std::move(messageId),
                                       double(durationMs));
    api_client::ApiResult<api_client::MessageV2> answer = co_await std::move(call);
    if (!answer) {
        const api_client::RequestFailure& failure = answer.error();
        const CausePtr cause = causeOf(failure);
        CompletionAnswer out{.breakerOpen =
                                 hasCauseInChain<CircuitBreakerOpenException>(cause.get()),
                             .errorText = cause ? cause->toString() : QString()};
        if (failure.response && failure.response->statusCode > 0) {
            const api_client::RawResponse& raw = *failure.response;
            out.answered = true;
            out.statusCode = raw.statusCode;
            out.responseText = bodyText(raw.body);
            out.requestsForceLogout = bodyAsksForceLogout(raw.body);
            const std::optional<std::chrono::seconds> wait =
                parseRetryAfterSeconds(headerOf(raw, QByteArrayLiteral("retry-after")));
            if (wait) {
                out.retryAfter = std::min(*wait, kMaxRetryAfter);
            }
        }
        co_return out;
    }
    CompletionAnswer out{.answered = true, .statusCode = answer->raw.statusCode};
    if (answer->data) {
        if (Result<Message> mapped = MessageMapperV2::fromSwaggerMessage(*answer->data)) {
            out.message = *mapped;
        }
    }
    co_return out;
}

} // namespace ondrel
