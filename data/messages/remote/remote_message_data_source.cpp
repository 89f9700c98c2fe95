#include "data/messages/remote/remote_message_data_source.h"

#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api/http/http_failure.h"
#include "api/http/socket_failure.h"
#include "api/resilience/circuit_breaker_open_exception.h"
#include "api/resilience/network_failure_mapping.h"
#include "api_client/src/model/add_attachments.h"
#include "api_client/src/model/get_message_response_v6.h"
#include "api_client/src/model/message_response.h"
#include "api_client/src/model/message_v2.h"
#include "api_client/src/model/message_v6.h"
#include "api_client/src/model/messages_by_sequence_v6_response.h"
#include "api_client/src/model/messages_response_v6.h"
#include "data/attachments/remote_attachments_mapper.h"
#include "data/messages/mappers/message_mapper.h"
#include "data/messages/mappers/message_mapper_v2.h"
#include "data/messages/mappers/message_mapper_v6.h"
#include "data/messages/open_graph_preview.h"
#include "data/messages/remote/message_interaction_mapper.h"
#include "domain/core/logger_factory.h"
#include "second_api_client/models/delete_messages_by_id_response.h"
#include "second_api_client/models/message_and_interaction_data.h"
#include "second_api_client/models/message_heard_status.h"
#include "second_api_client/models/message_id_search_results.h"
#include "second_api_client/models/message_v2.h"
#include "second_api_client/models/set_message_name.h"
#include "second_api_client/models/start_channel_message.h"
#include "second_api_client/models/success.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ondrel {

namespace {

namespace sac = second_api_client;
namespace fac = api_client;

const QString kApiError = QStringLiteral("Api error.");

// What the judging of an answer looks at.
struct Seen
{
    int status = 0;
    bool hasBody = false;
    QString statusMessage = {};
};

template <class T> Seen seen(const fac::ApiResponse<T>& answer)
{
    return {answer.raw.statusCode, answer.data.has_value(), answer.raw.statusMessage};
}

template <class T> Seen seen(const sac::SwaggerResponse<T>& answer)
{
    return {answer.statusCode(), answer.body.has_value(), answer.base.statusMessage};
}

Seen seen(const HttpResponse& answer)
{
    return {answer.statusCode, !answer.body.isNone(), answer.statusMessage};
}

// The answer a first-client refusal carries (the client raises every status outside 2xx).
Seen seenRaised(const fac::RawResponse& raw)
{
    return {raw.statusCode, true, raw.statusMessage};
}

bool is2xx(int status)
{
    return status >= 200 && status < 300;
}

// Success: a 2xx answer with a body.
bool testA(const Seen& s)
{
    return is2xx(s.status) && s.hasBody;
}

// Success: a 204, or a 2xx answer with a body.
bool testB(const Seen& s)
{
    return s.status == 204 || testA(s);
}

// Success: any 2xx answer.
bool testC(const Seen& s)
{
    return is2xx(s.status);
}

OndrelError apiError(int code, CausePtr cause = nullptr, QString message = kApiError)
{
    return OndrelError{.message = std::move(message),
                       .type = OndrelErrorType::apiError,
                       .code = code,
                       .cause = std::move(cause)};
}

OndrelError e1(const Seen& s)
{
    return apiError(s.status);
}

OndrelError e2(const Seen& s)
{
    return ondrelErrorFromStatusCode(s.status == 0 ? std::optional<int>() : s.status);
}

OndrelError e3(const Seen& s)
{
    return apiError(s.status == 0 ? 500 : s.status, nullptr,
                    s.statusMessage.isEmpty() ? kApiError : s.statusMessage);
}

// The single-message read: a 401 means the user may not see the message.
OndrelError e4(const Seen& s)
{
    if (s.status == 403) {
        return ondrelErrorFromStatusCode(403);
    }
    if (s.status == 401) {
        return apiError(403, nullptr, QStringLiteral("You don't have access to this resource."));
    }
    return e1(s);
}

// Adding attachments: as `e2`, with the answer's own status text when it has one.
OndrelError e5(const Seen& s)
{
    OndrelError error = e2(s);
    if (!s.statusMessage.isEmpty()) {
        error.message = s.statusMessage;
    }
    return error;
}

// A failure that came back instead of an answer (or a malformed answer): its cause, trace and
// what kind of failure it is.
struct Thrown
{
    CausePtr cause = {};
    QString stackTrace = {};
    bool socket = false;
    bool breaker = false;
};

Thrown thrownOf(const fac::RequestFailure& failure)
{
    const CausePtr cause = causeOf(failure);
    const bool breaker = hasCauseInChain<CircuitBreakerOpenException>(failure.cause.get()) ||
                         hasCauseInChain<CircuitBreakerOpenException>(cause.get());
    const bool socket = !breaker && (failure.kind == fac::RequestFailure::Kind::connectionError ||
                                     hasCauseInChain<SocketFailure>(failure.cause.get()) ||
                                     hasCauseInChain<SocketFailure>(cause.get()));
    return {.cause = cause,
            .stackTrace = failure.stackTrace.value_or(QString()),
            .socket = socket,
            .breaker = breaker};
}

Thrown thrownOf(const HttpFailure& failure)
{
    const CausePtr cause = std::make_shared<HttpFailureCause>(failure);
    const bool breaker = hasCauseInChain<CircuitBreakerOpenException>(cause.get());
    return {.cause = cause,
            .socket = !breaker && (failure.kind == HttpFailureKind::connectionError ||
                                   hasCauseInChain<SocketFailure>(cause.get())),
            .breaker = breaker};
}

// An answer that passed its test but could not be mapped.
Thrown thrownOf(const OndrelError& mapping)
{
    return {.cause = causeFrom(mapping), .stackTrace = mapping.stackTrace.value_or(QString())};
}

class Judge
{
public:
    Judge(OndrelLogger& log, QString operation) : m_log(log), m_operation(std::move(operation)) {}

