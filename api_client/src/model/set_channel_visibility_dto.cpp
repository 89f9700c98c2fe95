#include "api_client/src/model/set_channel_visibility_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SetChannelVisibilityDto)
} // namespace ondrel::api_client
