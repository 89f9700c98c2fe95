#include "api_client/src/model/channel_settings_summary.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ChannelSettingsSummary)
} // namespace ondrel::api_client