    void logFailure(const Thrown& t) const
    {
        m_log.e(failedText(), {.ex = LoggedError(t.cause), .stackTrace = t.stackTrace});
    }
    QString failedText() const { return QStringLiteral("Failed to ") + m_operation; }

    OndrelError x1(const Thrown& t) const
    {
        logFailure(t);
        return apiError(0, t.cause);
    }
    // The failure mapping by status; only a failure without an answer is logged.
    OndrelError x2(const Thrown& t) const
    {
        OndrelError error = ondrelErrorFromException(t.cause);
        if (error.code < 1) {
            logFailure(t);
        }
        return error;
    }
    OndrelError x3(const Thrown& t) const
    {
        if (t.breaker) {
            return apiError(0, t.cause);
        }
        if (t.socket) {
            m_log.e(failedText());
            return apiError(0, t.cause);
        }
        logFailure(t);
        return ondrelErrorFromException(t.cause);
    }
    OndrelError x4(const Thrown& t, const QString& timeoutText) const
    {
        if (t.socket) {
            m_log.e(timeoutText);
        } else if (!t.breaker) {
            logFailure(t);
        }
        return apiError(0, t.cause);
    }
    OndrelError x5(const Thrown& t) const
    {
        logFailure(t);
        return ondrelErrorFromException(t.cause);
    }
    // The failure's own text as the message, without a cause.
    OndrelError x6(const Thrown& t, bool logged) const
    {
        if (logged) {
            logFailure(t);
        }
        return apiError(0, nullptr, t.cause ? t.cause->toString() : QString());
    }

private:
    OndrelLogger& m_log;
    QString m_operation;
};

enum class ThrownForm { x1, x2, x3, x5, x6Logged, x6Silent };

OndrelError thrownError(const Judge& judge, ThrownForm form, const Thrown& t)
{
    switch (form) {
    case ThrownForm::x1:
        return judge.x1(t);
    case ThrownForm::x2:
        return judge.x2(t);
    case ThrownForm::x3:
        return judge.x3(t);
    case ThrownForm::x5:
        return judge.x5(t);
    case ThrownForm::x6Logged:
        return judge.x6(t, true);
    case ThrownForm::x6Silent:
        return judge.x6(t, false);
    }
    return judge.x1(t);
}

sac::MessageQueryParametersDirection wireDirection(Direction direction)
{
    return direction == Direction::newer ? sac::MessageQueryParametersDirection::newer
                                         : sac::MessageQueryParametersDirection::older;
}

CaughtUpStatus caughtUpOf(sac::MessageHeardStatusCaughtUp value)
{
    switch (value) {
    case sac::MessageHeardStatusCaughtUp::all:
        return CaughtUpStatus::all;
    case sac::MessageHeardStatusCaughtUp::some:
        return CaughtUpStatus::some;
    default:
        return CaughtUpStatus::none;
    }
}

QList<Message> v6Messages(const wire::List<fac::MessageV6>& messages)
{
    return MessageMapperV6::fromV6MessageList(messages);
}

RecentMessagesPage pageFrom(const fac::MessagesResponseV6& answer)
{
    return {.messages = v6Messages(answer.data()),
            .nextCursor = answer.nextCursor(),
            .hasMore = answer.hasMore()};
}

// A second-client answer holding one `MessageV2` (test A, error E1), mapped by `MessageMapper`.
Result<Message> secondMessage(const Judge& judge, ThrownForm form,
                              const sac::SwaggerResult<sac::MessageV2>& answer)
{
    if (!answer) {
        return failure(thrownError(judge, form, thrownOf(answer.error())));
    }
    if (!testA(seen(*answer))) {
        return failure(e1(seen(*answer)));
    }
    Result<Message> mapped = MessageMapper::fromSwaggerMessage(*answer->body);
    if (!mapped) {
        return failure(thrownError(judge, form, thrownOf(mapped.error())));
    }
    return mapped;
}

Result<QList<Message>>
secondMessageList(const Judge& judge, const sac::SwaggerResult<wire::List<sac::MessageV2>>& answer,
                  const std::optional<QString>& timeoutText)
{
    if (!answer) {
        const Thrown t = thrownOf(answer.error());
        return failure(timeoutText ? judge.x4(t, *timeoutText) : judge.x1(t));
    }
    if (!testA(seen(*answer))) {
        return failure(e1(seen(*answer)));
    }
    Result<QList<Message>> mapped = MessageMapper::fromSwaggerMessageList(*answer->body);
    if (!mapped) {
        const Thrown t = thrownOf(mapped.error());
        return failure(timeoutText ? judge.x4(t, *timeoutText) : judge.x1(t));
    }
    return mapped;
}

// A second-client answer without a value to map: success or the test's error.
template <class T> VoidResult secondOutcome(const Judge& judge, const sac::SwaggerResult<T>& answer)
{
    if (!answer) {
        return judge.x1(thrownOf(answer.error()));
    }
    if (!testA(seen(*answer))) {
        return e1(seen(*answer));
    }
    return std::nullopt;
}

template <class T> QCoro::Task<T> ready(T value)
{
    co_return value;
}

} // namespace

