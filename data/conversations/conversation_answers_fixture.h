#pragma once

// Conversations as the service answers them, for the mapper and remote-source tests.
#include <QString>
#include <nlohmann/json.hpp>

namespace ondrel::conversation_answers_testing {

using Json = nlohmann::ordered_json;

// A personalised channel as the service sends it, with `changes` applied (null removes a key).
inline Json channelAnswer(const QString& id, const Json& changes = Json::object())
{
    Json answer = {
        {"workspace_guid", "w1"},
        {"channel_guid", id.toStdString()},
        {"channel_name", "Team " + id.toStdString()},
        {"channel_kind", "standard"},
        {"channel_settings", ""},
        {"is_private", "N"},
        {"last_updated_ts", 1700000000000.0},
        {"sort_order", "2023-11-14T22:13:20.000Z"},
        {"created_ts", 1600000000000},
        {"owner_name", "Ann"},
        {"json_collaborators", Json::array({{{"user_guid", "me"},
                                             {"image_url", ""},
                                             {"first_name", "M"},
                                             {"last_name", "E"},
                                             {"permission", "admin"},
                                             {"first_accessed_at", nullptr},
                                             {"last_viewed_at", nullptr}},
                                            {{"user_guid", "u2"},
                                             {"image_url", ""},
                                             {"first_name", "U"},
                                             {"last_name", "2"},
                                             {"permission", "member"},
                                             {"first_accessed_at", "2023-01-01T00:00:00.000Z"},
                                             {"last_viewed_at", nullptr},
                                             {"status", "user_left"}}})},
        {"is_favorite", "Y"},
        {"workspace_name", "W"},
        {"type", "namedConversation"},
        {"moreCount", 0},
        {"unread_cnt", 2.9},
        {"createdNew", false},
        {"settings",
         {{"can-send-messages-channel", {{"value", false}, {"reason", "quota_exceeded"}}}}},
        {"channel_spans", Json::array({{{"id", "s1"},
                                        {"begin", "2024-01-01T10:00:00.000Z"},
                                        {"end", "2024-01-01T11:00:00.000Z"},
                                        {"deleted_at", nullptr},
                                        {"required_users", Json::array({"u2"})},
                                        {"type", "RecurringMeeting"},
                                        {"topic", "Standup"}},
                                       {{"id", "s2"},
                                        {"begin", "2024-01-02T10:00:00.000Z"},
                                        {"end", "2024-01-02T11:00:00.000Z"},
                                        {"deleted_at", nullptr},
                                        {"type", "Weekly"},
                                        {"topic", "Other"}}})},
        {"visibility", "private"},
        {"total_messages", 4},
        {"total_duration_milliseconds", 10},
        {"is_async", false},
        {"max_sequence_number", 12},
        {"default_role", "member"},
        {"sources", Json::array({{{"type", "message_id"}, {"value", "m1"}},
                                 {{"type", "share_link_id"}, {"value", "l1"}}})},
        {"seen_seq", nullptr},
    };
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null()) {
            answer.erase(key);
        } else {
            answer[key] = value;
        }
    }
    return answer;
}

} // namespace ondrel::conversation_answers_testing
