#include "app/core/utils/text_line_truncator.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

class TextLineTruncatorTest : public ::testing::Test
{
protected:
    ui::TextStyle style{.family = QStringLiteral("DejaVu Sans"), .size = 14};

    double widthOf(const QString& text) const
    {
        return QFontMetricsF(style.font()).horizontalAdvance(text);
    }
    std::optional<int> lines(const QString& text, int maxLines, double width) const
    {
        return TextLineTruncator::lineCount(text, style, maxLines, 1.0, width);
    }
};

TEST_F(TextLineTruncatorTest, ParagraphsThatFitAreKeptAndTheFirstThatDoesNotIsCutAtAWord)
{
    // One line holds "alpha alpha..." and so "alpha alpha", never three words.
    const double width = widthOf(QStringLiteral("alpha alpha...")) + 0.5;
    const QString one = QStringLiteral("alpha alpha");
    const QString three = QStringLiteral("alpha alpha alpha alpha alpha alpha");
    ASSERT_EQ(lines(one, 5, width), 1);
    ASSERT_EQ(lines(three, 5, width), 3);

    struct Row
    {
        const char* name;
        int maxLines;
        QString text;
        std::optional<QString> expected;
    };
    const Row rows[] = {
        {"everything fits", 4, one + QStringLiteral("\n\n") + three, std::nullopt},
        {"everything fits exactly", 2, one + QStringLiteral("\n\n") + one, std::nullopt},
        {"no lines", 0, one, std::nullopt},
        {"no text", 3, QString(), std::nullopt},
        {"only blank paragraphs", 3, QStringLiteral(" \n\n  \n\n"), std::nullopt},
        // The second paragraph needs three lines where two are left: cut after a whole word.
        {"second paragraph cut", 3,
         one + QStringLiteral("\n\n") + three + QStringLiteral("\n\nzeta"),
         one + QStringLiteral("\n\nalpha alpha alpha alpha...")},
        // The first paragraph fills the line exactly: it is cut again so "..." fits, and the
        // later paragraphs go.
        {"exact fill re-cut", 1, one + QStringLiteral("\n\n") + one + QStringLiteral("\n\nzeta"),
         QStringLiteral("alpha alpha...")},
        // Blank paragraphs are dropped and the kept ones joined with exactly one blank line.
        {"blank paragraphs dropped", 2,
         one + QStringLiteral("\n\n   \n\n") + one + QStringLiteral("\n\nzeta"),
         one + QStringLiteral("\n\nalpha alpha...")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QString> got =
            TextLineTruncator::collapseToLines(row.maxLines, style, row.text, 1.0, width);
        EXPECT_EQ(got.value_or(QStringLiteral("<none>")).toStdString(),
                  row.expected.value_or(QStringLiteral("<none>")).toStdString());
    }
    EXPECT_EQ(TextLineTruncator::collapseToLines(3, style, one, 1.0, 0), std::nullopt);
}

TEST_F(TextLineTruncatorTest, CuttingKeepsWholeWordsAndFallsBackToTheEllipsisAlone)
{
    const double width = widthOf(QStringLiteral("alpha bet"));
    // The prefix that fits ends inside "beta"; the cut moves back to the space before it.
    EXPECT_EQ(TextLineTruncator::cutToLines(QStringLiteral("alpha betamax"), style, 1, 1.0, width)
                  .toStdString(),
              "alpha...");
    // No space after the first character: a long word is cut where it has to be.
    const QString cut = TextLineTruncator::cutToLines(QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
                                                      style, 1, 1.0, width);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(QStringLiteral("abcdefghijklmnopqrstuvwxyz").startsWith(cut.chopped(3)));
    EXPECT_GT(cut.size(), 3);
    // Not even "..." fits.
    EXPECT_EQ(TextLineTruncator::cutToLines(QStringLiteral("alpha"), style, 1, 1.0, 1.0),
              QStringLiteral("..."));
    // A larger text scale takes more lines.
    const QString text = QStringLiteral("alpha beta");
    EXPECT_EQ(TextLineTruncator::lineCount(text, style, 5, 1.0, widthOf(text) + 1), 1);
    EXPECT_GT(TextLineTruncator::lineCount(text, style, 5, 2.0, widthOf(text) + 1).value_or(0), 1);
}

} // namespace
} // namespace ondrel
