#pragma once

#include "second_api_client/models/dervied_conversation_source_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One source of a derived conversation (an AI chat): a user, conversation, workspace or
// message id, `type` telling which.
#define ONDREL_TRANSFER_FIELDS_DerviedConversationSource(F)                                        \
    F(DerviedConversationSourceType, type, "type", always)                                         \
    F(QString, value, "value", required)
ONDREL_TRANSFER_OBJECT(DerviedConversationSource)

} // namespace ondrel::second_api_client
