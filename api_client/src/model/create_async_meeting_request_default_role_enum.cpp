#include "api_client/src/model/create_async_meeting_request_default_role_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreateAsyncMeetingRequestDefaultRoleEnum)
} // namespace ondrel::api_client
