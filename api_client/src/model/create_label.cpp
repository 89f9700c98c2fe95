#include "api_client/src/model/create_label.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateLabel)
} // namespace ondrel::api_client
