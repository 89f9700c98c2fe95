#include "api_client/src/model/channel_date_update.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ChannelDateUpdate)
} // namespace ondrel::api_client
