#include "api_client/src/model/create_attachment_urls.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateAttachmentUrls)
} // namespace ondrel::api_client
