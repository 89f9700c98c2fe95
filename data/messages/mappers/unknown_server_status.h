#pragma once

#include "domain/messages/message_enums.h"

namespace ondrel {

// What a message status that this build does not know reads as. Every mapped message can reach
// the message store, and the send queue takes a stored `active` as delivered: it drops the
// take's unsent packets and closes the outgoing row. An unknown status must not do that, so it
// reads as `processing`: the service holds the message and has not finished with it, which no
// part of the send road treats as final.
inline constexpr MessageStatus kUnknownServerStatus = MessageStatus::processing;

} // namespace ondrel