SwaggerRemoteMessageDataSource::SwaggerRemoteMessageDataSource(OndrelApi& api,
                                                               std::shared_ptr<OndrelLogger> logger)
    : m_api(api),
      m_log(logger ? std::move(logger)
                   : LoggerFactory::getLogger(QStringLiteral("SwaggerRemoteMessageDataSource")))
{}

QCoro::Task<Result<Message>> SwaggerRemoteMessageDataSource::fetchMessage(QString messageId)
{
    const Judge judge(*m_log, QStringLiteral("fetchMessage"));
    auto answer = co_await m_api.getMessage(messageId);
    if (!answer) {
        co_return failure(judge.x2(thrownOf(answer.error())));
    }
    if (!testA(seen(*answer))) {
        co_return failure(e4(seen(*answer)));
    }
    co_return MessageMapperV6::fromV6Message(answer->data->message());
}

QCoro::Task<Result<QList<Message>>>
SwaggerRemoteMessageDataSource::fetchMessageByIds(QStringList messageIds)
{
    return byIdsInChunks(std::nullopt, std::move(messageIds), QStringLiteral("fetchMessageByIds"));
}

QCoro::Task<Result<QList<Message>>>
SwaggerRemoteMessageDataSource::fetchConversationMessageByIds(QString conversationId,
                                                              QStringList messageIds)
{
    return byIdsInChunks(std::move(conversationId), std::move(messageIds),
                         QStringLiteral("fetchConversationMessageByIds"));
}

