#include "second_api_client/models/role.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(Role)
}
