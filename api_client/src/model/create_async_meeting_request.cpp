#include "api_client/src/model/create_async_meeting_request.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateAsyncMeetingRequest)
} // namespace ondrel::api_client
