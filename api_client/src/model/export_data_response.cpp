#include "api_client/src/model/export_data_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ExportDataResponse)
} // namespace ondrel::api_client
