#include "api/resilience/request_type.h"

#include "domain/core/enum_table.h"

namespace ondrel {

namespace {
constexpr EnumTable<RequestType, 20> kNames{{
    {RequestType::cacheAudioPrefetch, "cacheAudioPrefetch"},
    {RequestType::connectWebSocket, "connectWebSocket"},
    {RequestType::fetchAllLabelsData, "fetchAllLabelsData"},
    {RequestType::fetchContacts, "fetchContacts"},
    {RequestType::fetchInboxNotifications, "fetchInboxNotifications"},
    {RequestType::fetchMessageByIds, "fetchMessageByIds"},
    {RequestType::fetchMessageBySequence, "fetchMessageBySequence"},
    {RequestType::fetchUserPreferences, "fetchUserPreferences"},
    {RequestType::fetchWorkspacesOrUpdates, "fetchWorkspacesOrUpdates"},
    {RequestType::getContactById, "getContactById"},
    {RequestType::getRootFiles, "getRootFiles"},
    {RequestType::getUserData, "getUserData"},
    {RequestType::loadAllChannels, "loadAllChannels"},
    {RequestType::loadNotifiedMessages, "loadNotifiedMessages"},
    {RequestType::loadNotifiedMessagesFull, "loadNotifiedMessagesFull"},
    {RequestType::loadRecentMessages, "loadRecentMessages"},
    {RequestType::processAppUpdates, "processAppUpdates"},
    {RequestType::refreshAiPrompts, "refreshAiPrompts"},
    {RequestType::refreshAiResponses, "refreshAiResponses"},
    {RequestType::refreshScopedAiResponses, "refreshScopedAiResponses"},
}};
} // namespace

QString requestTypeName(RequestType type)
{
    return enumToText(kNames, type);
}

} // namespace ondrel
