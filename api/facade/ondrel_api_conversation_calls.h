#pragma once

#include "api/http/http_failure.h"
#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/channel_visibility.h"
#include "api_client/src/model/create_async_meeting_request_visibility_enum.h"
#include "api_client/src/model/direction.h"
#include "domain/core/date_time.h"
#include "second_api_client/swagger.h"

#include <QString>
#include <expected>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

namespace api_client {
class DerviedConversationSource;
class PersonalizedChannel;
class PublicChannelResponse;
class RecentChannelsV4Response;
class RoleAssignment;
class WebContactResponse;
} // namespace api_client

namespace second_api_client {
class ChannelUsersNotAllowedReceiveNotifications;
class ConversationSummary;
class CreateNamedConversation;
class PersonalizedChannel;
class UserEngagementSummary;
} // namespace second_api_client

class OndrelApi;

// The facade's calls for conversations (channels on the wire) and async meetings: reading,
// joining, leaving, members and roles, creating, changing and deleting conversations, async
// meetings, AI chats, web-contact conversations and the typing signal. A base of `OndrelApi`, kept
// in its own file so each family of calls grows apart; callers use them as members of `OndrelApi`.
//
// Each call hands on the answer of the client it goes through (the second client's
// `SwaggerResult`, the first client's `ApiResult`, or the HTTP client's `HttpResult` for the
// hand-written ones); the facade makes no error values. Calls through the second client fail
// with a failure of kind unknown, before anything is sent, when the facade has no second client.
// Every id that lands in a path fills exactly one segment; "", "." and ".." are refused.
//
// The second client's truth-value answers come as they were given: a 2xx status whose body is
// `false` is the service refusing, so callers judging success look at `body` as well as the
// status.
class OndrelApiConversationCalls
{
public:
    template <class T> using SecondAnswer = second_api_client::SwaggerResult<T>;
    template <class T> using FirstAnswer = api_client::ApiResult<T>;
    template <class T> using Channels = api_client::ApiResult<wire::List<T>>;

    // What `getRecentChannels` asks for.
    static constexpr qint64 kRecentChannelsLimit = 200;
    // The description every AI chat is created with.
    static constexpr const char* kAiChatDescription = "AI Chat";
    // The typing signal: its kind and how long the service shows it.
    static constexpr const char* kTypingSignal = "typing";
    static constexpr qint64 kTypingSignalTtlMs = 4'000;

    // ---- reading

    // GET /v2/channel/{channelguid}
    QCoro::Task<FirstAnswer<api_client::PersonalizedChannel>> getChannel(QString channelId);
    // POST /channels/recent: 200 conversations, deleted ones included, from `date` (sent as UTC).
    QCoro::Task<Channels<api_client::PersonalizedChannel>>
    getRecentChannels(api_client::Direction direction, DateTime date);
    // GET /v4/channels/recent: deleted ones included; `date` (sent as UTC) and `cursor` only when
    // given.
    QCoro::Task<FirstAnswer<api_client::RecentChannelsV4Response>>
    getRecentChannelsV4(std::optional<QString> cursor, std::optional<DateTime> date,
                        api_client::Direction direction, qint64 limit);
    // GET /channels/{workspaceguid} and GET /channels/{workspaceguid}/available.
    QCoro::Task<Channels<api_client::PersonalizedChannel>>
    getWorkspaceChannels(QString workspaceId);
    QCoro::Task<Channels<api_client::PersonalizedChannel>>
    getAvailableConversations(QString workspaceId);
    // GET /channels/available over every workspace; the body is handed on undecoded.
    QCoro::Task<HttpResult> getAllAvailableConversations();
    // GET /public/channel/{channelguid}
    QCoro::Task<FirstAnswer<api_client::PublicChannelResponse>>
    getPublicConversationInfo(QString channelId);
    // GET /public/channel/{channelId}/users/not-allowed-to-receive-notifications
    QCoro::Task<SecondAnswer<second_api_client::ChannelUsersNotAllowedReceiveNotifications>>
    getNotNotifiedUsersForConversation(QString channelId);
    // GET /message-metadata/engagement-summary/{channelId}?start&end: each date in its plain text
    // form ("2024-05-01 10:00:00.000Z", "Z" only for a UTC date), not converted to UTC.
    QCoro::Task<SecondAnswer<wire::List<second_api_client::UserEngagementSummary>>>
    getUsersEngagementStatsByConversationId(QString channelId, DateTime start, DateTime end);
    // GET /channels/{channelId}/summary?span_id=...
    QCoro::Task<SecondAnswer<second_api_client::ConversationSummary>>
    getMeetingSummary(QString channelId, QString spanId);
    // GET /channels/recent/derived/{channel_id}: 50 AI chats of the conversation from `date`
    // (sent as UTC).
    QCoro::Task<Channels<api_client::PersonalizedChannel>>
    getRecentAiChats(QString channelId, DateTime date, api_client::Direction direction);

    // ---- joining, members and roles

