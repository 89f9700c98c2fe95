#include "api_client/src/model/create_async_meeting_request_visibility_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreateAsyncMeetingRequestVisibilityEnum)
} // namespace ondrel::api_client
