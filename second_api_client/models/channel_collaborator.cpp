#include "second_api_client/models/channel_collaborator.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ChannelCollaborator)
}
