#include "api_client/src/model/response_by_language.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ResponseByLanguage)
} // namespace ondrel::api_client
