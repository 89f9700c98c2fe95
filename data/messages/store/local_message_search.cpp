// The text search over stored messages: the structured parts of the search filter narrow the rows
// in SQL, then the term is matched against each candidate's transcript in memory through the
// escaping expressions of SearchRegex, so the user's text is only ever matched as text.
#include "data/core/sqlite_error_cause.h"
#include "data/messages/store/local_message_data_source_impl.h"
#include "data/messages/store/message_query_filters.h"
#include "domain/contacts/search_regex.h"

namespace ondrel {

namespace {

// The rows stage one keeps: live, voice memos or conversation messages, and the filter's parts.
MessageFilter searchCandidates(const SearchFilter& filter, bool voiceMemosOnly)
{
    namespace mf = message_filters;
    MessageFilter where = mf::isLive();
    where = mf::both(std::move(where),
                     voiceMemosOnly ? mf::isVoiceMemo()
                                    : mf::where(QStringLiteral("conversation_id IS NOT NULL")));
    if (!filter.contacts.isEmpty()) {
        where = mf::both(std::move(where),
                         mf::columnIn(QStringLiteral("creator_id"), filter.contactsIds()));
    }
    if (!filter.labels.isEmpty()) {
        where = mf::both(std::move(where), mf::hasAnyLabel(filter.labelsIds()));
    }
    if (filter.messageTypeFilter.size() == 1) {
        const bool text = filter.messageTypeFilter.contains(MessageTypeFilter::text);
        where = mf::both(std::move(where),
                         mf::where(QStringLiteral("is_text_message = ?"), {qint64(text ? 1 : 0)}));
    }
    if (!filter.hasAttachments.isEmpty()) {
        const bool has = filter.hasAttachments.contains(HasAttachmentsFilter::has);
        where = mf::both(std::move(where),
                         mf::where(QStringLiteral("has_attachments = ?"), {qint64(has ? 1 : 0)}));
    }
    if (!filter.conversationsIds.isEmpty() || !filter.workspacesIds.isEmpty()) {
        MessageFilter either = mf::where(QStringLiteral("0"));
        if (!filter.conversationsIds.isEmpty()) {
            MessageFilter in =
                mf::columnIn(QStringLiteral("conversation_id"), filter.conversationsIds);
            either.where += QStringLiteral(" OR ") + in.where;
            either.values.insert(either.values.end(), in.values.begin(), in.values.end());
        }
        if (!filter.workspacesIds.isEmpty()) {
            MessageFilter in = mf::columnIn(QStringLiteral("workspace_id"), filter.workspacesIds);
            either.where += QStringLiteral(" OR ") + in.where;
            either.values.insert(either.values.end(), in.values.begin(), in.values.end());
        }
        where = mf::both(std::move(where), either);
    }
    return mf::ordered(std::move(where), QStringLiteral("last_updated_at DESC"));
}

// The patterns a transcript must all match: one for a phrase in double quotes, one per word
// otherwise. None: every candidate passes.
std::optional<std::vector<QRegularExpression>> termPatterns(const std::optional<QString>& term)
{
    if (!term || term->isEmpty()) {
        return std::nullopt;
    }
    std::vector<QRegularExpression> patterns;
    if (term->startsWith(QLatin1Char('"')) && term->endsWith(QLatin1Char('"'))) {
        QString phrase = *term;
        phrase.remove(QLatin1Char('"'));
        patterns.push_back(SearchRegex::searchExactPhraseRegExp(phrase.trimmed()));
        return patterns;
    }
    for (const QString& word : term->split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        patterns.push_back(SearchRegex::searchMultiWordKeyRegExp(word));
    }
    return patterns;
}

bool transcriptMatches(const std::optional<QString>& transcript, const QString& term,
                       const std::vector<QRegularExpression>& patterns)
{
    const QString text = transcript.value_or(QString());
    const bool phrase = term.startsWith(QLatin1Char('"')) && term.endsWith(QLatin1Char('"'));
    if (!phrase && text.trimmed().isEmpty()) {
        return false;
    }
    return std::all_of(patterns.begin(), patterns.end(),
                       [&text](const QRegularExpression& p) { return p.match(text).hasMatch(); });
}

} // namespace

QCoro::Task<Result<QList<Message>>> LocalMessageDataSourceImpl::searchMessages(SearchFilter filter,
                                                                               bool voiceMemosOnly)
{
    auto self = shared_from_this();
    MessageFilter candidates = searchCandidates(filter, voiceMemosOnly);
    const auto patterns = termPatterns(filter.searchTerm);
    if (!patterns) {
        co_return co_await readMessages(std::move(candidates), false);
    }
    // Only the transcripts are read to match; only the matches are read whole.
    const sqlite::BoundStatement transcripts = message_filters::select(
        QStringLiteral("id, CASE WHEN json_valid(payload_json) THEN "
                       "json_extract(payload_json, '$.transcript') END AS transcript"),
        candidates);
    auto rows = co_await m_database->select(transcripts.sql, transcripts.values);
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    QStringList matched;
    for (const sqlite::Row& row : *rows) {
        const std::optional<QString> transcript = row.value(1).toText();
        if (transcriptMatches(transcript, *filter.searchTerm, *patterns)) {
            matched.append(row.value(0).toText().value_or(QString()));
        }
    }
    // The rows read again must still be candidates (a write may land between the two reads).
    candidates.orderBy.clear();
    co_return co_await readByIdsCore(std::move(matched), false, std::move(candidates));
}

} // namespace ondrel
