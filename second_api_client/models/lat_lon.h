#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A geographic position.
#define ONDREL_TRANSFER_FIELDS_LatLon(F)                                                           \
    F(double, latitude, "latitude", required)                                                      \
    F(double, longitude, "longitude", required)
ONDREL_TRANSFER_OBJECT(LatLon)

} // namespace ondrel::second_api_client
