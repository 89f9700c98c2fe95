#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Renames a folder.
#define ONDREL_WIRE_FIELDS_UpdateFolderNamePayload(F) F(QString, nameValue, "name", required)
ONDREL_WIRE_RECORD(UpdateFolderNamePayload)

} // namespace ondrel::api_client