QCoro::Task<Result<QList<Message>>>
SwaggerRemoteMessageDataSource::byIdsInChunks(std::optional<QString> conversationId,
                                              QStringList messageIds, QString operation)
{
    if (messageIds.isEmpty()) {
        co_return QList<Message>();
    }
    using Answer = fac::ApiResult<wire::List<fac::MessageV6>>;
    // Every slice is sent before any answer is awaited (the calls start when made). A failure
    // raised by a slice decides first, then the first refused slice in order.
    std::vector<QCoro::Task<Answer>> calls;
    for (qsizetype start = 0; start < messageIds.size(); start += kIdsPerRequest) {
        QStringList slice = messageIds.mid(start, kIdsPerRequest);
        calls.push_back(conversationId
                            ? m_api.getConversationMessagesByIds(*conversationId, std::move(slice))
                            : m_api.getMessagesByIds(std::move(slice)));
    }
    std::vector<Answer> answers;
    answers.reserve(calls.size());
    for (auto& call : calls) {
        answers.push_back(co_await std::move(call));
    }
    const Judge judge(*m_log, operation);
    for (const Answer& answer : answers) {
        if (!answer) {
            co_return failure(judge.x2(thrownOf(answer.error())));
        }
    }
    QList<Message> messages;
    for (const Answer& answer : answers) {
        if (!testA(seen(*answer))) {
            co_return failure(e2(seen(*answer)));
        }
        messages.append(v6Messages(*answer->data));
    }
    co_return messages;
}

QCoro::Task<Result<QList<Message>>> SwaggerRemoteMessageDataSource::fetchGap(QString conversationId,
                                                                             qint64 firstSequence,
                                                                             qint64 lastSequence)
{
    const Judge judge(*m_log, QStringLiteral("fetchGap"));
    auto answer = co_await m_api.fetchGap(conversationId, firstSequence, lastSequence);
    if (!answer) {
        co_return failure(judge.x2(thrownOf(answer.error())));
    }
    if (!testA(seen(*answer))) {
        co_return failure(e2(seen(*answer)));
    }
    co_return v6Messages(answer->data->data());
}

QCoro::Task<Result<RecentMessagesPage>>
SwaggerRemoteMessageDataSource::fetchMessages(QString conversationId, DateTime date,
                                              Direction direction, qint64 limit)
{
    // The facade asks for the service's page size, the one every caller passes.
    Q_UNUSED(limit);
    const Judge judge(*m_log, QStringLiteral("fetchMessages"));
    auto answer = co_await m_api.getMessages(conversationId, date, wireDirection(direction));
    if (!answer) {
        co_return failure(judge.x3(thrownOf(answer.error())));
    }
    if (!testA(seen(*answer))) {
        co_return failure(e2(seen(*answer)));
    }
    co_return pageFrom(*answer->data);
}

QCoro::Task<Result<RecentMessagesPage>> SwaggerRemoteMessageDataSource::fetchMessageUpdates(
    std::optional<DateTime> date, Direction direction, qint64 limit,
    std::optional<QString> conversationId, std::optional<QString> cursor)
{
    const Judge judge(*m_log, QStringLiteral("fetchMessageUpdates"));
    auto answer = co_await m_api.getMessageUpdates(conversationId, cursor, date,
                                                   wireDirection(direction), limit);
    if (!answer) {
        co_return failure(judge.x3(thrownOf(answer.error())));
    }
    if (!testA(seen(*answer))) {
        co_return failure(e2(seen(*answer)));
    }
    co_return pageFrom(*answer->data);
}

QCoro::Task<Result<QList<MessageHeardStatus>>>
SwaggerRemoteMessageDataSource::fetchHeardStatus(QString conversationId, DateTime date,
                                                 Direction direction, qint64 limit,
                                                 std::optional<qint64> sequence)
{
    // The facade always asks for the service's 200.
    Q_UNUSED(limit);
    const Judge judge(*m_log, QStringLiteral("fetchHeardStatus"));
    auto answer =
        co_await m_api.getHeardStatus(conversationId, wireDirection(direction), date, sequence);
    if (!answer) {
        co_return failure(judge.x1(thrownOf(answer.error())));
    }
    if (!testA(seen(*answer))) {
        co_return failure(e1(seen(*answer)));
    }
    QList<MessageHeardStatus> states;
    for (const sac::MessageHeardStatus& wire : *answer->body) {
        states.append({.messageId = wire.messageId(),
                       .caughtUpStatus = caughtUpOf(wire.caughtUp()),
                       .channelSequence = qint64(std::trunc(wire.channelSequence())),
                       .lastHeardAt = wire.lastHeardAt(),
                       .notify = wire.notified(),
                       .heardMs = qint64(std::trunc(wire.heardMs()))});
    }
    co_return states;
}

