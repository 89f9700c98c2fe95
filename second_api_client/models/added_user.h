#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One person of an add-people request, with the service's words on them.
#define ONDREL_TRANSFER_FIELDS_AddedUser(F)                                                        \
    F(QString, userGuid, "user_guid", optional)                                                    \
    F(QString, email, "email", optional)                                                           \
    F(QString, phone, "phone", optional)                                                           \
    F(bool, success, "success", required)                                                          \
    F(QString, message, "message", optional)
ONDREL_TRANSFER_OBJECT(AddedUser)

} // namespace ondrel::second_api_client
