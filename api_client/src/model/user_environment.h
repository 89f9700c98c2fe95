#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One named server environment offered to a user; its keys are camel case. Nothing may switch the
// client's base addresses to these without checking them first.
#define ONDREL_WIRE_FIELDS_UserEnvironment(F)                                                      \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, apiUrl, "apiUrl", required)                                                         \
    F(QString, wsUrl, "wsUrl", required)
ONDREL_WIRE_RECORD(UserEnvironment)

} // namespace ondrel::api_client
