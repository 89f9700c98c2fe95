#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A geographic position in degrees, as a location attachment carries it.
#define ONDREL_WIRE_FIELDS_LatLon(F)                                                               \
    F(double, latitude, "latitude", required)                                                      \
    F(double, longitude, "longitude", required)
ONDREL_WIRE_RECORD(LatLon)

} // namespace ondrel::api_client
