#include "second_api_client/models/authentication_requirement.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(AuthenticationRequirement)
}
