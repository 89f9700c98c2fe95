#include "api_client/src/model/signed_url_parameters.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SignedUrlParameters)
} // namespace ondrel::api_client
