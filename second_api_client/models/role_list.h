#pragma once

#include "second_api_client/models/role.h"
#include "second_api_client/transfer/transfer.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The role lists of a workspace ("who_can_change_conversation_retention",
// "who_can_mark_messages_as_preserved"). They are lists of `Role`, so the family's enumeration-list
// rule already applies wherever one is a field; these are the same rules for code that meets a
// role list outside an object.
namespace ondrel::second_api_client {

// Missing or null: empty. Otherwise an array, each element in its text form (a number or a
// boolean printed) matched ignoring case; no match gives `swaggerGeneratedUnknown`, so no
// element is ever refused. Anything but an array fails.
wire::WireResult<transfer::List<Role>> roleListFromJson(const nlohmann::ordered_json& json);

// The wire texts in order. A `swaggerGeneratedUnknown` has no wire text and is refused rather
// than sent as something the service did not say.
wire::WireResult<nlohmann::ordered_json> roleListToJson(const transfer::List<Role>& roles);

// One role text, matched ignoring case.
Role roleFromJson(const QString& text);

} // namespace ondrel::second_api_client
