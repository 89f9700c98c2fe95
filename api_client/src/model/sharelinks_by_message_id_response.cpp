#include "api_client/src/model/sharelinks_by_message_id_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SharelinksByMessageIdResponse)
} // namespace ondrel::api_client
