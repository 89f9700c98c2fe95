#include "second_api_client/models/sub_folder.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(SubFolder)
}
