#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What an attachment added to a message is.
#define ONDREL_TRANSFER_VALUES_RequestAttachmentType(V)                                            \
    V(link, "link")                                                                                \
    V(file, "file")                                                                                \
    V(location, "location")                                                                        \
    V(aiResponseId, "ai-response-id")                                                              \
    V(aiPromptId, "ai-prompt-id")                                                                  \
    V(actionItemId, "action-item-id")
ONDREL_TRANSFER_ENUM(RequestAttachmentType)

} // namespace ondrel::second_api_client
