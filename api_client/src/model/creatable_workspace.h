#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An e-mail domain for which the user may create a workspace, with its number of users and the
// workspaces that already exist for it. Its keys are camel case.
#define ONDREL_WIRE_FIELDS_CreatableWorkspace(F)                                                   \
    F(QString, domain, "domain", required)                                                         \
    F(wire::Number, numberOfUsers, "numberOfUsers", required)                                      \
    F(wire::List<QString>, existingWorkspaces, "existingWorkspaces", always)
ONDREL_WIRE_RECORD(CreatableWorkspace)

} // namespace ondrel::api_client
