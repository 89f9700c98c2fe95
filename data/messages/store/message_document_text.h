#pragma once

#include "domain/messages/message.h"

#include <optional>
#include <string_view>

namespace ondrel {

// The stored message document (the payload_json of a "messages" row) read straight from its text
// into a `Message`, without a JSON tree: reading a long conversation is mostly reading these
// documents. It gives exactly what `SembastMessageMapper::mapFromJson` gives for the document with
// the row's label ids, client id and attachments put in, and declines (none) every document it
// cannot vouch for that way (malformed or deeply nested text, a value of an unexpected kind, a
// missing required key, an unknown enumeration text, legacy content, a nested record that does not
// read); the caller then reads the tree, which also names the failure.
class MessageDocumentText
{
public:
    struct RowParts
    {
        // In position order.
        QStringList labelIds = {};
        std::optional<QString> clientId = {};
        // None while the row has no attachments_json.
        std::optional<QList<Attachment>> attachments = {};
    };

    static std::optional<Message> read(std::string_view document, RowParts parts);
};

} // namespace ondrel
