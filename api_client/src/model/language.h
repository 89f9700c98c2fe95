#pragma once

#include "api_client/src/model/voice.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One language of the service's catalogue; `isoCode6393` is the only camel-case key.
#define ONDREL_WIRE_FIELDS_Language(F)                                                             \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, code, "code", required)                                                             \
    F(QString, isoCode6393, "isoCode6393", required)                                               \
    F(bool, supported, "supported", required)                                                      \
    F(wire::List<Voice>, voices, "voices", always)
ONDREL_WIRE_RECORD(Language)

} // namespace ondrel::api_client
