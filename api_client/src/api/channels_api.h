#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/add_collaborators.h"
#include "api_client/src/model/convert_dm_into_named_conversation_dto.h"
#include "api_client/src/model/create_async_meeting_request.h"
#include "api_client/src/model/create_derived_conversation_v2.h"
#include "api_client/src/model/create_direct_message.h"
#include "api_client/src/model/direction.h"
#include "api_client/src/model/get_web_contact_parameters.h"
#include "api_client/src/model/personalized_channel.h"
#include "api_client/src/model/recent_channels_filter.h"
#include "api_client/src/model/recent_channels_v4_response.h"
#include "api_client/src/model/update_async_meeting_request.h"
#include "api_client/src/model/update_channel_parameters.h"
#include "api_client/src/model/web_contact_response.h"

#include <optional>

namespace ondrel::api_client {

// Conversations (channels on the wire): reading, listing, creating, updating, favourites, images,
// roles, seen positions, derived conversations, direct messages and async meetings. Every
// operation is secured; made for one call over the client's frame and not kept.
class ChannelsApi
{
public:
    explicit ChannelsApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit ChannelsApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    QCoro::Task<ApiResult<PersonalizedChannel>>
    channelControllerGetChannelV2(const QString& channelguid) const;
    // The answer maps conversation ids to their notification counts.
    QCoro::Task<ApiResult<wire::Map<wire::Number>>>
    channelControllerUpdateChannelSeenSeqV4V4(const QString& channelId, qint64 seenSeq,
                                              bool force) const;
    // 50 AI chats derived from the conversation, never deleted ones; `date` must be UTC.
    QCoro::Task<ApiResult<wire::List<PersonalizedChannel>>>
    channelControllerGetRecentDerivedChannels(const QString& channelId, Direction direction,
                                              const DateTime& date) const;
    QCoro::Task<ApiResult<PersonalizedChannel>>
    channelControllerCreateDerivedConversationV2V3(const CreateDerivedConversationV2& body) const;
    QCoro::Task<ApiResult<PersonalizedChannel>>
    convertDmIntoNamedConversation(const QString& channelId,
                                   const ConvertDmIntoNamedConversationDto& body) const;
    QCoro::Task<ApiResult<WebContactResponse>>
    channelControllerGetWebContact(const GetWebContactParameters& body) const;
    // Deleted conversations included; date and cursor are sent only when given.
    QCoro::Task<ApiResult<RecentChannelsV4Response>>
    getRecentChannelsV4(Direction direction, const std::optional<DateTime>& date,
                        const std::optional<QString>& cursor, qint64 limit) const;
    QCoro::Task<ApiResult<wire::List<PersonalizedChannel>>>
    channelControllerGetRecentChannels(const RecentChannelsFilter& body) const;
    QCoro::Task<ApiResult<PersonalizedChannel>>
    channelControllerAddCollaborators(const AddCollaborators& body) const;
    QCoro::Task<ApiResult<PersonalizedChannel>>
    channelControllerUpdateChannel(const UpdateChannelParameters& body) const;
    QCoro::Task<ApiResult<PersonalizedChannel>>
    channelControllerSetFavorite(const QString& channelId, bool favorite) const;
    QCoro::Task<ApiResult<wire::List<PersonalizedChannel>>>
    channelControllerGetAvailableChannels(const QString& workspaceguid) const;
    // The answer is text; the file part's name, content type and bytes are the caller's.
    QCoro::Task<ApiResult<QString>>
    channelControllerUpdateChannelImage(const QString& channelGuid, FormPart channelImage) const;
    QCoro::Task<ApiResult<PersonalizedChannel>>
    channelControllerCreateDirectMessage(const CreateDirectMessage& body) const;
    QCoro::Task<ApiResult<PersonalizedChannel>>
    channelControllerCreateAsyncMeeting(const CreateAsyncMeetingRequest& body) const;
    QCoro::Task<ApiResult<PersonalizedChannel>>
    channelControllerUpdateAsyncMeeting(const UpdateAsyncMeetingRequest& body) const;
    // `role` is the name of the conversation role, as the caller passes it.
    QCoro::Task<ApiResult<PersonalizedChannel>>
    channelControllerUpdateDefaultChannelRole(const QString& channelId, const QString& role) const;
    QCoro::Task<ApiResult<wire::List<PersonalizedChannel>>>
    channelControllerGetChannels(const QString& workspaceguid) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
