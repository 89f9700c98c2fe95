#include "data/attachments/attachments_test_fixture.h"
#include "platform/sqlite/sqlite_test_fixture.h"

using namespace ondrel;
using namespace ondrel::testing;
using ondrel::sqlite::testing::RawConnection;
using ondrel::sqlite::testing::RecordedDiagnostics;
using ondrel::sqlite::testing::run;

namespace {

// The table as the first version of the store wrote it: no media size, no unsendable flag, no
// conversation index.
const char* kVersion1Sql = R"(
CREATE TABLE attachment_records (id TEXT NOT NULL PRIMARY KEY, display_name TEXT, server_id TEXT,
  belongs TEXT NOT NULL, message_id TEXT, conversation_id TEXT, type TEXT NOT NULL, link TEXT,
  creator_id TEXT, created_at INTEGER NOT NULL, upload_state TEXT, download_state TEXT,
  server_status TEXT, percent_complete REAL, idempotency_key TEXT, link_info_json TEXT,
  file_info_json TEXT, preview_info_json TEXT, signed_info_json TEXT, failed_info_json TEXT,
  progress_info_json TEXT);
CREATE INDEX attachment_records_message_id ON attachment_records (message_id);
CREATE INDEX attachment_records_server_id ON attachment_records (server_id);
CREATE INDEX attachment_records_idempotency_key ON attachment_records (idempotency_key);
CREATE INDEX attachment_records_upload_state ON attachment_records (upload_state);
CREATE INDEX attachment_records_download_state ON attachment_records (download_state);
CREATE INDEX attachment_records_type ON attachment_records (type);
)";

// Rows every upgrade test starts from.
const char* kRowsSql = R"(
INSERT INTO attachment_records (id, belongs, message_id, type, created_at, file_info_json,
  preview_info_json) VALUES ('sized', 'message', 'm1', 'file', 1,
  '{"filePath":"a.png","width":640}', '{"height":480,"width":320}');
INSERT INTO attachment_records (id, belongs, message_id, conversation_id, type, created_at)
  VALUES ('plain', 'message', 'm2', 'c2', 'file', 2);
INSERT INTO attachment_records (id, belongs, type, created_at, file_info_json)
  VALUES ('broken', 'message', 'file', 3, '{not json');
INSERT INTO attachment_records (id, belongs, type, created_at, upload_state, failed_info_json)
  VALUES ('missing', 'message', 'file', 4, 'compressing',
  '{"uploadFailedReason":"failedOnMoveToInternalFolder","failureStage":"sourceMissing"}');
INSERT INTO attachment_records (id, belongs, type, created_at, upload_state, failed_info_json)
  VALUES ('copying', 'message', 'file', 5, 'compressing',
  '{"uploadFailedReason":"failedOnMoveToInternalFolder","failureStage":"copyToTemp"}');
INSERT INTO attachment_records (id, belongs, type, created_at, upload_state, failed_info_json)
  VALUES ('done', 'message', 'file', 6, 'completed',
  '{"uploadFailedReason":"failedOnMissingFileAtEnqueue"}');
INSERT INTO attachment_records (id, belongs, type, created_at, upload_state, failed_info_json)
  VALUES ('garbled', 'message', 'file', 7, 'uploading', '[1, 2]');
)";

class AttachmentsDatabaseTest : public AttachmentsDbTest
{
protected:
    void makeFile(int version, const char* extraSql = "")
    {
        RawConnection raw(dbPath());
        ASSERT_EQ(raw.exec(kVersion1Sql), 0);
        if (version >= 2) {
            ASSERT_EQ(raw.exec("ALTER TABLE attachment_records ADD COLUMN media_width REAL;"
                               "ALTER TABLE attachment_records ADD COLUMN media_height REAL;"
                               "CREATE INDEX attachment_records_conversation_id ON "
                               "attachment_records (conversation_id);"),
                      0);
        }
        ASSERT_EQ(raw.exec(kRowsSql), 0);
        ASSERT_EQ(raw.exec(extraSql), 0);
        ASSERT_EQ(raw.exec(("PRAGMA user_version = " + std::to_string(version)).c_str()), 0);
    }

    static QStringList columns(const std::shared_ptr<sqlite::Database>& db)
    {
        auto rows = run(db->select(QStringLiteral("PRAGMA table_info(attachment_records)")));
        QStringList names;
        for (const auto& row : rows.value_or(sqlite::Rows{})) {
            names.append(row.text(u"name").value_or(QString()));
        }
        return names;
    }

