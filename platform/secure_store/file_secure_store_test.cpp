#include "platform/secure_store/file_secure_store.h"
#include "platform/testkit/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace ondrel::secure {
namespace {

using testkit::runTask;

// The stored secret, or "<absent>", or the failure's text.
std::string secretOf(FileSecureStore& store, const QString& name)
{
    auto read = runTask(store.read(name));
    if (!read) {
        return read.error().toString().toStdString();
    }
    return read->value_or(QStringLiteral("<absent>")).toStdString();
}

constexpr auto kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Qt reports the owner bits twice (as owner and as user); compare the owner/group/other bits only.
QFileDevice::Permissions modeOf(const QString& path)
{
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

class FileSecureStoreTest : public ::testing::Test
{
protected:
    testkit::TempFolder data;
    QString folder = FileSecureStore::defaultFolder(data.path());
};

TEST_F(FileSecureStoreTest, SecretsSurviveAnotherInstanceAndStayOwnerOnly)
{
    {
        FileSecureStore store(folder);
        EXPECT_EQ(secretOf(store, "user_token"), "<absent>");
        EXPECT_FALSE(runTask(store.write("user_token", "s3cr3t")));
        EXPECT_FALSE(runTask(store.write("magic_key", "m")));
        EXPECT_FALSE(runTask(store.remove("magic_key")));
        EXPECT_FALSE(runTask(store.remove("never_there")));
    }
    FileSecureStore store(folder);
    EXPECT_EQ(secretOf(store, "user_token"), "s3cr3t");
    EXPECT_EQ(secretOf(store, "magic_key"), "<absent>");
#ifdef Q_OS_UNIX
    EXPECT_EQ(modeOf(folder), kOwnerFolder);
    EXPECT_EQ(modeOf(store.filePath()), kOwnerFile);
#endif
    // No backup or temporary copy of a secret is left beside the file.
    QStringList files;
    for (QDirIterator it(data.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        files.push_back(QFileInfo(it.next()).fileName());
    }
    EXPECT_EQ(files, QStringList{"credentials.json"});
}

#ifdef Q_OS_UNIX
TEST_F(FileSecureStoreTest, NarrowsPermissionsLeftWide)
{
    {
        FileSecureStore store(folder);
        ASSERT_FALSE(runTask(store.write("user_token", "t")));
    }
    const QString file = FileSecureStore(folder).filePath();
    ASSERT_TRUE(QFile::setPermissions(folder, kOwnerFolder | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
    ASSERT_TRUE(
        QFile::setPermissions(file, kOwnerFile | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    FileSecureStore store(folder);
    EXPECT_EQ(secretOf(store, "user_token"), "t");
    EXPECT_EQ(modeOf(folder), kOwnerFolder);
    EXPECT_EQ(modeOf(file), kOwnerFile);
}
#endif

TEST_F(FileSecureStoreTest, DamagedFileFailsReadsAndIsReplacedByTheNextWrite)
{
    {
        FileSecureStore store(folder);
        ASSERT_FALSE(runTask(store.write("user_token", "t")));
    }
    const QString file = FileSecureStore(folder).filePath();
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("{\"user_token\": ");
    }
    FileSecureStore store(folder);
    auto read = runTask(store.read("user_token"));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, StoreError::Kind::Corrupt);
    EXPECT_FALSE(read.error().toString().contains("user_token"));

    EXPECT_FALSE(runTask(store.write("user_token", "new")));
    FileSecureStore again(folder);
    EXPECT_EQ(secretOf(again, "user_token"), "new");
}

} // namespace
} // namespace ondrel::secure
