#include "second_api_client/models/user_entry_dto_group_cd.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(UserEntryDtoGroupCd)
}
