#include "api_client/src/model/sub_folder_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SubFolderTypeEnum)
} // namespace ondrel::api_client
