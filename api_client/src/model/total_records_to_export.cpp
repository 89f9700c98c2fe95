#include "api_client/src/model/total_records_to_export.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TotalRecordsToExport)
} // namespace ondrel::api_client
