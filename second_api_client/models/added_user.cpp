#include "second_api_client/models/added_user.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(AddedUser)
}
