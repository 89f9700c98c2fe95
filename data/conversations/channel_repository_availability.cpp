// Conversations the user is not (yet) a member of: a workspace's joinable ones (a short cache and
// one shared fetch per workspace), those of every workspace, the public view of a conversation,
// and the reply conversation of a share link.
#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api/resilience/network_failure_mapping.h"
#include "api_client/src/model/personalized_channel.h"
#include "data/conversations/channel_repository_impl.h"
#include "data/conversations/conversation_answer_mappers.h"
#include "domain/contacts/contact_repository.h"
#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// No status, or (204 aside) a status outside 200-299 or one without a body.
std::optional<OndrelError> unusableAnswer(int status, bool hasBody)
{
    if (status == 0) {
        return ondrelErrorFromStatusCode(std::nullopt);
    }
    if (status != 204 && (status < 200 || status >= 300 || !hasBody)) {
        return ondrelErrorFromStatusCode(status);
    }
    return std::nullopt;
}

struct AvailabilityParseFailure
{
    QString what;
};

// The joinable conversations of every workspace from the answer's JSON: entries that are not
// lists are skipped, as are list items that are not objects.
std::expected<QMap<QString, QList<AvailableConversation>>, AvailabilityParseFailure>
availableByWorkspace(const nlohmann::ordered_json& body)
{
    QMap<QString, QList<AvailableConversation>> out;
    if (!body.is_object()) {
        return out;
    }
    for (const auto& [workspaceId, list] : body.items()) {
        if (!list.is_array()) {
            continue;
        }
        QList<AvailableConversation> conversations;
        for (const auto& item : list) {
            if (!item.is_object()) {
                continue;
            }
            const auto id = item.find("id");
            if (id == item.end() || !id->is_string()) {
                return std::unexpected(AvailabilityParseFailure{
                    QStringLiteral("an available conversation without a text id")});
            }
            qint64 count = 0;
            if (const auto found = item.find("collaboratorCount"); found != item.end()) {
                if (!found->is_number()) {
                    return std::unexpected(AvailabilityParseFailure{
                        QStringLiteral("a collaborator count that is not a number")});
                }
                count =
                    found->is_number_float() ? qint64(found->get<double>()) : found->get<qint64>();
            }
            conversations.append(
                {.id = QString::fromStdString(id->get<std::string>()), .collaboratorCount = count});
        }
        out.insert(QString::fromStdString(workspaceId), conversations);
    }
    return out;
}

} // namespace

void ChannelRepositoryImpl::forgetAvailability()
{
    m_availableCache.clear();
    m_availableInFlight.clear();
}

QCoro::Task<Result<QList<Channel>>>
ChannelRepositoryImpl::getAvailableConversations(QString workspaceId)
{
    // No await before the fetch is recorded: callers of one turn share one request.
    if (const auto cached = m_availableCache.constFind(workspaceId);
        cached != m_availableCache.cend() &&
        m_deps.clock.now() - cached->fetchedAt < kAvailabilityFreshFor) {
        Result<QList<Channel>> out = cached->channels;
        co_return out;
    }
    AvailableFetch fetch = m_availableInFlight.value(workspaceId);
    if (!fetch) {
        fetch = std::make_shared<Completer<Result<QList<Channel>>>>();
        m_availableInFlight.insert(workspaceId, fetch);
        runDetached(runAvailableFetch(shared_from_this(), workspaceId, fetch, m_generation),
                    QStringLiteral("available conversations"));
    }
    co_return co_await fetch->future();
}

QCoro::Task<void>
ChannelRepositoryImpl::runAvailableFetch(std::shared_ptr<ChannelRepositoryImpl> self,
                                         QString workspaceId, AvailableFetch fetch,
                                         quint64 generation)
{
    Result<QList<Channel>> fetched = co_await self->fetchAvailableConversations(workspaceId);
    // Signed out meanwhile: the next account neither sees nor keeps this answer.
    const bool sameAccount = generation == self->m_generation;
    if (sameAccount && fetched) {
        self->m_availableCache.insert(
            workspaceId, CachedAvailableConversations{.fetchedAt = self->m_deps.clock.now(),
                                                      .channels = *fetched});
    }
    if (sameAccount && self->m_availableInFlight.value(workspaceId) == fetch) {
        self->m_availableInFlight.remove(workspaceId);
    }
    fetch->complete(std::move(fetched));
}

