#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The channels of one kind of notification.
#define ONDREL_TRANSFER_FIELDS_NotifyByMethods(F)                                                  \
    F(bool, email, "email", optional)                                                              \
    F(bool, sms, "sms", optional)                                                                  \
    F(bool, push, "push", optional)
ONDREL_TRANSFER_OBJECT(NotifyByMethods)

} // namespace ondrel::second_api_client
