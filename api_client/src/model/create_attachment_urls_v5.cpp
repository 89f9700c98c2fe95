#include "api_client/src/model/create_attachment_urls_v5.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateAttachmentUrlsV5)
} // namespace ondrel::api_client
