#include "api_client/src/api/channels_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<PersonalizedChannel>>
ChannelsApi::channelControllerGetChannelV2(const QString& channelguid) const
{
    return callOperation<PersonalizedChannel>(
        m_frame, operationShape("GET", "/v2/channel/{channelguid}",
                                {pathParam("channelguid", channelguid)}));
}

QCoro::Task<ApiResult<wire::Map<wire::Number>>>
ChannelsApi::channelControllerUpdateChannelSeenSeqV4V4(const QString& channelId, qint64 seenSeq,
                                                       bool force) const
{
    QueryParameters query(m_frame.serializers());
    query.add(QStringLiteral("force"), force);
    return callOperation<wire::Map<wire::Number>>(
        m_frame,
        operationShape(
            "PUT", "/v4/channel/{channel_id}/seen-seq/{seen_seq}",
            {pathParam("channel_id", channelId), pathParam("seen_seq", pathArgument(seenSeq))}),
        &query);
}

QCoro::Task<ApiResult<wire::List<PersonalizedChannel>>>
ChannelsApi::channelControllerGetRecentDerivedChannels(const QString& channelId,
                                                       Direction direction,
                                                       const DateTime& date) const
{
    QueryParameters query(m_frame.serializers());
    query.add(QStringLiteral("limit"), 50)
        .addEncoded(QStringLiteral("direction"), direction)
        .addEncoded(QStringLiteral("date"), date)
        .add(QStringLiteral("includeDeleted"), false);
    return callOperation<wire::List<PersonalizedChannel>>(
        m_frame,
        operationShape("GET", "/channels/recent/derived/{channel_id}",
                       {pathParam("channel_id", channelId)}),
        &query);
}

QCoro::Task<ApiResult<PersonalizedChannel>>
ChannelsApi::channelControllerCreateDerivedConversationV2V3(
    const CreateDerivedConversationV2& body) const
{
    return callJsonOperation<PersonalizedChannel>(
        m_frame, operationShape("POST", "/v3/channels/derived"), body);
}

QCoro::Task<ApiResult<PersonalizedChannel>>
ChannelsApi::convertDmIntoNamedConversation(const QString& channelId,
                                            const ConvertDmIntoNamedConversationDto& body) const
{
    return callJsonOperation<PersonalizedChannel>(
        m_frame,
        operationShape("PUT", "/channel/{channel_id}/convert",
                       {pathParam("channel_id", channelId)}),
        body);
}

QCoro::Task<ApiResult<WebContactResponse>>
ChannelsApi::channelControllerGetWebContact(const GetWebContactParameters& body) const
{
    return callJsonOperation<WebContactResponse>(
        m_frame, operationShape("POST", "/webcontact/channel"), body);
}

QCoro::Task<ApiResult<RecentChannelsV4Response>>
ChannelsApi::getRecentChannelsV4(Direction direction, const std::optional<DateTime>& date,
                                 const std::optional<QString>& cursor, qint64 limit) const
{
    QueryParameters query(m_frame.serializers());
    query.addEncoded(QStringLiteral("direction"), direction)
        .addOptional(QStringLiteral("date"), date)
        .addOptional(QStringLiteral("cursor"), cursor)
        .add(QStringLiteral("limit"), limit)
        .add(QStringLiteral("include_deleted"), true);
    return callOperation<RecentChannelsV4Response>(
        m_frame, operationShape("GET", "/v4/channels/recent"), &query);
}

QCoro::Task<ApiResult<wire::List<PersonalizedChannel>>>
ChannelsApi::channelControllerGetRecentChannels(const RecentChannelsFilter& body) const
{
    return callJsonOperation<wire::List<PersonalizedChannel>>(
        m_frame, operationShape("POST", "/channels/recent"), body);
}

QCoro::Task<ApiResult<PersonalizedChannel>>
ChannelsApi::channelControllerAddCollaborators(const AddCollaborators& body) const
{
    return callJsonOperation<PersonalizedChannel>(
        m_frame, operationShape("POST", "/channels/collaborators"), body);
}

QCoro::Task<ApiResult<PersonalizedChannel>>
ChannelsApi::channelControllerUpdateChannel(const UpdateChannelParameters& body) const
{
    return callJsonOperation<PersonalizedChannel>(m_frame, operationShape("PUT", "/channel"), body);
}

QCoro::Task<ApiResult<PersonalizedChannel>>
ChannelsApi::channelControllerSetFavorite(const QString& channelId, bool favorite) const
{
    return callOperation<PersonalizedChannel>(
        m_frame, operationShape("PUT", "/channel/{channel_id}/favorite/{favorite}",
                                {pathParam("channel_id", channelId),
                                 pathParam("favorite", pathArgument(favorite))}));
}

QCoro::Task<ApiResult<wire::List<PersonalizedChannel>>>
ChannelsApi::channelControllerGetAvailableChannels(const QString& workspaceguid) const
{
    return callOperation<wire::List<PersonalizedChannel>>(
        m_frame, operationShape("GET", "/channels/{workspaceguid}/available",
                                {pathParam("workspaceguid", workspaceguid)}));
}

QCoro::Task<ApiResult<QString>>
ChannelsApi::channelControllerUpdateChannelImage(const QString& channelGuid,
                                                 FormPart channelImage) const
{
    const OperationShape shape = operationShape("PUT", "/channel/{channel_guid}/image",
                                                {pathParam("channel_guid", channelGuid)});
    return sendAndDecode<QString>(
        m_frame,
        prepareFileForm(m_frame, shape, QStringLiteral("channel_image"), std::move(channelImage)));
}

QCoro::Task<ApiResult<PersonalizedChannel>>
ChannelsApi::channelControllerCreateDirectMessage(const CreateDirectMessage& body) const
{
    return callJsonOperation<PersonalizedChannel>(
        m_frame, operationShape("POST", "/channels/directMessage"), body);
}

QCoro::Task<ApiResult<PersonalizedChannel>>
ChannelsApi::channelControllerCreateAsyncMeeting(const CreateAsyncMeetingRequest& body) const
{
    return callJsonOperation<PersonalizedChannel>(
        m_frame, operationShape("POST", "/channels/meeting"), body);
}

QCoro::Task<ApiResult<PersonalizedChannel>>
ChannelsApi::channelControllerUpdateAsyncMeeting(const UpdateAsyncMeetingRequest& body) const
{
    return callJsonOperation<PersonalizedChannel>(m_frame,
                                                  operationShape("PUT", "/channels/meeting"), body);
}

QCoro::Task<ApiResult<PersonalizedChannel>>
ChannelsApi::channelControllerUpdateDefaultChannelRole(const QString& channelId,
                                                       const QString& role) const
{
    return callOperation<PersonalizedChannel>(
        m_frame, operationShape("PUT", "/channels/{channel_id}/role/{role}",
                                {pathParam("channel_id", channelId), pathParam("role", role)}));
}

QCoro::Task<ApiResult<wire::List<PersonalizedChannel>>>
ChannelsApi::channelControllerGetChannels(const QString& workspaceguid) const
{
    return callOperation<wire::List<PersonalizedChannel>>(
        m_frame, operationShape("GET", "/channels/{workspaceguid}",
                                {pathParam("workspaceguid", workspaceguid)}));
}

} // namespace ondrel::api_client
