#include "second_api_client/models/create_contact_info.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(CreateContactInfo)
}
