#include "data/preferences/document_store/document_store_layout.h"

namespace ondrel::document_store_layout {

QString splitFileName(SplitDb db)
{
    switch (db) {
    case SplitDb::messages:
        return QStringLiteral("ondrel_messages.db");
    case SplitDb::conversations:
        return QStringLiteral("ondrel_conversations.db");
    case SplitDb::attachments:
        return QStringLiteral("ondrel_attachments.db");
    case SplitDb::pendingMessages:
        return QStringLiteral("ondrel_pending_messages.db");
    case SplitDb::heardQueue:
        return QStringLiteral("ondrel_heard_queue.db");
    case SplitDb::workspace:
        return QStringLiteral("ondrel_workspace.db");
    case SplitDb::contacts:
        return QStringLiteral("ondrel_contacts.db");
    case SplitDb::apiRequestQueue:
        return QStringLiteral("ondrel_api_request_queue.db");
    }
    return {};
}

const std::array<std::pair<QString, SplitDb>, 8>& migratedStores()
{
    static const std::array<std::pair<QString, SplitDb>, 8> stores = {{
        {QStringLiteral("messages_table_v2"), SplitDb::messages},
        {QStringLiteral("channel_v2"), SplitDb::conversations},
        {QStringLiteral("workspace_v1"), SplitDb::workspace},
        {QStringLiteral("contacts"), SplitDb::contacts},
        {QStringLiteral("attachments_table_v8"), SplitDb::attachments},
        {QStringLiteral("pending_messages"), SplitDb::pendingMessages},
        {QStringLiteral("heard_queue"), SplitDb::heardQueue},
        {QStringLiteral("api_request_queue"), SplitDb::apiRequestQueue},
    }};
    return stores;
}

std::optional<SplitDb> splitDbOfStore(const QString& store)
{
    for (const auto& [name, db] : migratedStores()) {
        if (name == store) {
            return db;
        }
    }
    return std::nullopt;
}

const QStringList& knownStores()
{
    static const QStringList stores = [] {
        QStringList list = {
            "request_time_info",
            "message_interaction",
            "message_forward",
            "shareLinks",
            "messageShareLinkInformation",
            "public_workspace",
            "removed_workspace_snapshot",
            "creatable_suggested_workspaces_v1",
            "joinable_suggested_workspaces_v1",
            "agents",
            "voice_agents",
            "label",
            "folders",
            "root_files",
            "connected_apps",
            "pats",
            "user_engagement_summary",
            "user_profiles_v1",
            "user_profile_fetch_times_v1",
            "playlist",
            "db_metadata",
            "inbox_notifications",
        };
        for (const auto& [name, db] : migratedStores()) {
            list.push_back(name);
        }
        list << "bytes_packets_2"
             << "unsent_messages"
             << "ai_magic_responses_list3"
             << "ai_magic_prompts_list_2";
        return list;
    }();
    return stores;
}

const QStringList& legacyStores()
{
    static const QStringList stores = {"channel", "channel_v1", "message_v2", "message_v3",
                                       "action_items"};
    return stores;
}

const QStringList& deadStores()
{
    static const QStringList stores = {"reactions", "pending_message_translations_v2"};
    return stores;
}

const QStringList& unsentWorkStores()
{
    static const QStringList stores = {"pending_messages",
                                       "bytes_packets_2",
                                       "unsent_messages",
                                       "attachments_table_v8",
                                       "api_request_queue",
                                       "heard_queue",
                                       "pending_message_translations_v2"};
    return stores;
}

QStringList storesClearedAtVersion(int version)
{
    switch (version) {
    case 2:
        return {"channel", "channel_v1", "message_v2", "request_time_info"};
    case 3:
    case 4:
        return {"message_v2", "message_v3", "request_time_info"};
    case 7:
        return {"channel_v2"};
    case 9:
        return {"messages_table_v2", "message_forward"};
    case 10:
        return {"action_items"};
    case 11:
        return {"inbox_notifications"};
    case 12:
        return {"ai_magic_responses_list3"};
    case 13:
        return {"ai_magic_prompts_list_2"};
    case 14:
        return {"messages_table_v2"};
    default:
        return {};
    }
}

std::optional<int> splitSchemaVersion(SplitDb db)
{
    if (db == SplitDb::messages) {
        return 1;
    }
    return std::nullopt;
}

QStringList storesClearedBySchemaChange(SplitDb db)
{
    if (db == SplitDb::messages) {
        return {"messages_table_v2", "request_time_info"};
    }
    return {};
}

} // namespace ondrel::document_store_layout
