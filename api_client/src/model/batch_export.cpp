#include "api_client/src/model/batch_export.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(BatchExport)
} // namespace ondrel::api_client
