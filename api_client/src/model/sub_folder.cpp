#include "api_client/src/model/sub_folder.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SubFolder)
} // namespace ondrel::api_client
