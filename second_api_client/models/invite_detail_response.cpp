#include "second_api_client/models/invite_detail_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(InviteDetailResponse)
}
