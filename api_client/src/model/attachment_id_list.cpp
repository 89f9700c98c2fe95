#include "api_client/src/model/attachment_id_list.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AttachmentIdList)
} // namespace ondrel::api_client
