#include "domain/users/lifecycle_event.h"

#include <nlohmann/json.hpp>

namespace ondrel {

using T = LifecycleEventType;

const EnumTable<LifecycleEventType, 26> kLifecycleEventTypeNames{{
    {T::login, "login"},
    {T::usedDiscussionLink, "usedDiscussionLink"},
    {T::identityAdded, "identityAdded"},
    {T::createdPlaylist, "createdPlaylist"},
    {T::createdWorkspace, "createdWorkspace"},
    {T::createdPersonalOndrelLink, "createdPersonalOndrelLink"},
    {T::notifiedMessageAccess, "notifiedMessageAccess"},
    {T::aiResponseGenerated, "aiResponseGenerated"},
    {T::joinedConversation, "joinedConversation"},
    {T::joinedFiveConversations, "joinedFiveConversations"},
    {T::joinedWorkspace, "joinedWorkspace"},
    {T::personalizedTts, "personalizedTts"},
    {T::downloadedApp, "downloadedApp"},
    {T::checkedUsers, "checkedUsers"},
    {T::setPhoto, "setPhoto"},
    {T::sentFirstConversationMessage, "sentFirstConversationMessage"},
    {T::sentFifthConversationMessage, "sentFifthConversationMessage"},
    {T::recordedFirstVoiceMemo, "recordedFirstVoiceMemo"},
    {T::recordedFifthVoiceMemo, "recordedFifthVoiceMemo"},
    {T::invitedSomeone, "invitedSomeone"},
    {T::invitedFivePeople, "invitedFivePeople"},
    {T::invitedTenPeople, "invitedTenPeople"},
    {T::invitedTwentyPeople, "invitedTwentyPeople"},
    {T::watchedGestureGuide, "watchedGestureGuide"},
    {T::learnedKeyboardShortcuts, "learnedKeyboardShortcuts"},
    {T::watchedIntroVideo, "watchedIntroVideo"},
}};

int lifecycleEventTarget(LifecycleEventType type)
{
    switch (type) {
    case T::joinedFiveConversations:
    case T::sentFifthConversationMessage:
    case T::recordedFifthVoiceMemo:
    case T::invitedFivePeople:
        return 5;
    case T::invitedTenPeople:
        return 10;
    case T::invitedTwentyPeople:
        return 20;
    default:
        return 1;
    }
}

std::optional<LifecycleEventType> lifecycleEventParent(LifecycleEventType type)
{
    switch (type) {
    case T::joinedFiveConversations:
        return T::joinedConversation;
    case T::sentFifthConversationMessage:
        return T::sentFirstConversationMessage;
    case T::recordedFifthVoiceMemo:
        return T::recordedFirstVoiceMemo;
    case T::invitedFivePeople:
    case T::invitedTenPeople:
    case T::invitedTwentyPeople:
        return T::invitedSomeone;
    default:
        return std::nullopt;
    }
}

bool showAddButton(LifecycleEventType type)
{
    switch (type) {
    case T::sentFirstConversationMessage:
    case T::sentFifthConversationMessage:
    case T::joinedConversation:
    case T::joinedFiveConversations:
    case T::invitedSomeone:
    case T::invitedFivePeople:
    case T::invitedTenPeople:
    case T::invitedTwentyPeople:
        return true;
    default:
        return false;
    }
}

QList<LifecycleEvent> LifecycleEvent::def()
{
    QList<LifecycleEvent> events;
    for (const auto& row : kLifecycleEventTypeNames) {
        events.append({.type = row.value, .times = lifecycleEventTarget(row.value)});
    }
    return events;
}

json::Json LifecycleEvent::toJson() const
{
    json::Json out = json::object();
    json::putEnum(out, "type", kLifecycleEventTypeNames, type);
    json::put(out, "times", times);
    return out;
}

Result<LifecycleEvent> LifecycleEvent::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("LifecycleEvent"));
    LifecycleEvent event{.type = r.enumValue("type", kLifecycleEventTypeNames),
                         .times = r.integer("times")};
    return r.finish(event);
}

} // namespace ondrel
