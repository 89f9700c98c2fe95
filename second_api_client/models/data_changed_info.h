#pragma once

#include "second_api_client/models/data_changed_info_data_changed_type.h"
#include "second_api_client/models/data_changed_info_entity_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What changed, for change notifications: the values before and after.
#define ONDREL_TRANSFER_FIELDS_DataChangedInfo(F)                                                  \
    F(DataChangedInfoDataChangedType, dataChangedType, "data_changed_type", always)                \
    F(DataChangedInfoEntityType, entityType, "entity_type", always)                                \
    F(QString, entityId, "entity_id", optional)                                                    \
    F(QString, fromValue, "from_value", optional)                                                  \
    F(QString, toValue, "to_value", optional)
ONDREL_TRANSFER_OBJECT(DataChangedInfo)

} // namespace ondrel::second_api_client
