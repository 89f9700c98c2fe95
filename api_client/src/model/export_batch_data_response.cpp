#include "api_client/src/model/export_batch_data_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ExportBatchDataResponse)
} // namespace ondrel::api_client
