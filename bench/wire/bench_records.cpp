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
