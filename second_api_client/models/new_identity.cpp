#include "second_api_client/models/new_identity.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(NewIdentity)
}
