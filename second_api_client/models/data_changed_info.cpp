#include "second_api_client/models/data_changed_info.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(DataChangedInfo)
}
