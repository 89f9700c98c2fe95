#include "api_client/src/model/personalized_channel_is_favorite_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(PersonalizedChannelIsFavoriteEnum)
} // namespace ondrel::api_client
