#include "second_api_client/models/lat_lon.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(LatLon)
}