QCoro::Task<Result<QList<MessageId>>>
SwaggerRemoteMessageDataSource::searchMessageIds(QStringList conversationIds,
                                                 QStringList creatorIds, qint64 limit,
                                                 Direction direction, MessageIdSearch search)
{
    const Judge judge(*m_log, QStringLiteral("searchMessageIds"));
    auto answer = co_await m_api.searchMessages(
        conversationIds, search.createdOrUpdatedAt, creatorIds, search.hasNotesOnly,
        search.labelIds, limit, search.notifiedOnly, wireDirection(direction), search.workspaceIds);
    if (!answer) {
        co_return failure(
            judge.x4(thrownOf(answer.error()), QStringLiteral("Failed to searchMessageIds")));
    }
    if (!testA(seen(*answer))) {
        co_return failure(e1(seen(*answer)));
    }
    QList<MessageId> ids;
    for (const sac::MessageId& id : answer->body->ids()) {
        ids.append({.messageId = id.id(), .lastUpdatedAt = id.lastUpdatedAt()});
    }
    co_return ids;
}

QCoro::Task<Result<MessageInteractionData>>
SwaggerRemoteMessageDataSource::fetchMessageInteractions(QString messageId)
{
    const Judge judge(*m_log, QStringLiteral("fetchMessageInteraction"));
    auto answer = co_await m_api.getMessageInteractions(messageId);
    if (!answer) {
        co_return failure(judge.x1(thrownOf(answer.error())));
    }
    if (!testA(seen(*answer))) {
        co_return failure(e1(seen(*answer)));
    }
    Result<MessageInteractionData> mapped =
        MessageInteractionMapper::fromSwaggerMessageInteraction(messageId, *answer->body);
    if (!mapped) {
        co_return failure(judge.x1(thrownOf(mapped.error())));
    }
    co_return mapped;
}

QCoro::Task<Result<MessageOpenGraphData>>
SwaggerRemoteMessageDataSource::getOpenGraphMessageInfo(QString messageId)
{
    const Judge judge(*m_log, QStringLiteral("getOpenGraphMessageInfo"));
    auto answer = co_await m_api.getMessageOpenGraphInfo(messageId);
    if (!answer && answer.error().response) {
        // A refusal the client raised is still an answer to judge.
        co_return openGraphPreviewOf(
            fac::ApiResponse<fac::MessageResponse>{.data = {}, .raw = *answer.error().response});
    }
    if (!answer) {
        co_return failure(judge.x1(thrownOf(answer.error())));
    }
    // Test D and error E6: whatever the status, a body is the answer.
    co_return openGraphPreviewOf(*answer);
}

QCoro::Task<Result<QList<Message>>>
SwaggerRemoteMessageDataSource::fetchVoiceMemos(QString folderId, std::optional<DateTime> date,
                                                QString workspaceId)
{
    const Judge judge(*m_log, QStringLiteral("fetchVoiceMemos"));
    auto answer = co_await m_api.getVoiceMemosV4(folderId, date, workspaceId);
    co_return secondMessageList(judge, answer, std::nullopt);
}

QCoro::Task<Result<QList<Message>>>
SwaggerRemoteMessageDataSource::fetchVoiceMemosV1(std::optional<DateTime> date)
{
    const Judge judge(*m_log, QStringLiteral("fetchVoiceMemos"));
    auto answer = co_await m_api.getVoiceMemos(date, sac::V4MessagesVoicememoGetDirection::newer);
    co_return secondMessageList(judge, answer, QStringLiteral("Fetch voice memos timed out"));
}

QCoro::Task<Result<Message>>
SwaggerRemoteMessageDataSource::fetchWelcomeMessage(QString workspaceId)
{
    const Judge judge(*m_log, QStringLiteral("fetchWelcomeMessage"));
    auto answer = co_await m_api.getWelcomeMessage(workspaceId);
    co_return secondMessage(judge, ThrownForm::x1, answer);
}

