#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The kind of conversation a creation asks for; the client only ever asks for a named one.
#define ONDREL_TRANSFER_VALUES_CreateNamedConversationType(V)                                      \
    V(directmessage, "directMessage")                                                              \
    V(customerconversation, "customerConversation")                                                \
    V(namedconversation, "namedConversation")                                                      \
    V(asyncmeeting, "asyncMeeting")
ONDREL_TRANSFER_ENUM(CreateNamedConversationType)

} // namespace ondrel::second_api_client
