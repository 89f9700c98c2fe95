#include "platform/ui/plain_label.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace ondrel::ui::test {
namespace {

class PlainLabelTest : public ::testing::Test
{
protected:
    UiHarness harness;
};

TEST_F(PlainLabelTest, TextThatLooksLikeMarkupIsShownAsItIs)
{
    const QString hostile = "<b>Eve</b><img src=\"file:///etc/passwd\"><a href=\"x\">link</a>";
    auto* label = new PlainLabel(hostile, harness.root());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), hostile);
    // Even a QLabel call keeps the format: the label was made plain and nothing changes that.
    static_cast<QLabel*>(label)->setText("<i>again</i>");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);

    // A plain label is as wide as the characters, markup included; rich text would be narrower.
    label->setText("<b>x</b>");
    EXPECT_GT(label->sizeHint().width(), QFontMetrics(label->font()).horizontalAdvance("x") * 4);
}

TEST_F(PlainLabelTest, ElidesAfterAWholeWord)
{
    const QFontMetricsF metrics(UiHarness::font(14));
    struct Case
    {
        const char* text;
        const char* fitFor; // the width is this text's width
        const char* shown;
    };
    const Case cases[] = {
        {"Hello wonderful world", "Hello wonderful world", "Hello wonderful world"},
        {"Hello wonderful world", "Hello wonderful wo…", "Hello wonderful…"},
        {"Hello wonderful world", "Hello wond…", "Hello…"},
        // A first word that does not fit alone is cut by characters.
        {"Extraordinarily long", "Extra…", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitFor);
        const QString shown = elideWholeWords(metrics, c.text, metrics.horizontalAdvance(c.fitFor));
        if (c.shown) {
            EXPECT_EQ(shown, c.shown);
        } else {
            EXPECT_TRUE(shown.startsWith("Ex")) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
        }
        EXPECT_LE(metrics.horizontalAdvance(shown), metrics.horizontalAdvance(c.fitFor));
    }
}

TEST_F(PlainLabelTest, AShorteningLabelShowsLessButKeepsTheWholeText)
{
    auto* label = new PlainLabel("Hello wonderful world", harness.root());
    label->setFont(UiHarness::font(14));
    label->setElide(PlainLabel::Elide::wholeWords);
    const QFontMetricsF metrics(label->font());
    label->resize(qCeil(metrics.horizontalAdvance("Hello wonderful wo…")), 20);
    label->show();
    harness.pumpFrames();
    EXPECT_EQ(label->text(), "Hello wonderful…");
    EXPECT_EQ(label->fullText(), "Hello wonderful world");
    EXPECT_TRUE(label->isElided());
    label->resize(1000, 20);
    harness.pumpFrames();
    EXPECT_FALSE(label->isElided());
}

TEST_F(PlainLabelTest, SelectableWithoutAContextMenu)
{
    auto* label = new PlainLabel("transcript", harness.root());
    label->setSelectable(true);
    EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(label->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(PlainLabelTest, APlainTooltipShowsTheCharactersOfTheText)
{
    auto* widget = new QWidget(harness.root());
    setPlainToolTip(widget, "<b>Eve</b> & co");
    EXPECT_TRUE(widget->toolTip().contains("&lt;b&gt;Eve&lt;/b&gt; &amp; co"));
    EXPECT_FALSE(widget->toolTip().contains("<b>"));
}

} // namespace
} // namespace ondrel::ui::test
