#include "data/conversations/remote_conversation_data_source.h"

#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api/resilience/network_failure_mapping.h"
#include "api_client/src/model/public_channel_response.h"
#include "api_client/src/model/recent_channels_v4_response.h"
#include "api_client/src/model/web_contact_response.h"
#include "data/conversations/channel_mapper.h"
#include "data/conversations/conversation_answer_mappers.h"
#include "domain/core/logger_factory.h"
#include "second_api_client/models/user_engagement_summary.h"

namespace ondrel {

namespace {

api_client::Direction wireDirection(FilterDirection direction)
{
    return direction == FilterDirection::newer ? api_client::Direction::newer
                                               : api_client::Direction::older;
}

// A first-client answer that is no usable answer: no status, or (204 aside) a status outside
// 200-299 or one without a body.
template <class T>
std::optional<OndrelError> refusedAnswer(const api_client::ApiResponse<T>& answer)
{
    const int status = answer.raw.statusCode;
    if (status == 0) {
        return ondrelErrorFromStatusCode(std::nullopt);
    }
    if (status != 204 && (status < 200 || status >= 300 || !answer.data)) {
        return ondrelErrorFromStatusCode(status);
    }
    return std::nullopt;
}

// The failure of a call that did not come back with an answer the client could read: logged
// under the call's text, then mapped by the status it carries, if any.
OndrelError failedCall(OndrelLogger& log, const QString& text,
                       const api_client::RequestFailure& failure)
{
    const CausePtr cause = causeOf(failure);
    log.e(text, {.ex = LoggedError(cause), .stackTrace = failure.stackTrace.value_or(QString())});
    return ondrelErrorFromException(cause);
}

// A 204 reaches the mapping with nothing to map.
OndrelError nothingToMap(OndrelLogger& log, const QString& text)
{
    log.e(text, {.context = {{QStringLiteral("reason"), QStringLiteral("answer without a body")}}});
    return OndrelError::fromException(nullptr);
}

// The listings report a lost connection as no internet.
bool lostConnection(const api_client::RequestFailure& failure)
{
    return failure.kind == api_client::RequestFailure::Kind::connectionError ||
           isConnectivityFailure(causeOf(failure).get()) ||
           failure.toString().contains(QLatin1String("Network"));
}

template <class T>
VoidResult secondClientOutcome(const second_api_client::SwaggerResponse<T>& answer,
                               bool bodyAsMessage)
{
    if (answer.isSuccessful()) {
        return std::nullopt;
    }
    StatusErrorDetails details;
    if (bodyAsMessage) {
        details.message = answer.error.value_or(QString());
    }
    return ondrelErrorFromStatusCode(answer.statusCode(), std::move(details));
}

QString bodyKind(const api_client::RawResponse& raw)
{
    if (std::holds_alternative<std::monostate>(raw.body)) {
        return QStringLiteral("empty");
    }
    return std::holds_alternative<QString>(raw.body) ? QStringLiteral("text")
                                                     : QStringLiteral("JSON other than a map");
}

} // namespace

SwaggerRemoteConversationDataSource::SwaggerRemoteConversationDataSource(OndrelApi& api)
    : m_api(api),
      m_log(LoggerFactory::getLogger(QStringLiteral("SwaggerRemoteConversationDataSource")))
{}

QCoro::Task<Result<Channel>>
SwaggerRemoteConversationDataSource::fetchConversation(QString conversationId)
{
    const QString text = QStringLiteral("getChannel failed");
    auto answer = co_await m_api.getChannel(conversationId);
    if (!answer) {
        co_return failure(failedCall(*m_log, text, answer.error()));
    }
    if (auto refused = refusedAnswer(*answer)) {
        co_return failure(*refused);
    }
    if (!answer->data) {
        co_return failure(nothingToMap(*m_log, text));
    }
    co_return ChannelMapperV2::fromSwaggerPersonalizedChannel(*answer->data);
}

QCoro::Task<Result<qint64>>
SwaggerRemoteConversationDataSource::updateSeenSeq(QString conversationId, qint64 seenSeq,
                                                   bool force)
{
    const QString text = QStringLiteral("updateSeenSeq failed");
    auto answer = co_await m_api.updateChannelSeenSeq(conversationId, seenSeq, force);
    if (!answer) {
        const auto& response = answer.error().response;
        if (response && response->statusCode >= 200 && response->statusCode < 300) {
            // A 2xx answer whose body is not a map of counts.
            m_log->w(QStringLiteral("updateSeenSeq: unexpected response shape ") +
                     bodyKind(*response) + QStringLiteral(", defaulting notify count to 0"));
            co_return qint64(0);
        }
        co_return failure(failedCall(*m_log, text, answer.error()));
    }
    if (auto refused = refusedAnswer(*answer)) {
        co_return failure(*refused);
    }
    if (!answer->data) {
        co_return failure(nothingToMap(*m_log, text));
    }
    const auto count = answer->data->value(conversationId);
    co_return count ? count->toInteger() : qint64(0);
}

QCoro::Task<Result<PublicConversation>>
SwaggerRemoteConversationDataSource::fetchPublicConversation(QString conversationId)
{
    const QString text = QStringLiteral("fetchPublicConversation failed");
    auto answer = co_await m_api.getPublicConversationInfo(conversationId);
    if (!answer) {
        co_return failure(failedCall(*m_log, text, answer.error()));
    }
    if (auto refused = refusedAnswer(*answer)) {
        co_return failure(*refused);
    }
    if (!answer->data) {
        co_return failure(nothingToMap(*m_log, text));
    }
    co_return ChannelMapperV2::fromSwaggerPublicChannelResponse(*answer->data);
}

QCoro::Task<Result<QList<Channel>>>
SwaggerRemoteConversationDataSource::getRecentAiChats(QString conversationId, DateTime date,
                                                      FilterDirection direction)
{
    const QString text = QStringLiteral("getRecentAiChats failed");
    auto answer = co_await m_api.getRecentAiChats(conversationId, date, wireDirection(direction));
    if (!answer) {
        co_return failure(failedCall(*m_log, text, answer.error()));
    }
    if (auto refused = refusedAnswer(*answer)) {
        co_return failure(*refused);
    }
    if (!answer->data) {
        co_return failure(nothingToMap(*m_log, text));
    }
    co_return ChannelMapperV2::fromSwaggerPersonalizedChannelList(*answer->data);
}

QCoro::Task<Result<Channel>> SwaggerRemoteConversationDataSource::createAiChat(
    QString workspaceId, QList<DerivedConversationSource> sources, std::optional<QString> language,
    std::optional<QString> promptId)
{
    const QString text = QStringLiteral("createAiChat failed");
    std::vector<api_client::DerviedConversationSource> wireSources;
    for (const DerivedConversationSource& source : sources) {
        wireSources.push_back(derivedConversationSourceToDio(source));
    }
    auto answer = co_await m_api.createAiChat(
        language.value_or(QString()), promptId,
        wire::List<api_client::DerviedConversationSource>(wireSources), workspaceId);
    if (!answer) {
        co_return failure(failedCall(*m_log, text, answer.error()));
    }
    if (auto refused = refusedAnswer(*answer)) {
        co_return failure(*refused);
    }
    if (!answer->data) {
        co_return failure(nothingToMap(*m_log, text));
    }
    co_return ChannelMapperV2::fromSwaggerPersonalizedChannel(*answer->data);
}

QCoro::Task<Result<QList<UserEngagementSummary>>>
SwaggerRemoteConversationDataSource::getUserEngagementStatsByConversationId(QString conversationId,
                                                                            DateTime from,
                                                                            DateTime to)
{
    auto answer = co_await m_api.getUsersEngagementStatsByConversationId(conversationId, from, to);
    if (!answer) {
        co_return failure(failedCall(
            *m_log, QStringLiteral("getUserEngagementStatsByChannelId failed"), answer.error()));
    }
    if (!answer->isSuccessful() || !answer->body) {
        co_return failure(ondrelErrorFromStatusCode(answer->statusCode()));
    }
    co_return UserEngagementSummaryMapper::fromSwaggerUserEngagementSummaryList(*answer->body);
}

QCoro::Task<VoidResult> SwaggerRemoteConversationDataSource::updateConversationCollaboratorRole(
    QString conversationId, QString userId, QString role)
{
    auto answer = co_await m_api.updateConversationCollaboratorRole(conversationId, role, userId);
    if (!answer) {
        co_return failedCall(*m_log, QStringLiteral("updateConversationCollaboratorRole failed"),
                             answer.error());
    }
    co_return secondClientOutcome(*answer, false);
}

QCoro::Task<Result<Channel>>
SwaggerRemoteConversationDataSource::changeDMToNamedConversation(QString conversationId,
                                                                 QString name)
{
    const QString text = QStringLiteral("changeDMToNamedConversation failed");
    auto answer = co_await m_api.updateDMToNamedConversation(conversationId, name);
    if (!answer) {
        co_return failure(failedCall(*m_log, text, answer.error()));
    }
    if (auto refused = refusedAnswer(*answer)) {
        co_return failure(*refused);
    }
    if (!answer->data) {
        co_return failure(nothingToMap(*m_log, text));
    }
    co_return ChannelMapperV2::fromSwaggerPersonalizedChannel(*answer->data);
}

QCoro::Task<Result<Channel>> SwaggerRemoteConversationDataSource::getWebContactChannel(
    QString workspaceId, QString conversationName, std::optional<QString> postWorkspaceId)
{
    const QString text = QStringLiteral("getWebContactChannel failed");
    auto answer =
        co_await m_api.getWebContactChannel(workspaceId, conversationName, postWorkspaceId);
    if (!answer) {
        co_return failure(failedCall(*m_log, text, answer.error()));
    }
    if (auto refused = refusedAnswer(*answer)) {
        co_return failure(*refused);
    }
    if (!answer->data) {
        co_return failure(nothingToMap(*m_log, text));
    }
    co_return ChannelMapperV2::fromSwaggerPersonalizedChannel(answer->data->channel());
}

QCoro::Task<VoidResult>
SwaggerRemoteConversationDataSource::deleteConversation(QString workspaceId, QString conversationId)
{
    auto answer = co_await m_api.deleteConversation(conversationId, workspaceId);
    if (!answer) {
        co_return failedCall(*m_log, QStringLiteral("Failed to deleteConversation"),
                             answer.error());
    }
    co_return secondClientOutcome(*answer, true);
}

QCoro::Task<VoidResult>
SwaggerRemoteConversationDataSource::leaveConversation(QString workspaceId, QString conversationId)
{
    auto answer = co_await m_api.leaveConversation(conversationId, workspaceId);
    if (!answer) {
        co_return failedCall(*m_log, QStringLiteral("Failed to leave conversation"),
                             answer.error());
    }
    co_return secondClientOutcome(*answer, true);
}

QCoro::Task<VoidResult>
SwaggerRemoteConversationDataSource::deleteAttachment(QString conversationId, QString attachmentId)
{
    auto answer = co_await m_api.deleteConversationAttachments(conversationId, attachmentId);
    if (!answer) {
        co_return failedCall(*m_log, QStringLiteral("Failed to delete attachment"), answer.error());
    }
    co_return secondClientOutcome(*answer, false);
}

QCoro::Task<Result<RecentConversationsPage>>
SwaggerRemoteConversationDataSource::fetchRecentPage(std::optional<QString> cursor,
                                                     std::optional<DateTime> date,
                                                     FilterDirection direction, qint64 limit)
{
    const QString text = QStringLiteral("Failed to fetch a recent conversations page");
    auto answer = co_await m_api.getRecentChannelsV4(cursor, date, wireDirection(direction), limit);
    if (!answer) {
        if (lostConnection(answer.error())) {
            co_return failure(OndrelError::offline());
        }
        co_return failure(failedCall(*m_log, text, answer.error()));
    }
    if (auto refused = refusedAnswer(*answer)) {
        co_return failure(*refused);
    }
    if (!answer->data) {
        co_return failure(nothingToMap(*m_log, text));
    }
    co_return RecentConversationsPage{
        .channels = ChannelMapperV2::fromSwaggerPersonalizedChannelList(answer->data->channels()),
        .hasMore = answer->data->hasMore(),
        .nextCursor = answer->data->nextCursor(),
    };
}

QCoro::Task<Result<QList<Channel>>> SwaggerRemoteConversationDataSource::fetchAll(DateTime date)
{
    const QString text = QStringLiteral("Failed to fetch all conversations");
    auto answer = co_await m_api.getRecentChannels(api_client::Direction::older, date);
    if (!answer) {
        if (lostConnection(answer.error())) {
            co_return failure(OndrelError::offline());
        }
        co_return failure(failedCall(*m_log, text, answer.error()));
    }
    if (auto refused = refusedAnswer(*answer)) {
        co_return failure(*refused);
    }
    if (!answer->data) {
        co_return failure(nothingToMap(*m_log, text));
    }
    co_return ChannelMapperV2::fromSwaggerPersonalizedChannelList(*answer->data);
}

} // namespace ondrel
