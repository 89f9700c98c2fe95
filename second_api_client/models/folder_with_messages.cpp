#include "second_api_client/models/folder_with_messages.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(FolderWithMessages)
}