    static QStringList indexes(const std::shared_ptr<sqlite::Database>& db)
    {
        auto rows = run(db->select(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%' "
            "ORDER BY name")));
        QStringList names;
        for (const auto& row : rows.value_or(sqlite::Rows{})) {
            names.append(row.text(u"name").value_or(QString()));
        }
        return names;
    }

    static qint64 scalar(const std::shared_ptr<sqlite::Database>& db, const QString& sql)
    {
        auto value = run(db->selectOne(sql));
        return value && *value ? (*value)->value(0).toInteger().value_or(-1) : -1;
    }
};

TEST_F(AttachmentsDatabaseTest, aNewFileHasTheTableItsIndexesVersion3AndTheDefaultJournal)
{
    auto db = openDb();
    ASSERT_TRUE(run(db->open()).has_value());
    EXPECT_EQ(columns(db), attachmentRecordsTable().columnNames());
    EXPECT_EQ(columns(db).size(), 24);
    QStringList expected;
    for (const auto& index : attachmentRecordsIndexes()) {
        expected.append(index.name);
    }
    expected.sort();
    EXPECT_EQ(indexes(db), expected);
    EXPECT_EQ(expected.size(), 7);
    EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA user_version")), 3);
    auto journal = run(db->selectOne(QStringLiteral("PRAGMA journal_mode")));
    ASSERT_TRUE(journal && *journal);
    EXPECT_EQ((*journal)->value(0).toText(), QStringLiteral("delete"));
}

TEST_F(AttachmentsDatabaseTest, anInsertNeedsItsRequiredFieldsAndDefaultsTheUnsendableFlag)
{
    auto db = openDb();
    sqlite::Companion row;
    row.set(QStringLiteral("id"), QStringLiteral("a1"))
        .set(QStringLiteral("type"), QStringLiteral("file"))
        .set(QStringLiteral("created_at"), 1);
    auto refused = sqlite::insertStatement(attachmentRecordsTable(), row);
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(refused.error().message.contains(QStringLiteral("belongs")))
        << refused.error().message.toStdString();
    EXPECT_FALSE(refused.error().message.contains(QStringLiteral("uploadUnsendable")));

    row.set(QStringLiteral("belongs"), QStringLiteral("message"));
    auto statement = sqlite::insertStatement(attachmentRecordsTable(), row);
    ASSERT_TRUE(statement.has_value());
    ASSERT_TRUE(run(db->execute(statement->sql, statement->values)).has_value());
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT upload_unsendable FROM attachment_records")), 0);
    // The check keeps the flag a boolean.
    EXPECT_FALSE(
        run(db->execute(QStringLiteral("UPDATE attachment_records SET upload_unsendable = 2")))
            .has_value());
}

TEST_F(AttachmentsDatabaseTest, aVersion1FileGainsBothColumnSetsTheIndexAndBothBackfills)
{
    makeFile(1);
    RecordedDiagnostics diagnostics;
    auto db = openDb();
    ASSERT_TRUE(run(db->open()).has_value());

    const QStringList present = columns(db);
    EXPECT_EQ(present.mid(21),
              (QStringList{QStringLiteral("media_width"), QStringLiteral("media_height"),
                           QStringLiteral("upload_unsendable")}));
    EXPECT_TRUE(indexes(db).contains(QStringLiteral("attachment_records_conversation_id")));
    EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA user_version")), 3);

    auto sized = record(db, QStringLiteral("sized"));
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->mediaWidth, 640.0);  // the file's width
    EXPECT_EQ(sized->mediaHeight, 480.0); // the preview's height: each axis on its own
    auto plain = record(db, QStringLiteral("plain"));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->mediaWidth || plain->mediaHeight);

    EXPECT_TRUE(record(db, QStringLiteral("missing"))->uploadUnsendable);
    EXPECT_FALSE(record(db, QStringLiteral("copying"))->uploadUnsendable);
    EXPECT_FALSE(record(db, QStringLiteral("done"))->uploadUnsendable);
    EXPECT_FALSE(record(db, QStringLiteral("garbled"))->uploadUnsendable);

    const auto report = diagnostics.linesContaining(
        QStringLiteral("Attachment media size backfill complete: visited=7 filled=1 "
                       "withMessageId=2 missingConversationId=1 undecodable=1"));
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0]->tag, QStringLiteral("AttachmentsMediaSizeBackfill"));
    EXPECT_EQ(diagnostics
                  .linesContaining(QStringLiteral("Could not decode media dimensions for "
                                                  "attachment broken during the schema 2 backfill"))
                  .size(),
              1u);
    EXPECT_EQ(diagnostics
                  .linesContaining(QStringLiteral("Could not decode failedInfo for attachment "
                                                  "garbled during the schema 3 backfill"))
                  .size(),
              1u);
    EXPECT_EQ(diagnostics
                  .linesContaining(QStringLiteral(
                      "Schema 3 backfill marked 1 of 3 failed uploads as unsendable"))
                  .size(),
              1u);
}

