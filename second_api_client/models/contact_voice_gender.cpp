#include "second_api_client/models/contact_voice_gender.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(ContactVoiceGender)
}
