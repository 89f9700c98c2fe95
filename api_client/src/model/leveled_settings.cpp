#include "api_client/src/model/leveled_settings.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(LeveledSettings)
} // namespace ondrel::api_client
