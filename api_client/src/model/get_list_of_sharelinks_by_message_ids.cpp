#include "api_client/src/model/get_list_of_sharelinks_by_message_ids.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetListOfSharelinksByMessageIds)
} // namespace ondrel::api_client
