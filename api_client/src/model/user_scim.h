#pragma once

#include "api_client/src/model/email.h"
#include "api_client/src/model/meta.h"
#include "api_client/src/model/name.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A SCIM user resource; the keys are the standard's camel-case names. The name is optional and
// stays absent unless read or set; the metadata is always built, so a user without it fails.
#define ONDREL_WIRE_FIELDS_UserSCIM(F)                                                             \
    F(wire::List<QString>, schemas, "schemas", always)                                             \
    F(QString, id, "id", required)                                                                 \
    F(QString, externalId, "externalId", optional)                                                 \
    F(bool, active, "active", required)                                                            \
    F(QString, userName, "userName", required)                                                     \
    F(Name, nameValue, "name", optional)                                                           \
    F(Meta, meta, "meta", required)                                                                \
    F(wire::List<Email>, emails, "emails", always)
ONDREL_WIRE_RECORD(UserSCIM)

} // namespace ondrel::api_client
