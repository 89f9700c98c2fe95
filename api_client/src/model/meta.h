#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The metadata block of a SCIM resource; its keys are camel case.
#define ONDREL_WIRE_FIELDS_Meta(F)                                                                 \
    F(QString, resourceType, "resourceType", required)                                             \
    F(DateTime, created, "created", required)                                                      \
    F(DateTime, lastModified, "lastModified", required)                                            \
    F(QString, location, "location", required)
ONDREL_WIRE_RECORD(Meta)

} // namespace ondrel::api_client
