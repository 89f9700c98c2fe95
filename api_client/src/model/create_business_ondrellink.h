#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A new business link: the business name, e-mail addresses and the chosen vanity name. Sent as the
// JSON text of one form field.
#define ONDREL_WIRE_FIELDS_CreateBusinessOndrellink(F)                                             \
    F(QString, nameValue, "name", required)                                                        \
    F(wire::List<QString>, emails, "emails", always)                                               \
    F(QString, vanityName, "vanity_name", optional)
ONDREL_WIRE_RECORD(CreateBusinessOndrellink)

} // namespace ondrel::api_client
