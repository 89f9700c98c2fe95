#include "second_api_client/models/request_attachment.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(RequestAttachment)
}
