#pragma once

#include "second_api_client/models/update_action_item_status_payload_status.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body of an action item's status change.
#define ONDREL_TRANSFER_FIELDS_UpdateActionItemStatusPayload(F)                                    \
    F(UpdateActionItemStatusPayloadStatus, status, "status", always)
ONDREL_TRANSFER_OBJECT(UpdateActionItemStatusPayload)

} // namespace ondrel::second_api_client
