#include "api_client/src/model/label.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Label)
} // namespace ondrel::api_client
