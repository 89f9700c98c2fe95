#include "api_client/src/model/channel_membership_model.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ChannelMembershipModel)
} // namespace ondrel::api_client
