#include "api_client/src/model/photo.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Photo)
} // namespace ondrel::api_client
