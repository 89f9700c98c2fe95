#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A server environment the user may switch to.
#define ONDREL_TRANSFER_FIELDS_UserEnvironment(F)                                                  \
    F(QString, name, "name", required)                                                             \
    F(QString, apiUrl, "apiUrl", required)                                                         \
    F(QString, wsUrl, "wsUrl", required)
ONDREL_TRANSFER_OBJECT(UserEnvironment)

} // namespace ondrel::second_api_client
