#pragma once

#include "api_client/wire/wire.h"

// A record of the size and mix of the service's version-2 message (39 fields: texts, numbers,
// date-times, enumerations, lists, a map and nested records), for the benchmark and the fuzz
// target. Kept here so they do not depend on the message models' own schedule.
namespace ondrel::bench {

#define ONDREL_WIRE_VALUES_BenchStatus(V)                                                          \
    V(active, "active")                                                                            \
    V(deleted, "deleted") V(accountDeleted, "account-deleted") V(processing, "processing")
ONDREL_WIRE_ENUM(BenchStatus)

#define ONDREL_WIRE_VALUES_BenchKind(V)                                                            \
    V(audio, "audio") V(text, "text") V(actionItem, "action-item")
ONDREL_WIRE_ENUM(BenchKind)

#define ONDREL_WIRE_FIELDS_BenchUserReaction(F)                                                    \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, emoji, "emoji", required)                                                           \
    F(DateTime, createdAt, "created_at", optional)
ONDREL_WIRE_RECORD(BenchUserReaction)

#define ONDREL_WIRE_FIELDS_BenchReactionSummary(F)                                                 \
    F(wire::Map<wire::Number>, reactionCounts, "reaction_counts", always)                          \
    F(wire::List<BenchUserReaction>, topUserReactions, "top_user_reactions", always)
ONDREL_WIRE_RECORD(BenchReactionSummary)

#define ONDREL_WIRE_FIELDS_BenchUtm(F)                                                             \
    F(QString, source, "source", optional)                                                         \
    F(QString, medium, "medium", optional)                                                         \
    F(QString, campaign, "campaign", optional)
ONDREL_WIRE_RECORD(BenchUtm)

#define ONDREL_WIRE_FIELDS_BenchMessage(F)                                                         \
    F(QString, id, "message_id", required)                                                         \
    F(QString, channelId, "channel_id", required)                                                  \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(wire::Number, channelSequence, "channel_sequence", required)                                 \
    F(BenchStatus, status, "status", required)                                                     \
    F(BenchKind, kind, "kind", required)                                                           \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(DateTime, deletedAt, "deleted_at", optionalNullable)                                         \
    F(wire::Number, durationMs, "duration_ms", required)                                           \
    F(wire::Number, heardMs, "heard_ms", optional)                                                 \
    F(QString, nameValue, "name", optionalNullable)                                                \
    F(QString, transcript, "transcript", optional)                                                 \
    F(QString, summary, "summary", optional)                                                       \
    F(QString, topic, "topic", optional)                                                           \
    F(QString, language, "language", optional)                                                     \
    F(QString, audioUrl, "audio_url", optional)                                                    \
    F(QString, hlsUrl, "hls_url", optional)                                                        \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, cacheKey, "cache_key", required)                                                    \
    F(QString, streamKey, "stream_key", optional)                                                  \
    F(QString, parentMessageId, "parent_message_id", optional)                                     \
    F(QString, sourceMessageId, "source_message_id", requiredNullable)                             \
    F(QString, type, "type", requiredNullable)                                                     \
    F(bool, isHeard, "is_heard", optional)                                                         \
    F(bool, isPreserved, "is_preserved", optional)                                                 \
    F(bool, isEdited, "is_edited", optional)                                                       \
    F(wire::Number, socketDisconnects, "socket_disconnects_while_streaming", required, 0)          \
    F(wire::Number, replyCount, "reply_count", optional)                                           \
    F(double, waveformPeak, "waveform_peak", optional)                                             \
    F(wire::List<QString>, workspaceIds, "workspace_ids", always)                                  \
    F(wire::List<QString>, taggedUserIds, "tagged_user_ids", always)                               \
    F(wire::List<QString>, labelIds, "label_ids", optional)                                        \
    F(wire::List<wire::Number>, waveform, "waveform", optional)                                    \
    F(BenchReactionSummary, reactionSummary, "reaction_summary", required)                         \
    F(BenchUtm, utmData, "utm_data", optional)                                                     \
    F(wire::JsonValue, metadata, "metadata", optional)                                             \
    F(wire::Map<QString>, translations, "translations", optional)                                  \
    F(wire::List<BenchUserReaction>, reactions, "reactions", optional)
ONDREL_WIRE_RECORD(BenchMessage)

// One page of messages as JSON text, each message different, every kind of field present.
QByteArray benchPageJson(int count);

// A page of version-6 messages as the service sends it: {"data": [...], "has_more": ...,
// "next_cursor": ...}, the list first, each message about 2.1 KB with every field the service
// fills for a voice message with an attachment, reactions and a transcript.
QByteArray v6PageJson(int count);

// A reaction summary whose "reaction_counts" object has `keys` members: the shape of an answer
// with one very large object.
QByteArray manyKeysJson(int keys);

} // namespace ondrel::bench
