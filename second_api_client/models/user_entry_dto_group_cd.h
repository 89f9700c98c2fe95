#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The group of a contact entry of a profile page: how the entry reaches the user.
#define ONDREL_TRANSFER_VALUES_UserEntryDtoGroupCd(V)                                              \
    V(callme, "CALLME")                                                                            \
    V(emailme, "EMAILME")                                                                          \
    V(other, "OTHER")                                                                              \
    V(videome, "VIDEOME")                                                                          \
    V(messageme, "MESSAGEME")                                                                      \
    V(scheduleme, "SCHEDULEME")                                                                    \
    V(collaborate, "COLLABORATE")                                                                  \
    V(payme, "PAYME")
ONDREL_TRANSFER_ENUM(UserEntryDtoGroupCd)

} // namespace ondrel::second_api_client
