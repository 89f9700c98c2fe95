#pragma once

#include "api_client/src/model/folder.h"
#include "api_client/src/model/message_v6.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A voice-memo folder with its messages; both keys are always written. A new builder's folder
// starts with the defaults of Folder.
#define ONDREL_WIRE_FIELDS_FolderWithMessagesV6(F)                                                 \
    F(Folder, folder, "folder", required)                                                          \
    F(wire::List<MessageV6>, messages, "messages", always)
ONDREL_WIRE_RECORD(FolderWithMessagesV6)

} // namespace ondrel::api_client
