#include "api_client/src/model/profile_entry_group.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ProfileEntryGroup)
} // namespace ondrel::api_client
