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
            QStringLiteral("request_time_info"),
            QStringLiteral("message_interaction"),
            QStringLiteral("message_forward"),
            QStringLiteral("shareLinks"),
            QStringLiteral("messageShareLinkInformation"),
            QStringLiteral("public_workspace"),
            QStringLiteral("removed_workspace_snapshot"),
            QStringLiteral("creatable_suggested_workspaces_v1"),
            QStringLiteral("joinable_suggested_workspaces_v1"),
            QStringLiteral("agents"),
            QStringLiteral("voice_agents"),
            QStringLiteral("label"),
            QStringLiteral("folders"),
            QStringLiteral("root_files"),
            QStringLiteral("connected_apps"),
            QStringLiteral("pats"),
            QStringLiteral("user_engagement_summary"),
            QStringLiteral("user_profiles_v1"),
            QStringLiteral("user_profile_fetch_times_v1"),
            QStringLiteral("playlist"),
            QStringLiteral("db_metadata"),
            QStringLiteral("inbox_notifications"),
        };
        for (const auto& [name, db] : migratedStores()) {
            list.push_back(name);
        }
        list << QStringLiteral("bytes_packets_2") << QStringLiteral("unsent_messages")
             << QStringLiteral("ai_magic_responses_list3")
             << QStringLiteral("ai_magic_prompts_list_2");
        return list;
    }();
    return stores;
}

const QStringList& legacyStores()
{
    static const QStringList stores = {QStringLiteral("channel"), QStringLiteral("channel_v1"),
                                       QStringLiteral("message_v2"), QStringLiteral("message_v3"),
                                       QStringLiteral("action_items")};
    return stores;
}

const QStringList& deadStores()
{
    static const QStringList stores = {QStringLiteral("reactions"),
                                       QStringLiteral("pending_message_translations_v2")};
    return stores;
}

const QStringList& unsentWorkStores()
{
    static const QStringList stores = {QStringLiteral("pending_messages"),
                                       QStringLiteral("bytes_packets_2"),
                                       QStringLiteral("unsent_messages"),
                                       QStringLiteral("attachments_table_v8"),
                                       QStringLiteral("api_request_queue"),
                                       QStringLiteral("heard_queue"),
                                       QStringLiteral("pending_message_translations_v2")};
    return stores;
}

QStringList storesClearedAtVersion(int version)
{
    switch (version) {
    case 2:
        return {QStringLiteral("channel"), QStringLiteral("channel_v1"),
                QStringLiteral("message_v2"), QStringLiteral("request_time_info")};
    case 3:
    case 4:
        return {QStringLiteral("message_v2"), QStringLiteral("message_v3"),
                QStringLiteral("request_time_info")};
    case 7:
        return {QStringLiteral("channel_v2")};
    case 9:
        return {QStringLiteral("messages_table_v2"), QStringLiteral("message_forward")};
    case 10:
        return {QStringLiteral("action_items")};
    case 11:
        return {QStringLiteral("inbox_notifications")};
    case 12:
        return {QStringLiteral("ai_magic_responses_list3")};
    case 13:
        return {QStringLiteral("ai_magic_prompts_list_2")};
    case 14:
        return {QStringLiteral("messages_table_v2")};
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
        return {QStringLiteral("messages_table_v2"), QStringLiteral("request_time_info")};
    }
    return {};
}

} // namespace ondrel::document_store_layout
