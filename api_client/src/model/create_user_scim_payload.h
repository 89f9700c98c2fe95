#pragma once

#include "api_client/src/model/email.h"
#include "api_client/src/model/name.h"
#include "api_client/src/model/photo.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that creates a SCIM user. The name is always written: its parts are all optional, so an
// untouched name builds as `{}`.
#define ONDREL_WIRE_FIELDS_CreateUserSCIMPayload(F)                                                \
    F(wire::List<QString>, schemas, "schemas", always)                                             \
    F(QString, userName, "userName", required)                                                     \
    F(Name, nameValue, "name", required)                                                           \
    F(wire::List<Email>, emails, "emails", always)                                                 \
    F(QString, externalId, "externalId", optional)                                                 \
    F(bool, active, "active", required)                                                            \
    F(wire::List<Photo>, photos, "photos", always)
ONDREL_WIRE_RECORD(CreateUserSCIMPayload)

} // namespace ondrel::api_client
