#pragma once

#include "domain/core/json_utils.h"

#include <QList>
#include <optional>

namespace ondrel {

// Onboarding milestones; each written in JSON under its own name.
enum class LifecycleEventType {
    login,
    usedDiscussionLink,
    identityAdded,
    createdPlaylist,
    createdWorkspace,
    createdPersonalOndrelLink,
    notifiedMessageAccess,
    aiResponseGenerated,
    joinedConversation,
    joinedFiveConversations,
    joinedWorkspace,
    personalizedTts,
    downloadedApp,
    checkedUsers,
    setPhoto,
    sentFirstConversationMessage,
    sentFifthConversationMessage,
    recordedFirstVoiceMemo,
    recordedFifthVoiceMemo,
    invitedSomeone,
    invitedFivePeople,
    invitedTenPeople,
    invitedTwentyPeople,
    watchedGestureGuide,
    learnedKeyboardShortcuts,
    watchedIntroVideo,
};

extern const EnumTable<LifecycleEventType, 26> kLifecycleEventTypeNames;

// How many occurrences complete the milestone (1 for most).
int lifecycleEventTarget(LifecycleEventType type);
// Milestones with the same parent, or a milestone and its parent, are one checklist element.
std::optional<LifecycleEventType> lifecycleEventParent(LifecycleEventType type);
// The checklist offers an add button for the conversation, message and invitation milestones.
bool showAddButton(LifecycleEventType type);

struct LifecycleEvent
{
    LifecycleEventType type = LifecycleEventType::login;
    // How often the event happened.
    qint64 times = 0;

    // One event per type, in the enum's order, each at its target count.
    static QList<LifecycleEvent> def();

    LifecycleEvent copyWith(std::optional<qint64> newTimes) const
    {
        return LifecycleEvent{.type = type, .times = newTimes.value_or(times)};
    }

    bool operator==(const LifecycleEvent&) const = default;
    json::Json toJson() const;
    // "type" (a known name) and "times" are required.
    static Result<LifecycleEvent> fromJson(const json::Json& value);
};

} // namespace ondrel
