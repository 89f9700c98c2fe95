#include "api_client/src/model/translation_mode.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(TranslationMode)
} // namespace ondrel::api_client
