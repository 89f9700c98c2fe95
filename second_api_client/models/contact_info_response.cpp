#include "second_api_client/models/contact_info_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ContactInfoResponse)
}
