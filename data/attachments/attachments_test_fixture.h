#pragma once

#include "data/attachments/attachment_record_mapper.h"
#include "data/attachments/attachments_database.h"
#include "platform/async/clock.h"
#include "platform/sqlite/sqlite_test_fixture.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>

namespace ondrel::testing {

// A real attachments database file in a fresh folder, on a virtual clock.
class AttachmentsDbTest : public ::testing::Test
{
protected:
    QString dbPath() const { return folder.file(QStringLiteral("ondrel_attachments_db.sqlite")); }

    std::shared_ptr<sqlite::Database> openDb()
    {
        auto db = openAttachmentsDatabase(folder.path(), clock);
        databases.push_back(db);
        return db;
    }

    // Writes `attachment` as the store writes it (the whole row).
    static void write(const std::shared_ptr<sqlite::Database>& db, const AttachmentData& attachment)
    {
        auto statement = sqlite::insertStatement(attachmentRecordsTable(),
                                                 AttachmentRecordMapper::toCompanion(attachment),
                                                 sqlite::InsertMode::Upsert);
        ASSERT_TRUE(statement.has_value());
        auto done = sqlite::testing::run(db->execute(
            statement->sql, statement->values, sqlite::writesTo(attachmentRecordsTableName())));
        ASSERT_TRUE(done.has_value()) << done.error().toString().toStdString();
    }

    static std::optional<AttachmentRecord> record(const std::shared_ptr<sqlite::Database>& db,
                                                  const QString& id)
    {
        auto row = sqlite::testing::run(
            db->selectOne(QStringLiteral("SELECT * FROM attachment_records WHERE id = ?"), {id}));
        if (!row || !*row) {
            return std::nullopt;
        }
        auto mapped = AttachmentRecord::fromRow(**row);
        return mapped ? std::optional(*mapped) : std::nullopt;
    }

    static QStringList ids(const std::shared_ptr<sqlite::Database>& db)
    {
        auto rows = sqlite::testing::run(
            db->select(QStringLiteral("SELECT id FROM attachment_records ORDER BY id")));
        QStringList found;
        for (const auto& row : rows.value_or(sqlite::Rows{})) {
            found.append(row.text(u"id").value_or(QString()));
        }
        return found;
    }

    void TearDown() override
    {
        for (auto& db : databases) {
            sqlite::testing::run(db->close());
        }
        LocalAttachmentsMapper::setInternalFolderPath(std::nullopt);
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    std::vector<std::shared_ptr<sqlite::Database>> databases;
};

// A file attachment with a message, as an upload of this client makes it.
inline AttachmentData fileAttachment(const QString& id,
                                     const QString& messageId = QStringLiteral("m1"))
{
    return AttachmentData{.attachmentId = id,
                          .messageId = messageId,
                          .conversationId = QStringLiteral("c1"),
                          .type = AttachmentType::file,
                          .createdAt = 1000,
                          .fileInfo = AttachmentFileInfo{.filePath = QStringLiteral("/tmp/") + id,
                                                         .mimeType = QStringLiteral("image/png"),
                                                         .width = 640.0,
                                                         .height = 480.0},
                          .uploadState = AttachmentUploadStateV2::queued};
}

} // namespace ondrel::testing
