#include "api_client/src/model/invitation_mode.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(InvitationMode)
} // namespace ondrel::api_client
