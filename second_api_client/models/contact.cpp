#include "second_api_client/models/contact.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(Contact)
}
