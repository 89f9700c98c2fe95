#pragma once

#include "second_api_client/models/user_entry_dto_group_cd.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One contact entry of a profile page (a number to call, an address to write to, a payment
// link, ...); the mask is a bit set of further ways to reach the value.
#define ONDREL_TRANSFER_FIELDS_UserEntryDto(F)                                                     \
    F(QString, entryGuid, "entry_guid", required)                                                  \
    F(UserEntryDtoGroupCd, groupCd, "group_cd", always)                                            \
    F(QString, typeCd, "type_cd", required)                                                        \
    F(QString, labelTxt, "label_txt", required)                                                    \
    F(QString, valueTxt, "value_txt", required)                                                    \
    F(double, alsoSupportsMask, "also_supports_mask", required)
ONDREL_TRANSFER_OBJECT(UserEntryDto)

} // namespace ondrel::second_api_client
