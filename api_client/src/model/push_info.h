#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The content of the push message that announced a notification; "data" is any JSON, written back
// as read.
#define ONDREL_WIRE_FIELDS_PushInfo(F)                                                             \
    F(QString, title, "title", required)                                                           \
    F(QString, subtitle, "subtitle", required)                                                     \
    F(QString, body, "body", required)                                                             \
    F(wire::JsonValue, data, "data", required)                                                     \
    F(wire::Number, badgeCounter, "badgeCounter", required)                                        \
    F(QString, category, "category", optional)
ONDREL_WIRE_RECORD(PushInfo)

} // namespace ondrel::api_client
