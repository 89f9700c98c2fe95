#include "second_api_client/models/request_attachment_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(RequestAttachmentType)
}
