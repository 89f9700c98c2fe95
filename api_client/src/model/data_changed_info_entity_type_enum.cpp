#include "api_client/src/model/data_changed_info_entity_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(DataChangedInfoEntityTypeEnum)
} // namespace ondrel::api_client
