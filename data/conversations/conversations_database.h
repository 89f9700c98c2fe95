#pragma once

#include "platform/async/clock.h"
#include "platform/sqlite/database.h"

#include <memory>

namespace ondrel {

// The file of the client's copy of conversations, "ondrel_conversations_db", version 1: one row
// per conversation, its collaborators and the sources of a derived conversation in tables of
// their own (so they can be indexed and replaced without rewriting the conversation row), and the
// refresh cursor. Every row can be fetched again, so any version change empties the file (the
// store policy's rebuild, under its one-retry recovery), and foreign keys are on so that deleting
// a conversation deletes its collaborator and source rows.
namespace conversations_db {

inline constexpr int kSchemaVersion = 1;

QString conversationsTable(); // "conversations"
QString collaboratorsTable(); // "conversation_collaborators"
QString sourcesTable();       // "conversation_sources"
QString syncCursorsTable();   // "conversation_sync_cursors"

const sqlite::TableDecl& conversations();
const sqlite::TableDecl& conversationCollaborators();
const sqlite::TableDecl& conversationSources();
// The four tables, then the nine indexes.
sqlite::Schema schema();
// A delete of conversations rows is also a delete of collaborator and source rows (the cascade).
std::vector<sqlite::UpdateRule> updateRules();
std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock);

} // namespace conversations_db

} // namespace ondrel
