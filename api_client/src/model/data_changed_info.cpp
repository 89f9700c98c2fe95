#include "api_client/src/model/data_changed_info.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(DataChangedInfo)
} // namespace ondrel::api_client
