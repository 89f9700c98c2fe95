#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What an attachment of a message is.
#define ONDREL_TRANSFER_VALUES_AttachmentType(V)                                                   \
    V(link, "link")                                                                                \
    V(file, "file")                                                                                \
    V(location, "location")                                                                        \
    V(aiResponseId, "ai-response-id")                                                              \
    V(aiPromptId, "ai-prompt-id")                                                                  \
    V(actionItemId, "action-item-id")
ONDREL_TRANSFER_ENUM(AttachmentType)

} // namespace ondrel::second_api_client
