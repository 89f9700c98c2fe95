#pragma once

#include "second_api_client/models/user_entry_update_response_group_cd.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A profile entry as the service stored it, with its owner.
#define ONDREL_TRANSFER_FIELDS_UserEntryUpdateResponse(F)                                          \
    F(QString, entryGuid, "entry_guid", required)                                                  \
    F(UserEntryUpdateResponseGroupCd, groupCd, "group_cd", always)                                 \
    F(QString, typeCd, "type_cd", required)                                                        \
    F(QString, labelTxt, "label_txt", required)                                                    \
    F(QString, valueTxt, "value_txt", required)                                                    \
    F(double, alsoSupportsMask, "also_supports_mask", required)                                    \
    F(QString, userGuid, "user_guid", required)
ONDREL_TRANSFER_OBJECT(UserEntryUpdateResponse)

} // namespace ondrel::second_api_client
