#pragma once

// Realistic message answers of both clients, in the forms the service sends them (the fixtures
// of the model tests, with transcripts, time codes, reactions, attachments and heard state), and
// readers that fail the test when an answer does not parse.
#include "api_client/src/model/message_v2.h"
#include "api_client/src/model/message_v6.h"
#include "api_client/wire/serializers.h"
#include "second_api_client/models/message_v2.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel::testing {

using Json = nlohmann::ordered_json;

// The first client's answer to starting a take: two renditions, time codes, emoji reactions,
// an attachment, heard state.
inline const char* const kFirstClientMessageV2 = R"({
  "message_id": "m-1001", "creator_id": "u-7", "created_at": "2024-03-05T10:15:30.123Z",
  "deleted_at": null, "last_updated_at": "2024-03-05T10:15:31.000Z",
  "workspace_ids": ["w-1"], "channel_ids": ["c-1", "c-2"], "parent_message_id": "m-1000",
  "heard_ms": 1520.5,
  "utm_data": {"utm_source": "newsletter", "utm_medium": "email", "utm_campaign": "spring",
               "utm_term": "voice", "utm_content": "hero"},
  "attachments": [{"_id": "a-1", "client_id": "local-1", "creator_id": "u-7",
                   "created_at": "2024-03-05T10:15:29.500Z", "type": "location",
                   "link": "geo:52.52,13.405", "filename": "pin.txt", "mime_type": "text/plain",
                   "length_in_bytes": 12, "location": {"latitude": 52.52, "longitude": 13.405},
                   "status": "Uploaded", "percent_complete": 100}],
  "notes": "call back", "notify": true, "last_heard_update": "2024-03-05T10:16:00.000Z",
  "reaction_summary": {"reaction_counts": {"thumbs_up": 1, "🎉": 2},
                       "top_user_reactions": [{"user_id": "u-8", "reaction_id": "thumbs_up"}],
                       "top_user_emojis": [{"reaction": "🎉", "count": 2,
                                            "user_ids": ["u-9", "u-10"]}]},
  "name": "Stand-up – Montag", "is_text_message": false, "status": "inprogress",
  "label_ids": ["l-1"],
  "audio_models": [{"_id": "au-1", "url": "https://media.example.test/au-1.ogg",
                    "extension": "ogg", "streaming": false, "language": "en",
                    "duration_ms": 48210.7, "waveform_percentages": [0.1, 0.52, 1],
                    "is_original_audio": true},
                   {"_id": "au-2", "url": "https://media.example.test/au-1.m3u8",
                    "extension": null, "streaming": true, "language": "en",
                    "duration_ms": 48210, "waveform_percentages": [],
                    "is_original_audio": true}],
  "text_models": [{"type": "summary", "audio_id": null, "language_id": "en",
                   "value": "Team sync", "timecodes": []},
                  {"type": "transcript_with_timecode", "audio_id": "au-1", "language_id": "en",
                   "value": "Morning all",
                   "timecodes": [{"t": " Morning ", "s": 0, "e": 410.5},
                                 {"t": "all", "s": 410.5, "e": 800}]}],
  "source_message_id": null, "cache_key": "ck-77", "audio_delivery": "streaming",
  "users_not_allowed_to_receive_notifications": [{"user_id": "u-3", "phone": "+15550100"}],
  "duration_ms": 48210.9, "total_heard_ms": 96420, "notified_users": 3,
  "users_caught_up": "some", "forward_id": "f-1", "share_link_id": "s-1", "stream_key": "sk-1",
  "socket_disconnects_while_streaming": 1, "type": null, "channel_sequence": 57,
  "last_heard_at": "2024-03-05T10:16:00.000Z", "folder_id": null, "tagged_user_ids": ["u-8"]
})";

// A newer message read: one content rendition with a compact waveform and time codes.
inline const char* const kMessageV6 = R"({
  "id": "m-2001", "type": "channel", "kind": "audio", "name": "Design sync",
  "created_at": "2024-03-05T10:15:30.123456Z", "updated_at": "2024-03-05T10:20:00.000Z",
  "conversation_id": "c-1", "workspace_id": "w-1", "creator_id": "u-7",
  "status": "active", "audio_delivery": "recording", "thread_id": "m-2000",
  "idempotency_key": "idem-1",
  "attachments": [{"id": "a-2", "idempotency_key": "idem-a", "creator_id": "u-7",
                   "created_at": "2024-03-05T10:15:00.000Z", "type": "file",
                   "url": "https://files.example.test/plan.pdf", "filename": "plan.pdf",
                   "mime_type": "application/pdf", "length_in_bytes": 20480.6,
                   "status": "Uploading", "percent_complete": 42.5,
                   "latitude": 48.8566, "longitude": 2.3522}],
  "available_languages": ["en", "de"], "original_language": "en",
  "share_link_id": "s-2", "link": "https://app.example.test/m/m-2001", "folder_id": "fo-2",
  "utm_data": {"utm_source": "ads", "utm_medium": null},
  "conversation_sequence": 58, "source_message_id": "m-1999",
  "content": {"id": "ct-1", "ai_summary": "Plan agreed", "transcript": "We agreed the plan",
              "time_codes": [{"t": "We agreed", "s": 0, "e": 620.25},
                             {"t": "the plan", "s": 620.25, "e": 1400}],
              "is_original_language": true, "language": "en",
              "url": "https://media.example.test/x.ogg", "duration_ms": 1400.9,
              "waveform_percentage": "05afkpuz"},
  "users_caught_up": "all",
  "reaction_summary": {"reaction_counts": {"heart": 1},
                       "top_user_reactions": [{"user_id": "u-8", "reaction_id": "heart"}]},
  "users_not_allowed_to_receive_notifications": [{"user_id": "u-3", "email": "u3@example.test"}],
  "tagged_user_ids": ["u-8", "u-9"], "heard_ms": 700.8, "label_ids": ["l-2"],
  "notify": false, "notes": "see doc", "last_heard_update": "2024-03-05T10:21:00.000Z"
})";

