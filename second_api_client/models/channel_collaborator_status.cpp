#include "second_api_client/models/channel_collaborator_status.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(ChannelCollaboratorStatus)
}
