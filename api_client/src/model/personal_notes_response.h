#pragma once

#include "api_client/src/model/contact.h"
#include "api_client/src/model/personal_note.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Personal notes with the people they mention and the outcome; the error text is always written,
// null when there is none.
#define ONDREL_WIRE_FIELDS_PersonalNotesResponse(F)                                                \
    F(wire::List<PersonalNote>, notes, "notes", always)                                            \
    F(wire::List<Contact>, users, "users", always)                                                 \
    F(bool, success, "success", required)                                                          \
    F(QString, errorMessage, "error_message", requiredNullable)
ONDREL_WIRE_RECORD(PersonalNotesResponse)

} // namespace ondrel::api_client
