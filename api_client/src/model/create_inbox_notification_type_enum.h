#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of a created notification: only the two general announcements.
#define ONDREL_WIRE_VALUES_CreateInboxNotificationTypeEnum(V)                                      \
    V(generalPeriodNewPeriodUpdate, "general.new.update")                                          \
    V(generalPeriodNewPeriodArticle, "general.new.article")
ONDREL_WIRE_ENUM(CreateInboxNotificationTypeEnum)

} // namespace ondrel::api_client
