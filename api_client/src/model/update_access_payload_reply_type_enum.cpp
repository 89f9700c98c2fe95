#include "api_client/src/model/update_access_payload_reply_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UpdateAccessPayloadReplyTypeEnum)
} // namespace ondrel::api_client