TEST_F(AttachmentsDatabaseTest, aVersion2FileOnlyGainsTheUnsendableFlag)
{
    makeFile(2);
    RecordedDiagnostics diagnostics;
    auto db = openDb();
    ASSERT_TRUE(run(db->open()).has_value());
    EXPECT_EQ(columns(db).last(), QStringLiteral("upload_unsendable"));
    EXPECT_EQ(columns(db).size(), 24);
    // The media-size back-fill is for version 1 files only.
    EXPECT_FALSE(record(db, QStringLiteral("sized"))->mediaWidth);
    EXPECT_TRUE(
        diagnostics.linesContaining(QStringLiteral("Attachment media size backfill")).empty());
    EXPECT_TRUE(record(db, QStringLiteral("missing"))->uploadUnsendable);
    EXPECT_FALSE(record(db, QStringLiteral("copying"))->uploadUnsendable);
}

TEST_F(AttachmentsDatabaseTest, manyUnsendableRowsAreMarkedInSlices)
{
    makeFile(2);
    {
        RawConnection raw(dbPath());
        std::string sql = "BEGIN;";
        for (int i = 0; i < 1201; ++i) {
            sql += "INSERT INTO attachment_records (id, belongs, type, created_at, upload_state, "
                   "failed_info_json) VALUES ('bulk" +
                   std::to_string(i) +
                   "', 'message', 'file', 1, 'queued', "
                   "'{\"uploadFailedReason\":\"failedOnMissingFileAtEnqueue\"}');";
        }
        sql += "COMMIT;";
        ASSERT_EQ(raw.exec(sql.c_str()), 0);
    }
    auto db = openDb();
    ASSERT_TRUE(run(db->open()).has_value());
    EXPECT_EQ(
        scalar(db, QStringLiteral(
                       "SELECT COUNT(*) FROM attachment_records WHERE upload_unsendable = 1")),
        1202);
}

TEST_F(AttachmentsDatabaseTest, aFileOfANewerBuildIsRefusedAndKept)
{
    makeFile(2, "ALTER TABLE attachment_records ADD COLUMN upload_unsendable INTEGER NOT NULL "
                "DEFAULT 0;");
    {
        RawConnection raw(dbPath());
        ASSERT_EQ(raw.exec("PRAGMA user_version = 4"), 0);
    }
    auto db = openDb();
    auto opened = run(db->open());
    ASSERT_FALSE(opened.has_value());
    EXPECT_TRUE(opened.error().toString().contains(QStringLiteral("newer build")))
        << opened.error().toString().toStdString();
    RawConnection raw(dbPath());
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), 4);
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM attachment_records"), 7);
}

TEST_F(AttachmentsDatabaseTest, aRecordReadsItsColumnsBehindAPrefixAndPrintsEveryField)
{
    auto db = openDb();
    write(db, fileAttachment(QStringLiteral("a1")));
    auto rows = run(db->select(
        QStringLiteral("SELECT r.id AS \"r.id\", r.belongs AS \"r.belongs\", r.type AS \"r.type\", "
                       "r.created_at AS \"r.created_at\", r.media_width AS \"r.media_width\" "
                       "FROM attachment_records r")));
    ASSERT_TRUE(rows && rows->size() == 1);
    auto read = AttachmentRecord::fromRow(rows->front(), QStringLiteral("r"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->id, QStringLiteral("a1"));
    EXPECT_EQ(read->mediaWidth, 640.0);
    EXPECT_FALSE(AttachmentRecord::fromRow(rows->front()).has_value()); // no unprefixed "id"

    const QString text = record(db, QStringLiteral("a1"))->toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("AttachmentRecord(id: a1, displayName: null, ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("progressInfoJson: null)")));
}

} // namespace
