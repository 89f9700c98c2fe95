#pragma once

#include "api_client/src/model/channel_visibility.h"
#include "api_client/src/model/role_assignment.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Changes a running async meeting. Every key but the conversation is written only when set: an
// update that extends the meeting must not send an empty member list, which would drop everyone.
#define ONDREL_WIRE_FIELDS_UpdateAsyncMeetingRequest(F)                                            \
    F(QString, channelGuid, "channel_guid", required)                                              \
    F(QString, channelName, "channel_name", optional)                                              \
    F(QString, channelDescription, "channel_description", optional)                                \
    F(ChannelVisibility, visibility, "visibility", optional)                                       \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, postRule, "post_rule", optional)                                                    \
    F(bool, isFavorite, "is_favorite", optional)                                                   \
    F(QString, smsPhone, "sms_phone", optional)                                                    \
    F(QString, spanId, "span_id", optional)                                                        \
    F(wire::List<RoleAssignment>, users, "users", optional)                                        \
    F(DateTime, spanEndDate, "span_end_date", optional)                                            \
    F(DateTime, spanBeginDate, "span_begin_date", optional)
ONDREL_WIRE_RECORD(UpdateAsyncMeetingRequest)

} // namespace ondrel::api_client