QCoro::Task<Result<std::optional<QUrl>>>
SwaggerRemoteMessageDataSource::fetchAudioFileUrl(QString audioFileId, QString format,
                                                  QString messageId)
{
    // The facade's path always ends in the one format every caller asks for.
    Q_UNUSED(format);
    const Judge judge(*m_log, QStringLiteral("fetchAudioFileUrl"));
    HttpResult answer = co_await m_api.getMessageAudio(audioFileId, messageId);
    if (!answer) {
        co_return failure(judge.x5(thrownOf(answer.error())));
    }
    if (answer->statusCode != 302) {
        co_return std::optional<QUrl>();
    }
    const std::optional<QString> location = answer->headers.value(QStringLiteral("location"));
    if (!location) {
        co_return std::optional<QUrl>();
    }
    // The address goes to a player: only a web address is taken.
    const QUrl url(*location, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        co_return std::optional<QUrl>();
    }
    co_return std::optional<QUrl>(url);
}

QCoro::Task<Result<Message>>
SwaggerRemoteMessageDataSource::saveToVoiceMemo(std::optional<QString> folderId, QString messageId,
                                                std::optional<QString> workspaceId)
{
    const Judge judge(*m_log, QStringLiteral("saveToVoiceMemo"));
    auto answer = co_await m_api.saveMessageToVoiceMemo(folderId, messageId, workspaceId);
    if (!answer) {
        co_return failure(judge.x1(thrownOf(answer.error())));
    }
    if (!testA(seen(*answer))) {
        co_return failure(e1(seen(*answer)));
    }
    co_return MessageMapperV6::fromV6Message(*answer->data);
}

QCoro::Task<Result<Message>>
SwaggerRemoteMessageDataSource::updateMessageText(Message message, QString audioId, QString text)
{
    const Judge judge(*m_log, QStringLiteral("updateMessageText"));
    auto answer = co_await m_api.updateMessageText(message.messageId, audioId, text,
                                                   double(message.durationMs));
    co_return secondMessage(judge, ThrownForm::x1, answer);
}

QCoro::Task<Result<Message>> SwaggerRemoteMessageDataSource::updateMessageName(QString messageId,
                                                                               QString name)
{
    const Judge judge(*m_log, QStringLiteral("updateMessageName"));
    wire::WireResult<sac::SetMessageName> body = sac::SetMessageName::make(
        [&](sac::SetMessageNameBuilder& b) { b.messageId(messageId).name(name); });
    if (!body) {
        co_return failure(judge.x6(thrownOf(body.error().toOndrelError()), true));
    }
    auto answer = co_await m_api.updateMessageName(*body);
    co_return secondMessage(judge, ThrownForm::x6Logged, answer);
}

QCoro::Task<Result<Message>>
SwaggerRemoteMessageDataSource::forwardOwnMessage(QString messageId, QString conversationId)
{
    const Judge judge(*m_log, QStringLiteral("forwardOwnMessage"));
    auto answer = co_await m_api.forwardOwnMessage(messageId, conversationId);
    co_return secondMessage(judge, ThrownForm::x1, answer);
}

QCoro::Task<Result<Message>>
SwaggerRemoteMessageDataSource::sendPrerecordedMessage(QString messageId, QString conversationId)
{
    const Judge judge(*m_log, QStringLiteral("sendPrerecordedMessage"));
    auto answer = co_await m_api.sendPrerecordedMessage(conversationId, messageId);
    co_return secondMessage(judge, ThrownForm::x1, answer);
}

QCoro::Task<Result<Message>> SwaggerRemoteMessageDataSource::replyWithPrerecordedMessage(
    QString conversationId, QString messageId, QString replyToMessageId)
{
    const Judge judge(*m_log, QStringLiteral("replyWithPrerecordedMessage"));
    auto answer =
        co_await m_api.replyWithPrerecordedMessage(conversationId, messageId, replyToMessageId);
    co_return secondMessage(judge, ThrownForm::x1, answer);
}

QCoro::Task<Result<Message>>
SwaggerRemoteMessageDataSource::getBulletListSummaryAI(QString messageId)
{
    const Judge judge(*m_log, QStringLiteral("getBulletListSummaryAI"));
    auto answer = co_await m_api.getBulletListSummaryAI(messageId);
    co_return secondMessage(judge, ThrownForm::x6Silent, answer);
}

