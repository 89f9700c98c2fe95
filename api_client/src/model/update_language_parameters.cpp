#include "api_client/src/model/update_language_parameters.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateLanguageParameters)
} // namespace ondrel::api_client
