#pragma once

#include "second_api_client/models/attachment_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What an attachment added to a message is. A type of its own over the same kinds as
// AttachmentType, so the list is written once.
#define ONDREL_TRANSFER_VALUES_RequestAttachmentType(V) ONDREL_TRANSFER_VALUES_AttachmentType(V)
ONDREL_TRANSFER_ENUM(RequestAttachmentType)

} // namespace ondrel::second_api_client
