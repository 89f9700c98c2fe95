#include "api_client/src/model/oauth2_client_grant_types_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_NUMERIC_ENUM_DEFINE(Oauth2ClientGrantTypesEnum)
} // namespace ondrel::api_client
