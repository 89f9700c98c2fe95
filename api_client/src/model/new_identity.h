#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The two service tokens with which a further sign-in identity joins an account: the signed-in
// account's and the one issued when the new identity was verified. Both are credentials: the text
// form hides them.
#define ONDREL_WIRE_FIELDS_NewIdentity(F)                                                          \
    F(QString, hvtoken1, "hvtoken1", required, wire::secret)                                       \
    F(QString, hvtoken2, "hvtoken2", required, wire::secret)
ONDREL_WIRE_RECORD(NewIdentity)

} // namespace ondrel::api_client
