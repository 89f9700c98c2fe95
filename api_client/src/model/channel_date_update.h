#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A conversation identifier with a date-time.
#define ONDREL_WIRE_FIELDS_ChannelDateUpdate(F)                                                    \
    F(QString, channelId, "channel_id", required)                                                  \
    F(DateTime, date, "date", required)
ONDREL_WIRE_RECORD(ChannelDateUpdate)

} // namespace ondrel::api_client
