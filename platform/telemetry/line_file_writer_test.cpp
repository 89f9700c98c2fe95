#include "platform/telemetry/line_file_writer.h"
#include "platform/testkit/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace ondrel::telemetry {
namespace {

QList<QByteArray> readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

TEST(LineFileWriterTest, KeepsOrderOneLinePerCallAndOwnerOnlyAccess)
{
    testkit::TempFolder folder;
    const QString path = folder.file(QStringLiteral("nested/events.jsonl"));
    {
        LineFileWriter writer(path);
        for (int i = 0; i < 500; ++i) {
            writer.append(QByteArray::number(i));
        }
        writer.append("two\nlines");
        writer.flush();
        const QList<QByteArray> lines = readLines(path);
        ASSERT_EQ(lines.size(), 501);
        for (int i = 0; i < 500; ++i) {
            ASSERT_EQ(lines.at(i), QByteArray::number(i));
        }
        EXPECT_EQ(lines.last(), "two lines");
    }
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions & QFileDevice::ReadOther);
    EXPECT_FALSE(permissions & QFileDevice::ReadGroup);
}

TEST(LineFileWriterTest, RotatesInsteadOfGrowingWithoutBound)
{
    testkit::TempFolder folder;
    const QString path = folder.file(QStringLiteral("log.txt"));
    LineFileWriter writer(path, 100);
    const QByteArray line(29, 'x'); // 30 bytes with the line feed
    for (int i = 0; i < 10; ++i) {
        writer.append(line);
    }
    writer.flush();
    EXPECT_LE(QFileInfo(path).size(), 100);
    EXPECT_LE(QFileInfo(path + QStringLiteral(".1")).size(), 100);
    EXPECT_EQ(readLines(path).size() + readLines(path + QStringLiteral(".1")).size(), 4);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".2")));
}

TEST(LineFileWriterTest, DestructionWritesWhatIsQueued)
{
    testkit::TempFolder folder;
    const QString path = folder.file(QStringLiteral("late.txt"));
    {
        LineFileWriter writer(path);
        writer.append("last words");
    }
    EXPECT_EQ(readLines(path), (QList<QByteArray>{"last words"}));
}

} // namespace
} // namespace ondrel::telemetry
