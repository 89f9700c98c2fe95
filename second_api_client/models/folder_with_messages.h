#pragma once

#include "second_api_client/models/folder.h"
#include "second_api_client/models/message_v2.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A folder and the messages filed in it.
#define ONDREL_TRANSFER_FIELDS_FolderWithMessages(F)                                               \
    F(Folder, folder, "folder", required)                                                          \
    F(transfer::List<MessageV2>, messages, "messages", always)
ONDREL_TRANSFER_OBJECT(FolderWithMessages)

} // namespace ondrel::second_api_client
