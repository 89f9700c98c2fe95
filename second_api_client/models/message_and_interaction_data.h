#pragma once

#include "second_api_client/models/message_interaction.h"
#include "second_api_client/models/message_v2.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A message with the interactions of its listeners.
#define ONDREL_TRANSFER_FIELDS_MessageAndInteractionData(F)                                        \
    F(MessageV2, message, "message", required)                                                     \
    F(transfer::List<MessageInteraction>, interactions, "interactions", always)
ONDREL_TRANSFER_OBJECT(MessageAndInteractionData)

} // namespace ondrel::second_api_client
