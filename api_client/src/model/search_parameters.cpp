#include "api_client/src/model/search_parameters.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SearchParameters)
} // namespace ondrel::api_client
