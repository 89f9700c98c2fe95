#include "api_client/src/model/signed_url_parameters_v5.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SignedUrlParametersV5)
} // namespace ondrel::api_client
