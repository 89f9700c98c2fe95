#include "bench/wire/bench_records.h"

#include <QString>

namespace ondrel::bench {

ONDREL_WIRE_ENUM_DEFINE(BenchStatus)
ONDREL_WIRE_ENUM_DEFINE(BenchKind)
ONDREL_WIRE_RECORD_DEFINE(BenchUserReaction)
ONDREL_WIRE_RECORD_DEFINE(BenchReactionSummary)
ONDREL_WIRE_RECORD_DEFINE(BenchUtm)
ONDREL_WIRE_RECORD_DEFINE(BenchMessage)

QByteArray benchPageJson(int count)
{
    QString page = QStringLiteral("[");
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        if (i > 0) {
            page += QLatin1Char(',');
        }
        page +=
            QStringLiteral(
                R"({"message_id":"m-%1-6f1c2b","channel_id":"c-42","creator_id":"u-%1",)"
                R"("channel_sequence":%1,"status":"active","kind":"audio",)"
                R"("created_at":"2024-03-05T14:07:09.250Z","last_updated_at":"2024-03-05T14:08:09.250003Z",)"
                R"("deleted_at":null,"duration_ms":1%1.5,"heard_ms":1200,"name":"Standup %1",)"
                R"("transcript":"So the plan for today is to finish the release notes and review message %1.",)"
                R"("summary":"Release notes","topic":"release","language":"en-US",)"
                R"("audio_url":"https://media.example.test/a/%1.ogg","hls_url":"https://media.example.test/h/%1.m3u8",)"
                R"("image_url":null,"cache_key":"ck-%1","stream_key":"sk-%1","parent_message_id":"m-1",)"
                R"("source_message_id":null,"type":"voice","is_heard":true,"is_preserved":false,"is_edited":false,)"
                R"("socket_disconnects_while_streaming":0,"reply_count":3,"waveform_peak":0.93,)"
                R"("workspace_ids":["w-1","w-2"],"tagged_user_ids":["u-7"],"label_ids":["l-1"],)"
                R"("waveform":[0.1,0.5,0.9,0.4,0.2,0.7,0.3,0.8],)"
                R"("reaction_summary":{"reaction_counts":{"👍":3,"🎉":1},"top_user_reactions":[)"
                R"({"user_id":"u-2","emoji":"👍","created_at":"2024-03-05T14:09:00Z"}]},)"
                R"("utm_data":{"source":"app","medium":"desktop"},"metadata":{"client":"desktop","v":[1,2]},)"
                R"("translations":{"fr":"Le plan","de":"Der Plan"},"unlisted_member":{"ignored":true},)"
                R"("reactions":[{"user_id":"u-3","emoji":"🎉"}]})")
                .arg(n);
    }
    page += QLatin1Char(']');
    return page.toUtf8();
}

} // namespace ondrel::bench

namespace ondrel::bench {

QByteArray v6PageJson(int count)
{
    QByteArray page = "{\"data\":[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i > 0) {
            page += ',';
        }
        QByteArray message =
            R"({"id":"msg-0196a7c2-%N","type":"channel","kind":"audio","name":"Weekly sync %N",)"
            R"("created_at":"2025-03-05T14:07:09.250Z","updated_at":"2025-03-05T14:08:11.402113Z",)"
            R"("conversation_id":"cnv-7d1e4a90-22b3",)"
            R"("workspace_id":"wsp-3a9b7c55-1e02",)"
            R"("creator_id":"usr-51f0c3d2-8a7e","status":"active",)"
            R"("audio_delivery":"recording","thread_id":"msg-0196a7c2-%N",)"
            R"("idempotency_key":"idk-2f6d9a1c-%N","attachments":[{"presigned_url":)"
            R"("https://files.example.test/a/att-%N/slides.pdf?sig=9f3c2b",)"
            R"("presigned_url_expiration_date":"2025-03-05T15:07:09Z","id":"att-%N",)"
            R"("creator_id":"usr-51f0c3d2-8a7e","created_at":"2025-03-05T14:07:10Z",)"
            R"("type":"file","url":"https://files.example.test/a/att-%N/slides.pdf","filename":"slides.pdf",)"
            R"("mime_type":"application/pdf","length_in_bytes":482113,"status":"Uploaded","percent_complete":100}],)"
            R"("available_languages":["en","fr","de"],"original_language":"en",)"
            R"("ai_response_ids":[{"id":"air-%N","prompt_id":"prm-summary"}],)"
            R"("link":"https://app.example.test/m/msg-0196a7c2-%N","utm_data":{"utm_source":"desktop",)"
            R"("utm_medium":"app","utm_campaign":null,"utm_content":null,"utm_term":null},)"
            R"("conversation_sequence":%N,"content":{"presigned_url":)"
            R"("https://media.example.test/v/msg-%N.ogg?sig=1a2b3c",)"
            R"("id":"cnt-%N",)"
            R"("ai_summary":"The team agreed to ship on Thursday.",)"
            R"("transcript":"Good morning everyone. Quick update on the release: the notes are written, )"
            R"(the review of message %N is the only thing left.","time_codes":[{"t":"Good","s":0,"e":310},)"
            R"({"t":"morning","s":310,"e":720},{"t":"everyone.","s":720,"e":1290}],)"
            R"("is_original_language":true,"language":"en","url":"https://media.example.test/v/msg-%N.ogg",)"
            R"("streaming_url":"https://media.example.test/h/msg-%N.m3u8","duration_ms":18250,)"
            R"("waveform_percentage":"0.12,0.48,0.91,0.35"},"users_caught_up":"some",)"
            R"("reaction_summary":{"reaction_counts":{"👍":3,"🎉":1},"top_user_reactions":[)"
            R"({"user_id":"usr-2","reaction_id":"rct-%N-1"}],)"
            R"("top_user_emojis":[{"reaction":"👍","count":3,"user_ids":["usr-2","usr-4"]}]},)"
            R"("users_not_allowed_to_receive_notifications":[{"user_id":"usr-9","phone":null,"email":null}],)"
            R"("tagged_user_ids":["usr-2","usr-3"],"heard_ms":9120,"label_ids":["lbl-inbox"],)"
            R"("notify":true,"notes":"","last_heard_update":"2025-03-05T14:09:00Z"})";
        message.replace("%N", n);
        page += message;
    }
    page += R"(],"has_more":true,"next_cursor":"eyJvZmZzZXQiOjEwMDB9"})";
    return page;
}

QByteArray manyKeysJson(int keys)
{
    QByteArray text = "{\"reaction_counts\":{";
    for (int i = 0; i < keys; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += "\"r-" + QByteArray::number(i) + "\":" + QByteArray::number(i % 97);
    }
    text += R"(},"top_user_reactions":[]})";
    return text;
}

} // namespace ondrel::bench
