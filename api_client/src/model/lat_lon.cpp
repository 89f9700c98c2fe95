#include "api_client/src/model/lat_lon.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(LatLon)
} // namespace ondrel::api_client
