#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that creates one agent account.
#define ONDREL_WIRE_FIELDS_CreateAgentAccount(F) F(QString, nameValue, "name", required)
ONDREL_WIRE_RECORD(CreateAgentAccount)

} // namespace ondrel::api_client
