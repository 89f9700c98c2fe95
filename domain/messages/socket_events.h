#pragma once

#include "domain/core/json_utils.h"
#include "domain/messages/message_event.h"

#include <memory>
#include <optional>

// The records of the socket's inbound events other than message events and conversation signals
// (message_event.h, conversation_signal.h): each wraps the payload as the socket delivered it, or
// the one field its listeners read.
namespace ondrel {

// An event payload as received (normally an object), shared by the copies of a record.
class SocketPayload
{
public:
    SocketPayload();
    explicit SocketPayload(json::Json value);

    const json::Json& value() const { return *m_value; }
    bool operator==(const SocketPayload& other) const;

private:
    std::shared_ptr<const json::Json> m_value;
};

enum class FolderEventType { created, deleted, updated };
extern const EnumTable<FolderEventType, 3> kFolderEventTypeNames;

// "folder.created", "folder.deleted", "folder.updated": a voice-memo folder changed.
struct FolderEvent
{
    FolderEventType type = FolderEventType::created;
    SocketPayload data = {};

    bool operator==(const FolderEvent&) const = default;
};

// "inbox-notification.created": the payload is the second client's inbox-notification JSON.
struct InboxNotificationEvent
{
    SocketPayload data = {};

    bool operator==(const InboxNotificationEvent&) const = default;
};

// "user.lifecycle.added": the name of the onboarding milestone reached ("createdWorkspace", ...).
struct UserLifecycleEvent
{
    QString event = {};

    bool operator==(const UserLifecycleEvent&) const = default;
};

enum class ActionItemEventType { created, updated, deleted, statusChanged };
extern const EnumTable<ActionItemEventType, 4> kActionItemEventTypeNames;

// "action-item.created", ".updated", ".deleted", ".status.changed".
struct ActionItemEvent
{
    SocketPayload data = {};
    ActionItemEventType type = ActionItemEventType::created;

    bool operator==(const ActionItemEvent&) const = default;
    // "ActionItemEvent(type: ActionItemEventType.<value>, data: <payload>)"; the payload is
    // written as JSON, so log it only where its content may be logged.
    QString toString() const;
};

// "data-event": a change of some object of the service, named by the payload's "type" and
// "object_type".
struct DataEvent
{
    SocketPayload data = {};

    bool operator==(const DataEvent&) const = default;
    std::optional<QString> type() const { return stringField("type"); }
    std::optional<QString> objectType() const { return stringField("object_type"); }
    // The payload's entry when the payload is an object and the entry is text.
    std::optional<QString> stringField(const char* key) const;
};

// "ask.updated": an ask changed its status.
struct AskUpdatedEvent
{
    QString askId = {};
    std::optional<QString> status = {};

    bool operator==(const AskUpdatedEvent&) const = default;
    // "AskUpdatedEvent(askId: <id>, status: <status or null>)"
    QString toString() const;
    // An object whose "id" is non-empty text; "status" counts only when it is text.
    static std::optional<AskUpdatedEvent> tryParse(const json::Json& payload);
};

// The enum's type name, ".", and the value's name, as the socket's log lines print them.
QString socketEventTypeText(MessageEventType type);
QString socketEventTypeText(FolderEventType type);
QString socketEventTypeText(ActionItemEventType type);

} // namespace ondrel
