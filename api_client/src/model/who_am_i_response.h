#pragma once

#include "api_client/src/model/user_dto.h"
#include "api_client/src/model/who_am_i_settings.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The signed-in user as the service describes it. The login answer carries the service token in
// `hvtoken` (always written, null when absent): a credential, so never log this record.
#define ONDREL_WIRE_FIELDS_WhoAmIResponse(F)                                                       \
    F(bool, success, "success", required)                                                          \
    F(WhoAmISettings, settings, "settings", required)                                              \
    F(UserDto, user, "user", required)                                                             \
    F(QString, hvtoken, "hvtoken", requiredNullable, wire::secret)
ONDREL_WIRE_RECORD(WhoAmIResponse)

} // namespace ondrel::api_client
