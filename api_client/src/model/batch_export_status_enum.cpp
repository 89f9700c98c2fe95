#include "api_client/src/model/batch_export_status_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(BatchExportStatusEnum)
} // namespace ondrel::api_client
