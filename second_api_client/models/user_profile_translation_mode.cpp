#include "second_api_client/models/user_profile_translation_mode.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(UserProfileTranslationMode)
}
