#include "second_api_client/models/response_by_language.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ResponseByLanguage)
}
