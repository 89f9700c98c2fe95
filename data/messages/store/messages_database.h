#pragma once

#include "platform/async/clock.h"
#include "platform/sqlite/database.h"

#include <memory>

namespace ondrel {

// The file of the client's copy of messages, "ondrel_messages_db", version 3: the messages (each
// whole as a JSON document, with the columns the store filters, sorts and counts by), their label
// rows in order, and the message lists' sync cursors. Every row can be fetched again, so any
// version change empties the file (the store policy's rebuild, under its one-retry recovery), and
// foreign keys are on so that deleting a message deletes its label rows.
namespace messages_db {

inline constexpr int kSchemaVersion = 3;

QString messagesTable();    // "messages"
QString labelsTable();      // "message_labels"
QString syncCursorsTable(); // "message_sync_cursors"

const sqlite::TableDecl& messages();
const sqlite::TableDecl& messageLabels();
// The three tables, then the eleven indexes.
sqlite::Schema schema();
// A delete of messages rows is also a delete of message_labels rows (the cascade).
std::vector<sqlite::UpdateRule> updateRules();
std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock);

} // namespace messages_db

} // namespace ondrel
