#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The kind of a conversation.
#define ONDREL_TRANSFER_VALUES_PersonalizedChannelType(V)                                          \
    V(directmessage, "directMessage")                                                              \
    V(customerconversation, "customerConversation")                                                \
    V(namedconversation, "namedConversation")                                                      \
    V(asyncmeeting, "asyncMeeting")
ONDREL_TRANSFER_ENUM(PersonalizedChannelType)

} // namespace ondrel::second_api_client
