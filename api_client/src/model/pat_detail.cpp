#include "api_client/src/model/pat_detail.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PatDetail)
} // namespace ondrel::api_client
