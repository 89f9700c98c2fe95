#pragma once

#include "data/messages/mappers/message_content_collapse.h"
#include "domain/messages/message.h"

namespace ondrel {

// The stored form of a `Message`: a record of forty keys, each always written (absent values as
// null). The message store keeps it as the JSON payload of each row, and older document-store
// records are read through it too.
class SembastMessageMapper
{
public:
    // Fails without the three times, the workspace or the notify flag: a record written without
    // them could never be read back.
    static Result<json::Json> toSembast(const Message& message);
    // Fails on a missing required key, a value of the wrong kind, an unknown "status",
    // "audioDelivery" or "messageType" name, or a map-form "reactionSummary" without its list.
    static Result<Message> mapFromJson(const json::Json& record);

    // The audio map: the waveform as its compact text (at most 96 points).
    static json::Json audioToSembast(const MessageAudio& audio);
    // The waveform may be the compact text, a list of numbers, or anything else (no waveform).
    static Result<MessageAudio> audioFromSembast(const json::Json& map);
    // The content of an older record from its "audioModels" and "textModels" lists.
    static Result<CollapsedContent> legacyContent(const json::Json& record);
};

} // namespace ondrel
