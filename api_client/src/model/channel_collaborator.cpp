#include "api_client/src/model/channel_collaborator.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ChannelCollaborator)
} // namespace ondrel::api_client
