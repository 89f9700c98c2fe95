#include "api_client/src/model/update_async_meeting_request.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateAsyncMeetingRequest)
} // namespace ondrel::api_client
