#include "second_api_client/models/notify_by_methods.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(NotifyByMethods)
}
