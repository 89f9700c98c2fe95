#include "second_api_client/models/user_dto_tts_mode.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(UserDtoTtsMode)
}
