#include "second_api_client/models/sub_folder_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(SubFolderType)
}
