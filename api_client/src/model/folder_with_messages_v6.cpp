#include "api_client/src/model/folder_with_messages_v6.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(FolderWithMessagesV6)
} // namespace ondrel::api_client
