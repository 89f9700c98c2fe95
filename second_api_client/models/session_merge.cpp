#include "second_api_client/models/session_merge.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(SessionMerge)
}
