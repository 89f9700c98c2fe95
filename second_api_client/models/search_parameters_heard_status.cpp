#include "second_api_client/models/search_parameters_heard_status.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(SearchParametersHeardStatus)
}
