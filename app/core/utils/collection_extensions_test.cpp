#include "app/core/utils/collection_extensions.h"
#include "app/core/utils/transcript_time_code_search.h"
#include "app/core/utils/workspace_header_snapshot.h"

#include <QMap>
#include <gtest/gtest.h>
#include <memory>

namespace ondrel {
namespace {

TEST(CollectionExtensionsTest, MapsListsAndSplits)
{
    QMap<QString, int> map{{QStringLiteral("a"), 1}};
    addIf(map, false, QStringLiteral("b"), 2);
    addIf(map, true, QStringLiteral("a"), 3);
    EXPECT_EQ(map, (QMap<QString, int>{{QStringLiteral("a"), 3}}));

    const QList<int> numbers{1, 2, 3, 4, 5};
    const ListMatch<int> split = splitMatch(numbers, [](int n) { return n % 2 == 0; });
    EXPECT_EQ(split.matched, (QList<int>{2, 4}));
    EXPECT_EQ(split.unmatched, (QList<int>{1, 3, 5}));
    EXPECT_EQ(split.length(), 5);

    const QList<std::optional<int>> withGaps{1, std::nullopt, 4, std::nullopt, 7};
    int asked = 0;
    EXPECT_TRUE(containsWhere(withGaps, [&](int n) {
        ++asked;
        return n == 4;
    }));
    EXPECT_EQ(asked, 2); // stops at the first hit, never sees an absent value
    EXPECT_FALSE(containsWhere(withGaps, [](int n) { return n > 10; }));
    EXPECT_EQ(splitByCriteria(withGaps, [](int n) { return n > 3; }),
              (QList<QList<int>>{{4, 7}, {1}}));

    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    struct Row
    {
        QStringList items, wanted;
        bool containsAll, equalIgnoringOrder;
    };
    const Row rows[] = {
        {{a, b}, {a, a, a}, false, false}, {{a, b, c}, {c, a}, true, false},
        {{a, a, b}, {b, a}, true, true},   {{}, {}, true, true},
        {{a}, {b}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.items.join(u',').toStdString() + " / " +
                     row.wanted.join(u',').toStdString());
        EXPECT_EQ(containsAll(row.items, row.wanted), row.containsAll);
        EXPECT_EQ(ListUtils::areListsEqualIgnoreOrder(row.items, row.wanted),
                  row.equalIgnoringOrder);
    }
}

TEST(CollectionExtensionsTest, SeparatorsGoOnlyBetweenNeighbours)
{
    const auto dash = [] { return QStringLiteral("-"); };
    EXPECT_EQ(intersperse(QStringList{}, dash), QStringList{});
    EXPECT_EQ(intersperse(QStringList{QStringLiteral("x")}, dash),
              QStringList{QStringLiteral("x")});
    EXPECT_EQ(intersperse(
                  QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, dash),
              (QStringList{QStringLiteral("x"), QStringLiteral("-"), QStringLiteral("y"),
                           QStringLiteral("-"), QStringLiteral("z")}));

    QWidget parent;
    const QList<QWidget*> views{new QWidget(&parent), new QWidget(&parent), new QWidget(&parent)};
    const QList<QWidget*> spaced = spacedOut(views);
    ASSERT_EQ(spaced.size(), 5);
    for (qsizetype i = 0; i < spaced.size(); ++i) {
        if (i % 2 == 0) {
            EXPECT_EQ(spaced.at(i), views.at(i / 2));
        } else {
            EXPECT_EQ(spaced.at(i)->minimumWidth(), kSpacedOutGap);
            EXPECT_EQ(spaced.at(i)->maximumWidth(), kSpacedOutGap);
            spaced.at(i)->setParent(&parent);
        }
    }
}

QList<TranscriptionTimeCodes> codesOf(std::initializer_list<std::pair<qint64, qint64>> spans)
{
    QList<TranscriptionTimeCodes> codes;
    for (const auto& [start, end] : spans) {
        codes.append(TranscriptionTimeCodes{.startMs = start, .endMs = end});
    }
    return codes;
}

TEST(TranscriptTimeCodeSearchTest, NearestCodeAndHighlightRun)
{
    // Uneven codes with a gap between 1500 and 3000.
    const QList<TranscriptionTimeCodes> codes =
        codesOf({{100, 400}, {400, 900}, {900, 1500}, {3000, 3200}, {3200, 6000}});
    const std::pair<qint64, qsizetype> positions[] = {
        {0, 0},                          // before the first
        {100, 0},                        // at a start
        {650, 1},                        // inside
        {1200, 2}, {2000, 3},            // in the gap: the later code
        {3100, 3}, {5999, 4}, {9000, 4}, // after the last end
    };
    for (const auto& [position, index] : positions) {
        SCOPED_TRACE(position);
        EXPECT_EQ(findNearestTimeCodeIndex(codes, position), index);
    }
    // Codes that all end at 0 start the search in the middle.
    EXPECT_EQ(findNearestTimeCodeIndex(codesOf({{0, 0}, {0, 0}, {0, 0}}), 5), 2);

    QList<TranscriptionTimeCodes> even;
    for (qint64 i = 0; i < 10; ++i) {
        even.append(TranscriptionTimeCodes{.startMs = i * 200, .endMs = (i + 1) * 200});
    }
    EXPECT_EQ(findHighlightEndIndex(even, 0), 4); // 1000 ms reached by the fifth code
    EXPECT_EQ(findHighlightEndIndex(even, 7), 9); // runs out of codes first
    EXPECT_EQ(findHighlightEndIndex(even, 9), 9);
    EXPECT_EQ(findHighlightEndIndex(codes, 3), 4);
}

TEST(WorkspaceHeaderSnapshotTest, EqualityFollowsWhatTheHeaderDraws)
{
    const auto make = [](const Workspace& w) { return std::make_shared<const Workspace>(w); };
    const Workspace base{.workspaceId = QStringLiteral("w1"),
                         .workspaceName = QStringLiteral("Team"),
                         .workspaceDescription = QStringLiteral("first"),
                         .imageUrl = QStringLiteral("https://img/1.png"),
                         .backgroundColor = 0xFF112233u};
    const WorkspaceHeaderSnapshot snapshot{make(base), false};

    Workspace described = base;
    described.workspaceDescription = QStringLiteral("second");
    Workspace renamed = base;
    renamed.workspaceName = QStringLiteral("Other");
    Workspace recoloured = base;
    recoloured.backgroundColor = 0xFF000000u;

    struct Row
    {
        const char* name;
        WorkspaceHeaderSnapshot other;
        bool equal;
    };
    const Row rows[] = {
        {"the same object", snapshot, true},
        {"another object with equal fields", {make(base), false}, true},
        {"only the description differs", {make(described), false}, true},
        {"the name differs", {make(renamed), false}, false},
        {"the colour differs", {make(recoloured), false}, false},
        {"the watermark differs", {snapshot.workspace, true}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(snapshot == row.other, row.equal);
        if (row.equal) {
            EXPECT_EQ(snapshot.hash(), row.other.hash());
        }
    }
}

} // namespace
} // namespace ondrel
