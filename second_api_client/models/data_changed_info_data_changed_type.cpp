#include "second_api_client/models/data_changed_info_data_changed_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(DataChangedInfoDataChangedType)
}
