#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The workspace, number and line id of a newly created phone line.
#define ONDREL_WIRE_FIELDS_CreatePhoneResponse(F)                                                  \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, phoneNumber, "phone_number", required)                                              \
    F(QString, phoneSid, "phone_sid", required)
ONDREL_WIRE_RECORD(CreatePhoneResponse)

} // namespace ondrel::api_client
