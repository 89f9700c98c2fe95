#include "api_client/src/model/language.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Language)
} // namespace ondrel::api_client
