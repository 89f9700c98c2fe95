#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What a workspace's phone number is for.
#define ONDREL_TRANSFER_VALUES_WorkspacePhoneType(V) V(voicemail, "voicemail")
ONDREL_TRANSFER_ENUM(WorkspacePhoneType)

} // namespace ondrel::second_api_client
