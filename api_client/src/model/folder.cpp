#include "api_client/src/model/folder.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Folder)
} // namespace ondrel::api_client
