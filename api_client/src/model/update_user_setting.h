#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One user setting by name.
#define ONDREL_WIRE_FIELDS_UpdateUserSetting(F)                                                    \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, value, "value", required)
ONDREL_WIRE_RECORD(UpdateUserSetting)

} // namespace ondrel::api_client
