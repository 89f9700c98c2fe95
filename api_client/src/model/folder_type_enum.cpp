#include "api_client/src/model/folder_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(FolderTypeEnum)
} // namespace ondrel::api_client
