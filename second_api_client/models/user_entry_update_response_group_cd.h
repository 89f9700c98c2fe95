#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The group of a stored profile entry.
#define ONDREL_TRANSFER_VALUES_UserEntryUpdateResponseGroupCd(V)                                   \
    V(callme, "CALLME")                                                                            \
    V(emailme, "EMAILME")                                                                          \
    V(other, "OTHER")                                                                              \
    V(videome, "VIDEOME")                                                                          \
    V(messageme, "MESSAGEME")                                                                      \
    V(scheduleme, "SCHEDULEME")                                                                    \
    V(collaborate, "COLLABORATE")                                                                  \
    V(payme, "PAYME")
ONDREL_TRANSFER_ENUM(UserEntryUpdateResponseGroupCd)

} // namespace ondrel::second_api_client