    // PUT /channel/{channelGuid}/join and PUT /channel/{channelId}/access.
    QCoro::Task<SecondAnswer<bool>> joinConversation(QString channelId);
    QCoro::Task<SecondAnswer<bool>> accessAsyncConversation(QString channelId);
    // PUT /channels/joinrequest/{id}: true when the service took the request (a 2xx status
    // whose body is not `false`), false for any other answer; failures are handed on.
    QCoro::Task<std::expected<bool, api_client::RequestFailure>>
    requestJoinConversation(QString channelId);
    // POST /channel/leave/{workspaceGuid}/{channelGuid}
    QCoro::Task<SecondAnswer<bool>> leaveConversation(QString channelId, QString workspaceId);
    // POST /channels/collaborators
    QCoro::Task<FirstAnswer<api_client::PersonalizedChannel>>
    addCollaborators(QString workspaceId, QString channelId,
                     wire::List<api_client::RoleAssignment> users);
    // DELETE /channel/{channelGuid}/user/{userGuid}
    QCoro::Task<SecondAnswer<bool>> deleteConversationUser(QString channelId, QString userId);
    // PUT /channel/{channelId}/user/{userId}/role/{role}; `role` is the role's text.
    QCoro::Task<SecondAnswer<bool>>
    updateConversationCollaboratorRole(QString channelId, QString role, QString userId);
    // PUT /channels/{channel_id}/role/{role}
    QCoro::Task<FirstAnswer<api_client::PersonalizedChannel>>
    updateConversationDefaultRole(QString channelId, QString role);

    // ---- creating and changing

    // POST /channels/directMessage
    QCoro::Task<FirstAnswer<api_client::PersonalizedChannel>>
    createDirectMessage(wire::List<api_client::RoleAssignment> users, QString workspaceId);
    // POST /channels/namedConversation
    QCoro::Task<SecondAnswer<second_api_client::PersonalizedChannel>>
    createNamedConversation(second_api_client::CreateNamedConversation body);
    // POST /channels/meeting: an async meeting kicked off by `messageId`, running until
    // `endDate`.
    QCoro::Task<FirstAnswer<api_client::PersonalizedChannel>>
    startAsyncMeeting(DateTime endDate, QString messageId, QString name,
                      wire::List<api_client::RoleAssignment> users,
                      api_client::CreateAsyncMeetingRequestVisibilityEnum visibility,
                      QString workspaceId);
    // PUT /channels/meeting: the end date and the members are sent only when given.
    QCoro::Task<FirstAnswer<api_client::PersonalizedChannel>>
    updateAsyncMeeting(QString channelId, std::optional<DateTime> spanEndDate, QString spanId,
                       std::optional<wire::List<api_client::RoleAssignment>> users,
                       api_client::ChannelVisibility visibility);
    // PUT /channel: name, description and visibility only; the image, post rule, favourite mark
    // and phone are never sent, so they cannot be changed through here.
    QCoro::Task<FirstAnswer<api_client::PersonalizedChannel>>
    updateConversation(std::optional<QString> description, QString channelId, QString name,
                       api_client::ChannelVisibility visibility);
    // PUT /channel/{channel_id}/convert
    QCoro::Task<FirstAnswer<api_client::PersonalizedChannel>>
    updateDMToNamedConversation(QString channelId, QString name);
    // PUT /channel/{channel_id}/favorite/{favorite}
    QCoro::Task<FirstAnswer<api_client::PersonalizedChannel>>
    setConversationFavorite(QString channelId, bool favorite);
    // PUT /channel/{channel_guid}/image with the form field "channel_image"; answers text.
    QCoro::Task<FirstAnswer<QString>> setChannelImage(QString channelId,
                                                      api_client::FormPart image);
    // POST /v5/conversations/{id}/move; the answer is handed on undecoded.
    QCoro::Task<api_client::RawResult> moveConversation(QString channelId, QString workspaceId);
    // PUT /v4/channel/{channel_id}/seen-seq/{seen_seq}?force: conversation ids to their
    // notification counts.
    QCoro::Task<FirstAnswer<wire::Map<wire::Number>>>
    updateChannelSeenSeq(QString channelId, qint64 seenSeq, bool force);
    // DELETE /channel/{workspaceGuid}/{channelGuid} and
    // DELETE /channels/{channelguid}/attachment/{attachmentguid}.
    QCoro::Task<SecondAnswer<bool>> deleteConversation(QString channelId, QString workspaceId);
    QCoro::Task<SecondAnswer<bool>> deleteConversationAttachments(QString channelId,
                                                                  QString attachmentId);

    // ---- web contacts, share-link replies, AI chats and typing

    // POST /webcontact/channel
    QCoro::Task<FirstAnswer<api_client::WebContactResponse>>
    getWebContactChannel(QString workspaceId, QString channelName,
                         std::optional<QString> postWorkspaceId);
    // POST /channels/sharelink/{share_link_id}
    QCoro::Task<FirstAnswer<api_client::PersonalizedChannel>>
    getOrCreateShareLinkReplyConversation(QString shareLinkId);
    // POST /v3/channels/derived: an AI chat over `sources`, described as "AI Chat". With a prompt
    // and at least one message source, the service is also asked for the prompt's response over
    // those messages.
    QCoro::Task<FirstAnswer<api_client::PersonalizedChannel>>
    createAiChat(QString language, std::optional<QString> promptId,
                 wire::List<api_client::DerviedConversationSource> sources, QString workspaceId);
    // POST /v5/conversations/{id}/signal: {"signal_type": "typing", "ttl_ms": 4000} and the
    // message being answered when there is one.
    QCoro::Task<HttpResult> sendConversationSignal(QString channelId,
                                                   std::optional<QString> messageId);

    // The plain text form of a date the engagement statistics take: ISO 8601 with a space
    // between date and time.
    static QString engagementDateText(const DateTime& date);

protected:
    explicit OndrelApiConversationCalls(OndrelApi& api) : m_api(api) {}
    ~OndrelApiConversationCalls() = default;
    OndrelApiConversationCalls(const OndrelApiConversationCalls&) = delete;
    OndrelApiConversationCalls& operator=(const OndrelApiConversationCalls&) = delete;

    // The facade itself: its clients (`dio()`, `ondrelDioClient()`, `swagger()`) and logger.
    OndrelApi& m_api;
};

} // namespace ondrel
