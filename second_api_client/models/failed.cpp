#include "second_api_client/models/failed.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(Failed)
}
