#pragma once

#include "api_client/frame/request_options.h"
#include "api_client/src/model/message_response.h"
#include "domain/core/result.h"
#include "domain/messages/message_open_graph_data.h"

namespace ondrel {

// The preview of a message from the service's preview answer. Every field but the message type
// is copied; sizes become reals and counts whole numbers (7.9 users are 7). An answer without a
// body fails: a 403 as "Access denied", any other status as "Api error." with that status.
Result<MessageOpenGraphData>
openGraphPreviewOf(const api_client::ApiResponse<api_client::MessageResponse>& answer);

} // namespace ondrel
