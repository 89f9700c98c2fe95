#pragma once

#include "api_client/src/model/channel_visibility.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that changes a conversation's attributes; only the members set are sent.
#define ONDREL_WIRE_FIELDS_UpdateChannelParameters(F)                                              \
    F(QString, channelGuid, "channel_guid", required)                                              \
    F(QString, channelName, "channel_name", optional)                                              \
    F(QString, channelDescription, "channel_description", optional)                                \
    F(ChannelVisibility, visibility, "visibility", optional)                                       \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, postRule, "post_rule", optional)                                                    \
    F(bool, isFavorite, "is_favorite", optional)                                                   \
    F(QString, smsPhone, "sms_phone", optional)
ONDREL_WIRE_RECORD(UpdateChannelParameters)

} // namespace ondrel::api_client
