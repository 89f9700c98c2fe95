#include "api_client/src/model/export_users_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ExportUsersPayload)
} // namespace ondrel::api_client
