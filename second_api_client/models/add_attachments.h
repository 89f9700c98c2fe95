#pragma once

#include "second_api_client/models/request_attachment.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that adds attachments to a message.
#define ONDREL_TRANSFER_FIELDS_AddAttachments(F)                                                   \
    F(transfer::List<RequestAttachment>, attachments, "attachments", always)
ONDREL_TRANSFER_OBJECT(AddAttachments)

} // namespace ondrel::second_api_client
