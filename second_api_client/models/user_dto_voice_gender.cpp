#include "second_api_client/models/user_dto_voice_gender.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(UserDtoVoiceGender)
}