// The second client's answer to starting a take (still streaming).
inline const char* const kSecondClientMessageV2 = R"({
  "message_id": "m-7f3a", "creator_id": "u-11", "created_at": "2024-05-01T10:00:00.000Z",
  "deleted_at": null, "last_updated_at": "2024-05-01T10:00:02.250Z",
  "workspace_ids": ["w-1", "w-2"], "channel_ids": ["c-1", "c-2"], "parent_message_id": null,
  "heard_ms": 1234.9,
  "utm_data": {"utm_source": "desktop", "utm_campaign": "spring"},
  "attachments": [{"_id": "a-1", "creator_id": "u-11", "created_at": "2024-05-01T10:00:01.000Z",
                   "type": "link", "link": "https://example.com/doc", "length_in_bytes": 99.9,
                   "location": {"latitude": 1.5, "longitude": 2.5}},
                  {"_id": "a-2", "creator_id": "u-11", "created_at": "2024-05-01T10:00:01.000Z",
                   "type": "hologram", "link": "https://example.com/holo"},
                  {"_id": "a-3", "creator_id": "u-11", "created_at": "2024-05-01T10:00:01.000Z",
                   "type": "ask-id", "link": "65a1b2c3d4e5f60718293a4b"}],
  "notes": "", "notify": true, "last_heard_update": "2024-05-01T10:00:00.000Z",
  "reaction_summary": {"reaction_counts": {"thumbs_up": 2.0},
                       "top_user_reactions": [{"user_id": "u-2", "reaction_id": "thumbs_up"},
                                              {"user_id": "u-3", "reaction_id": "thumbs_up"}]},
  "name": "Weekly update", "is_text_message": false, "status": "inprogress",
  "label_ids": ["l-1"],
  "audio_models": [{"_id": "au-1", "url": "https://cdn.example.com/m-7f3a.m3u8",
                    "extension": "m3u8", "streaming": true, "language": "en",
                    "duration_ms": 3200.0, "waveform_percentages": [0.1, 0.55, 1.0],
                    "is_original_audio": true}],
  "text_models": [{"type": "transcript", "audio_id": "au-1", "language_id": "en",
                   "value": "hello team", "timecodes": [{"t": "hello", "s": 0.0, "e": 400.7}]}],
  "source_message_id": null, "cache_key": "ck-91", "audio_delivery": "streaming",
  "users_not_allowed_to_receive_notifications": [{"user_id": "u-9", "phone": "+15550100"}],
  "users_not_allowed_to_receive_notifications_v2": [],
  "duration_ms": 3200.0, "total_heard_ms": 0.0, "notified_users": 3.0,
  "users_caught_up": "none", "forward_id": null, "share_link_id": null,
  "stream_key": "sk-secret", "socket_disconnects_while_streaming": 0.0, "type": "channel",
  "channel_sequence": 42.0, "last_heard_at": "2024-05-01T10:00:00.000Z", "folder_id": null
})";

inline Json answer(const char* text)
{
    return Json::parse(text);
}

// A copy of `base` with the members of `patch` replaced (null removes a member).
inline Json patched(const char* base, const Json& patch)
{
    Json json = answer(base);
    for (const auto& [key, value] : patch.items()) {
        if (value.is_null()) {
            json.erase(key);
        } else {
            json[key] = value;
        }
    }
    return json;
}

// The answer read by its client; a read failure fails the test (and `value()` throws).
template <class T> T firstClient(const Json& json)
{
    auto read = wire::fromJson<T>(json);
    if (!read) {
        ADD_FAILURE() << read.error().toString().toStdString();
    }
    return read.value();
}

inline second_api_client::MessageV2 secondClient(const Json& json)
{
    auto read = second_api_client::MessageV2::fromJson(json);
    if (!read) {
        ADD_FAILURE() << read.error().toString().toStdString();
    }
    return read.value();
}

} // namespace ondrel::testing
