#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A suggestion to create a workspace for an e-mail domain.
#define ONDREL_TRANSFER_FIELDS_CreatableWorkspace(F)                                               \
    F(QString, domain, "domain", required)                                                         \
    F(double, numberOfUsers, "numberOfUsers", required)                                            \
    F(transfer::List<QString>, existingWorkspaces, "existingWorkspaces", always)
ONDREL_TRANSFER_OBJECT(CreatableWorkspace)

} // namespace ondrel::second_api_client
