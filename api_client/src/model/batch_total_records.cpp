#include "api_client/src/model/batch_total_records.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(BatchTotalRecords)
} // namespace ondrel::api_client
