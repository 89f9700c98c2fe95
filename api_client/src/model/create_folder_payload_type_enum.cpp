#include "api_client/src/model/create_folder_payload_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreateFolderPayloadTypeEnum)
} // namespace ondrel::api_client
