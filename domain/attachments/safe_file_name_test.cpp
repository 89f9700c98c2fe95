#include "domain/attachments/safe_file_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

TEST(SafeFileNameTest, ReducesOutsideNamesToOneHarmlessComponent)
{
    struct Row
    {
        QString name;
        QString safe;
    };
    const QString longStem(200, QLatin1Char('a'));
    const std::vector<Row> rows{
        {QStringLiteral("report-2024_v1.pdf"), QStringLiteral("report-2024_v1.pdf")},
        {QStringLiteral("../../x.pdf"), QStringLiteral("_._.._x.pdf")},
        {QStringLiteral(".."), QStringLiteral("_.")},
        {QStringLiteral("."), QStringLiteral("_")},
        {QStringLiteral(".hidden"), QStringLiteral("_hidden")},
        {QStringLiteral("C:\\Windows\\win.ini"), QStringLiteral("C__Windows_win.ini")},
        {QStringLiteral("a/b\\c:d"), QStringLiteral("a_b_c_d")},
        {QStringLiteral("tab\there\nnew\x01"), QStringLiteral("tab_here_new_")},
        {QStringLiteral("photo é 1.jpg"), QStringLiteral("photo___1.jpg")},
        {QString(), QStringLiteral("_")},
        {QStringLiteral("CON"), QStringLiteral("_CON")},
        {QStringLiteral("nul.txt"), QStringLiteral("_nul.txt")},
        {QStringLiteral("Com1.log"), QStringLiteral("_Com1.log")},
        {QStringLiteral("LPT9"), QStringLiteral("_LPT9")},
        {QStringLiteral("CONSOLE.txt"), QStringLiteral("CONSOLE.txt")},
        {QStringLiteral("COM10"), QStringLiteral("COM10")},
        {longStem + QStringLiteral(".pdf"),
         QString(kSafeFileNameMaxLength - 4, QLatin1Char('a')) + QStringLiteral(".pdf")},
        {longStem, QString(kSafeFileNameMaxLength, QLatin1Char('a'))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const QString safe = safeFileName(row.name);
        EXPECT_EQ(safe, row.safe);
        EXPECT_LE(safe.size(), kSafeFileNameMaxLength);
        EXPECT_FALSE(safe.contains(QLatin1Char('/')) || safe.contains(QLatin1Char('\\')) ||
                     safe.contains(QLatin1Char(':')) || safe.startsWith(QLatin1Char('.')));
    }
}

TEST(SafeFileNameTest, ASafeNameJoinedToItsFolderStaysInside)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("ond_original_files"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& name :
         {QStringLiteral("../../x.pdf"), QStringLiteral(".."), QStringLiteral("a/../../b")}) {
        EXPECT_FALSE(isInsideFolder(folder, folder + QLatin1Char('/') + name))
            << name.toStdString();
        EXPECT_TRUE(isInsideFolder(folder, folder + QLatin1Char('/') + safeFileName(name)))
            << name.toStdString();
    }
}

TEST(SafeFileNameTest, ResolvedPathMustLieStrictlyInsideTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("files"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    QFile(outside).open(QIODevice::WriteOnly);
    // A link inside the folder that points out of it, and one that points nowhere yet.
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/escape")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("later.txt")),
                            folder + QStringLiteral("/dangling")));
    ASSERT_TRUE(QFile::link(dir.path(), folder + QStringLiteral("/up")));

    struct Row
    {
        QString path;
        bool inside;
    };
    const std::vector<Row> rows{
        {folder + QStringLiteral("/a.pdf"), true},
        {folder + QStringLiteral("/sub/a.pdf"), true},
        {folder + QStringLiteral("/sub/../a.pdf"), true},
        {folder + QStringLiteral("/./a.pdf"), true},
        {folder, false},
        {folder + QLatin1Char('/'), false},
        {folder + QStringLiteral("/.."), false},
        {folder + QStringLiteral("/../outside.txt"), false},
        {folder + QStringLiteral("/sub/../../outside.txt"), false},
        {folder + QStringLiteral("-evil/a.pdf"), false},
        {folder + QStringLiteral("/escape"), false},
        {folder + QStringLiteral("/dangling"), false},
        {folder + QStringLiteral("/up/outside.txt"), false},
        {folder + QStringLiteral("/up/files/a.pdf"), true},
        {QString(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        EXPECT_EQ(isInsideFolder(folder, row.path), row.inside);
    }
    EXPECT_FALSE(isInsideFolder(QString(), folder + QStringLiteral("/a.pdf")));
    // The folder reached through a link is the same folder.
    EXPECT_TRUE(isInsideFolder(dir.path() + QStringLiteral("/files/up/files"),
                               folder + QStringLiteral("/a.pdf")));
}

} // namespace
} // namespace ondrel