QCoro::Task<Result<Message>>
SwaggerRemoteMessageDataSource::createMessageFromAudio(QByteArray audio, qint64 durationMs,
                                                       Message message)
{
    const Judge judge(*m_log, QStringLiteral("createMessageFromAudio"));
    if (!message.conversationId) {
        co_return failure(judge.x1(
            {.cause = textCause(QStringLiteral("The message to create names no conversation."))}));
    }
    wire::WireResult<sac::StartChannelMessage> start =
        sac::StartChannelMessage::make([&](sac::StartChannelMessageBuilder& b) {
            b.transcript(QString())
                .isTextMessage(message.isTextMessage.value_or(false))
                .uniqueClientId(message.messageId)
                .isStreaming(false)
                .channelId(*message.conversationId)
                .workspaceGuid(message.workspaceGuid.value_or(QString()));
            if (message.lastUpdatedAt) {
                b.releaseDate(*message.lastUpdatedAt);
            }
            if (message.parentMessageId) {
                b.replyToMessageId(*message.parentMessageId);
            }
        });
    if (!start) {
        co_return failure(judge.x1(thrownOf(start.error().toOndrelError())));
    }
    auto started = co_await m_api.startMessage(*start);
    if (!started) {
        co_return failure(judge.x1({.cause = started.error()}));
    }
    if (!*started) {
        co_return failure(judge.x1(thrownOf(started->error())));
    }
    const sac::SwaggerResponse<sac::MessageV2>& startAnswer = **started;
    if (!testA(seen(startAnswer))) {
        co_return failure(e1(seen(startAnswer)));
    }
    fac::FormPart file{.name = QStringLiteral("audio_file"),
                       .text = {},
                       .isFile = true,
                       .fileName = QStringLiteral("audio_file.webm"),
                       .contentType = QStringLiteral("audio/webm"),
                       .bytes = audio};
    auto completed = co_await m_api.completeMessage(std::move(file), startAnswer.body->messageId(),
                                                    double(durationMs));
    if (!completed) {
        co_return failure(judge.x1(thrownOf(completed.error())));
    }
    if (!completed->data) {
        co_return failure(e1(seen(*completed)));
    }
    Result<Message> mapped = MessageMapperV2::fromSwaggerMessage(*completed->data);
    if (!mapped) {
        co_return failure(judge.x1(thrownOf(mapped.error())));
    }
    co_return mapped;
}

QCoro::Task<VoidResult> SwaggerRemoteMessageDataSource::deleteMessage(QString messageId)
{
    const Judge judge(*m_log, QStringLiteral("deleteMessage"));
    auto answer = co_await m_api.deleteMessage(messageId);
    if (!answer) {
        co_return judge.x4(thrownOf(answer.error()), QStringLiteral("Delete message timed out"));
    }
    if (!testA(seen(*answer))) {
        co_return e1(seen(*answer));
    }
    co_return std::nullopt;
}

QCoro::Task<Result<QStringList>>
SwaggerRemoteMessageDataSource::deleteMessages(QStringList messageIds)
{
    const Judge judge(*m_log, QStringLiteral("delete messages"));
    auto answer = co_await m_api.deleteMessages(messageIds);
    if (!answer) {
        co_return failure(judge.x1(thrownOf(answer.error())));
    }
    if (!testA(seen(*answer))) {
        co_return failure(e1(seen(*answer)));
    }
    QStringList deleted;
    for (const QString& id : answer->body->success()) {
        deleted.append(id);
    }
    co_return deleted;
}

