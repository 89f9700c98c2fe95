#include "api_client/src/model/add_favorite_dto_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AddFavoriteDtoTypeEnum)
} // namespace ondrel::api_client
