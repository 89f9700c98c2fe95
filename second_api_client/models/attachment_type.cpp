#include "second_api_client/models/attachment_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(AttachmentType)
}
