#include "data/sync/feed/updates_repository_impl.h"

#include "api/resilience/network_failure_mapping.h"
#include "api_client/src/model/channel_updates_response.h"
#include "api_client/wire/serializers.h"
#include "data/sync/feed/memberships_mapper.h"
#include "data/sync/feed/updates_mapper.h"
#include "domain/core/logger_factory.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// What one answer came to before mapping: its JSON body, or the error the call ends with.
using Body = std::expected<const nlohmann::ordered_json*, OndrelError>;

// A cause that says why an answer could not be read, for the failure mapping and the log.
CausePtr readFailure(const QString& what, const OndrelError& error)
{
    return std::make_shared<TextCause>(what + QStringLiteral(": ") + error.message,
                                       QStringLiteral("AnswerDecodingError"));
}

} // namespace

UpdatesRepositoryImpl::UpdatesRepositoryImpl(std::shared_ptr<UpdatesRemoteSource> remote)
    : m_remote(std::move(remote)),
      m_log(LoggerFactory::getLogger(QStringLiteral("UpdatesRepositoryImpl")))
{}

// Each operation follows the same frame: a failed call is logged with its operation's text and
// mapped; an answer without a body is an apiError carrying the status; a body that does not map
// is a failed call like any other.
template <class T, class Map>
static Result<T> mapAnswer(const CauseResult<api_client::RawResponse>& answer,
                           const QString& failedText, OndrelLogger& log, Map map)
{
    if (!answer) {
        log.e(failedText, {.breadCrumbs = {},
                           .cause = answer.error(),
                           .context = {},
                           .ex = answer.error(),
                           .stackTrace = currentStackTrace()});
        return failure(ondrelErrorFromException(answer.error()));
    }
    const auto* json = std::get_if<wire::JsonValue>(&answer->body);
    if (std::holds_alternative<std::monostate>(answer->body)) {
        return failure(OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                                   .type = OndrelErrorType::apiError,
                                   .code = answer->statusCode});
    }
    Result<T> mapped =
        json ? map(json->get())
             : Result<T>(failure(OndrelError{.message = QStringLiteral("the answer is not JSON"),
                                             .type = OndrelErrorType::known}));
    if (!mapped) {
        const CausePtr cause = readFailure(failedText, mapped.error());
        log.e(failedText, {.breadCrumbs = {},
                           .cause = cause,
                           .context = {},
                           .ex = cause,
                           .stackTrace = currentStackTrace()});
        return failure(ondrelErrorFromException(cause));
    }
    return mapped;
}

QCoro::Task<Result<UpdatesPageResult>>
UpdatesRepositoryImpl::fetchUpdates(std::optional<QString> id, int limit, DateTime since,
                                    CallContext context)
{
    const CauseResult<api_client::RawResponse> answer =
        co_await m_remote->getUpdatesV4(std::move(id), limit, since, std::move(context));
    co_return mapAnswer<UpdatesPageResult>(
        answer, QStringLiteral("fetchUpdates failed"), *m_log,
        [](const nlohmann::ordered_json& body) { return UpdatesMapper::fromUpdatesV4(body); });
}

QCoro::Task<Result<ChannelUpdatesPageResult>>
UpdatesRepositoryImpl::fetchChannelUpdates(std::optional<QString> channelId, int limit,
                                           DateTime since, CallContext context)
{
    const CauseResult<api_client::RawResponse> answer = co_await m_remote->getChannelUpdatesV4(
        std::move(channelId), limit, since, std::move(context));
    co_return mapAnswer<ChannelUpdatesPageResult>(
        answer, QStringLiteral("fetchChannelUpdates failed"), *m_log,
        [](const nlohmann::ordered_json& body) -> Result<ChannelUpdatesPageResult> {
            auto response = wire::fromJson<api_client::ChannelUpdatesResponse>(body);
            if (!response) {
                return failure(response.error().toOndrelError());
            }
            return UpdatesMapper::fromChannelUpdatesV4(*response);
        });
}

QCoro::Task<Result<MembershipsResult>>
UpdatesRepositoryImpl::fetchMemberships(std::optional<QString> channelId, int limit,
                                        std::optional<QString> membershipId, MembershipType type,
                                        DateTime updatedSince, std::optional<QString> workspaceId,
                                        CallContext context)
{
    const CauseResult<api_client::RawResponse> answer = co_await m_remote->getMemberships(
        std::move(channelId), limit, std::move(membershipId), type, updatedSince,
        std::move(workspaceId), std::move(context));
    co_return mapAnswer<MembershipsResult>(answer, QStringLiteral("fetchMemberships failed"),
                                           *m_log, [](const nlohmann::ordered_json& body) {
                                               return MembershipsMapper::fromApiResponse(body);
                                           });
}

} // namespace ondrel
