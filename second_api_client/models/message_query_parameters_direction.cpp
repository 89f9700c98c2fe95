#include "second_api_client/models/message_query_parameters_direction.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(MessageQueryParametersDirection)
}
