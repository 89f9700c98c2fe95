#pragma once

#include "second_api_client/models/user_entry_dto_group_cd.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The group of a stored profile entry. A type of its own over the same groups as
// UserEntryDtoGroupCd, so the list is written once.
#define ONDREL_TRANSFER_VALUES_UserEntryUpdateResponseGroupCd(V)                                   \
    ONDREL_TRANSFER_VALUES_UserEntryDtoGroupCd(V)
ONDREL_TRANSFER_ENUM(UserEntryUpdateResponseGroupCd)

} // namespace ondrel::second_api_client