QCoro::Task<VoidResult> SwaggerRemoteMessageDataSource::setTaggedUsersOnMessage(QString messageId,
                                                                                QStringList userIds)
{
    const Judge judge(*m_log, QStringLiteral("setTaggedUsersOnMessage"));
    auto answer = co_await m_api.setTaggedUsersOnMessage(messageId, userIds);
    if (!answer) {
        // A refusal the client raised carries its answer: judged like an answer.
        if (answer.error().response) {
            const Seen refused = seenRaised(*answer.error().response);
            co_return testC(refused) ? std::nullopt : VoidResult(e3(refused));
        }
        co_return judge.x1(thrownOf(answer.error()));
    }
    if (!testC(seen(*answer))) {
        co_return e3(seen(*answer));
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> SwaggerRemoteMessageDataSource::setReaction(QString reactionId,
                                                                    QString messageId)
{
    const Judge judge(*m_log, QStringLiteral("setReaction"));
    auto answer = co_await m_api.setReaction(reactionId, messageId);
    co_return secondOutcome(judge, answer);
}

QCoro::Task<VoidResult> SwaggerRemoteMessageDataSource::removeReaction(QString reactionId,
                                                                       QString messageId)
{
    const Judge judge(*m_log, QStringLiteral("removeReaction"));
    auto answer = co_await m_api.removeReaction(reactionId, messageId);
    co_return secondOutcome(judge, answer);
}

QCoro::Task<VoidResult> SwaggerRemoteMessageDataSource::setEmojiReaction(QString reaction,
                                                                         QString messageId)
{
    const Judge judge(*m_log, QStringLiteral("setEmojiReaction"));
    HttpResult answer = co_await m_api.setEmojiReaction(reaction, messageId);
    if (!answer) {
        co_return judge.x1(thrownOf(answer.error()));
    }
    if (!testB(seen(*answer))) {
        co_return e1(seen(*answer));
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> SwaggerRemoteMessageDataSource::removeEmojiReaction(QString reaction,
                                                                            QString messageId)
{
    const Judge judge(*m_log, QStringLiteral("removeEmojiReaction"));
    HttpResult answer = co_await m_api.removeEmojiReaction(reaction, messageId);
    if (!answer) {
        co_return judge.x1(thrownOf(answer.error()));
    }
    if (!testB(seen(*answer))) {
        co_return e1(seen(*answer));
    }
    co_return std::nullopt;
}

QCoro::Task<Result<QList<Attachment>>>
SwaggerRemoteMessageDataSource::addMessageAttachment(QString messageId,
                                                     QList<Attachment> attachments)
{
    const Judge judge(*m_log, QStringLiteral("addMessageAttachment"));
    std::vector<fac::RequestAttachment> requests;
    requests.reserve(std::size_t(attachments.size()));
    for (const Attachment& attachment : attachments) {
        auto request = RemoteAttachmentsMapper::toV2RequestAttachment(attachment);
        if (!request) {
            co_return failure(judge.x5(thrownOf(request.error().toOndrelError())));
        }
        requests.push_back(std::move(*request));
    }
    auto body = fac::AddAttachments::make([&](fac::AddAttachmentsBuilder& b) {
        b.attachments(wire::List<fac::RequestAttachment>(requests));
    });
    if (!body) {
        co_return failure(judge.x5(thrownOf(body.error().toOndrelError())));
    }
    auto answer = co_await m_api.addMessageAttachmentV2(*body, messageId);
    if (!answer && answer.error().response) {
        // A refusal the client raised is still an answer to judge.
        co_return failure(e5(seenRaised(*answer.error().response)));
    }
    if (!answer) {
        co_return failure(judge.x5(thrownOf(answer.error())));
    }
    if (!testA(seen(*answer))) {
        co_return failure(e5(seen(*answer)));
    }
    QList<Attachment> added;
    for (const fac::Attachment& wire : *answer->data) {
        if (auto attachment = RemoteAttachmentsMapper::fromSwaggerAttachmentV2(wire)) {
            added.append(std::move(*attachment));
        }
    }
    co_return added;
}

QCoro::Task<VoidResult>
SwaggerRemoteMessageDataSource::updateFileAttachmentLink(Attachment attachment,
                                                         QString attachmentId, QString messageId)
{
    const Judge judge(*m_log, QStringLiteral("updateFileAttachmentLink"));
    auto request = RemoteAttachmentsMapper::toV2RequestAttachment(attachment);
    if (!request) {
        co_return judge.x5(thrownOf(request.error().toOndrelError()));
    }
    auto answer = co_await m_api.updateAttachmentV2(attachmentId, messageId, *request);
    if (!answer && answer.error().response) {
        // A refusal the client raised is still an answer to judge.
        const Seen refused = seenRaised(*answer.error().response);
        co_return testC(refused) ? std::nullopt : VoidResult(e3(refused));
    }
    if (!answer) {
        co_return judge.x5(thrownOf(answer.error()));
    }
    if (!testC(seen(*answer))) {
        co_return e3(seen(*answer));
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult>
SwaggerRemoteMessageDataSource::deleteMessageAttachment(QString messageId, QString attachmentId)
{
    const Judge judge(*m_log, QStringLiteral("deleteMessageAttachment"));
    auto answer = co_await m_api.removeMessageAttachment(attachmentId, messageId);
    co_return secondOutcome(judge, answer);
}

} // namespace ondrel
