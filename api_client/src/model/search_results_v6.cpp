#include "api_client/src/model/search_results_v6.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SearchResultsV6)
} // namespace ondrel::api_client
