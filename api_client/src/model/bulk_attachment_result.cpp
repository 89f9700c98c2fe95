#include "api_client/src/model/bulk_attachment_result.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(BulkAttachmentResult)
} // namespace ondrel::api_client
