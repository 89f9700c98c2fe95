#include "api_client/src/model/contact.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Contact)
} // namespace ondrel::api_client
