#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The bare answer of several operations.
#define ONDREL_TRANSFER_FIELDS_Success(F) F(bool, success, "success", optional)
ONDREL_TRANSFER_OBJECT(Success)

} // namespace ondrel::second_api_client
