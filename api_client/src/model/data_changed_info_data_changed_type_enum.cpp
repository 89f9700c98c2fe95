#include "api_client/src/model/data_changed_info_data_changed_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(DataChangedInfoDataChangedTypeEnum)
} // namespace ondrel::api_client