QCoro::Task<Result<QList<Channel>>>
ChannelRepositoryImpl::fetchAvailableConversations(QString workspaceId)
{
    const QString text = QStringLiteral("getAvailableConversations failed");
    auto answer = co_await m_deps.api.getAvailableConversations(workspaceId);
    if (!answer) {
        const CausePtr cause = causeOf(answer.error());
        m_log->e(text, {.ex = LoggedError(cause),
                        .stackTrace = answer.error().stackTrace.value_or(QString())});
        co_return failure(ondrelErrorFromException(cause));
    }
    if (auto refused = unusableAnswer(answer->raw.statusCode, answer->data.has_value())) {
        co_return failure(*refused);
    }
    if (!answer->data) {
        // A 204: nothing to map.
        m_log->e(text, {.context = {
                            {QStringLiteral("reason"), QStringLiteral("answer without a body")}}});
        co_return failure(ondrelErrorFromException(CausePtr()));
    }
    QList<Channel> channels = ChannelMapperV2::fromSwaggerPersonalizedChannelList(*answer->data);
    co_return channels;
}

QCoro::Task<Result<QMap<QString, QList<AvailableConversation>>>>
ChannelRepositoryImpl::getAllAvailableConversations()
{
    const QString text = QStringLiteral("getAllAvailableConversations failed");
    auto answer = co_await m_deps.api.getAllAvailableConversations();
    if (!answer) {
        m_log->e(text, {.ex = LoggedError(std::make_shared<HttpFailureCause>(answer.error()))});
        co_return failure(ondrelErrorFromException(answer.error()));
    }
    const bool hasBody = answer->body.kind() != HttpBody::Kind::none;
    if (auto refused = unusableAnswer(answer->statusCode, hasBody)) {
        co_return failure(*refused);
    }
    if (answer->body.kind() != HttpBody::Kind::json) {
        co_return QMap<QString, QList<AvailableConversation>>();
    }
    auto parsed = availableByWorkspace(answer->body.json());
    if (!parsed) {
        m_log->e(text, {.context = {{QStringLiteral("reason"), parsed.error().what}}});
        co_return failure(ondrelErrorFromException(CausePtr()));
    }
    co_return *parsed;
}

QCoro::Task<std::optional<PublicConversation>>
ChannelRepositoryImpl::getPublicConversationInfo(QString conversationId)
{
    if (auto kept = m_deps.local->readPublicConversation(conversationId)) {
        m_log->i(QStringLiteral("Found public conversation in local cache: ") + conversationId);
        co_return kept;
    }
    m_log->i(QStringLiteral("Public conversation not in cache, fetching from remote: ") +
             conversationId);
    auto fetched = co_await m_deps.remote->fetchPublicConversation(conversationId);
    if (!fetched) {
        if (fetched.error().type == OndrelErrorType::forbidden &&
            !ondrelErrorRequestsForceLogout(fetched.error())) {
            runDetached(handleForbiddenError(conversationId,
                                             QStringLiteral("getPublicConversationInfo"),
                                             QStringLiteral("ChannelRepositoryImpl")),
                        QStringLiteral("refused public conversation"));
        }
        m_log->e(QStringLiteral("Failed to fetch public conversation from remote"),
                 {.ex = fetched.error()});
        co_return std::nullopt;
    }
    co_await fetchCollaboratorContacts(fetched->users);
    m_deps.local->savePublicConversation(conversationId, *fetched);
    std::optional<PublicConversation> out = std::move(*fetched);
    co_return out;
}

QCoro::Task<Result<Channel>>
ChannelRepositoryImpl::getOrCreateShareLinkConversation(QString shareLinkId)
{
    auto answer = co_await m_deps.api.getOrCreateShareLinkReplyConversation(shareLinkId);
    if (!answer) {
        const CausePtr cause = causeOf(answer.error());
        m_log->e(QStringLiteral("Failed to getOrCreateShareLinkConversation"),
                 {.ex = LoggedError(cause),
                  .stackTrace = answer.error().stackTrace.value_or(QString())});
        co_return failure(ondrelErrorFromException(cause));
    }
    const int status = answer->raw.statusCode;
    if (status < 200 || status >= 300 || !answer->data) {
        co_return failure(
            ondrelErrorFromStatusCode(status == 0 ? std::nullopt : std::optional<int>(status)));
    }
    Channel mapped = ChannelMapperV2::fromSwaggerPersonalizedChannel(*answer->data);
    if (auto failed = co_await storeFromRemoteResponse(mapped)) {
        m_log->w(QStringLiteral("Storing the share-link conversation failed"), {.ex = *failed});
    }
    co_return mapped;
}

} // namespace ondrel
