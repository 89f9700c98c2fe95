#pragma once

#include "api_client/src/model/setting_level.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One permission setting and the level at which it applies.
#define ONDREL_WIRE_FIELDS_Setting(F)                                                              \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", required)                                                        \
    F(SettingLevel, appliedTo, "applied_to", required)                                             \
    F(QString, description, "description", requiredNullable)
ONDREL_WIRE_RECORD(Setting)

} // namespace ondrel::api_client
