#include "second_api_client/models/create_label_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(CreateLabelType)
}
