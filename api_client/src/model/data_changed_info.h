#pragma once

#include "api_client/src/model/data_changed_info_data_changed_type_enum.h"
#include "api_client/src/model/data_changed_info_entity_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A change to one attribute of one entity, with the old and the new value as text.
#define ONDREL_WIRE_FIELDS_DataChangedInfo(F)                                                      \
    F(DataChangedInfoDataChangedTypeEnum, dataChangedType, "data_changed_type", required)          \
    F(DataChangedInfoEntityTypeEnum, entityType, "entity_type", required)                          \
    F(QString, entityId, "entity_id", optional)                                                    \
    F(QString, fromValue, "from_value", optional)                                                  \
    F(QString, toValue, "to_value", optional)
ONDREL_WIRE_RECORD(DataChangedInfo)

} // namespace ondrel::api_client
