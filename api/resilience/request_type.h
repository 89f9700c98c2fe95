#pragma once

#include <QString>

namespace ondrel {

// The kinds of background work the managed-request queue runs; the queue uses only their names.
enum class RequestType {
    cacheAudioPrefetch,
    connectWebSocket,
    fetchAllLabelsData,
    fetchContacts,
    fetchInboxNotifications,
    fetchMessageByIds,
    fetchMessageBySequence,
    fetchUserPreferences,
    fetchWorkspacesOrUpdates,
    getContactById,
    getRootFiles,
    getUserData,
    loadAllChannels,
    loadNotifiedMessages,
    loadNotifiedMessagesFull,
    loadRecentMessages,
    processAppUpdates,
    refreshAiPrompts,
    refreshAiResponses,
    refreshScopedAiResponses,
};

// The value's name ("refreshAiResponses").
QString requestTypeName(RequestType type);

} // namespace ondrel
