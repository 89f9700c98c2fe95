#include "platform/ui/input/key_router.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ondrel::ui {
namespace {

using test::UiHarness;

std::string describe(const KeyPress& press)
{
    const char* phase = press.phase == KeyPhase::down     ? "down"
                        : press.phase == KeyPhase::repeat ? "repeat"
                                                          : "up";
    return QKeySequence(press.key).toString().toStdString() + " " + phase +
           (press.synthesized ? " synthesized" : "");
}

TEST(KeyRouterTest, ConsumedKeysTypeNothingAndReachNoShortcutWhileUpsAlwaysPass)
{
    UiHarness harness;
    auto* field = new QLineEdit(harness.root());
    field->show();
    field->setFocus();
    int shortcutRuns = 0;
    auto* action = new QAction(harness.root());
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    QObject::connect(action, &QAction::triggered, [&] { ++shortcutRuns; });
    harness.root()->addAction(action);
    harness.pumpFrames();

    KeyRouter router;
    std::vector<std::string> low;
    std::vector<std::string> high;
    auto lowRegistration = router.add(0, [&](const KeyPress& p) {
        low.push_back(describe(p));
        return p.key == Qt::Key_B;
    });
    auto highRegistration = router.add(10, [&](const KeyPress& p) {
        high.push_back(describe(p));
        return p.key == Qt::Key_A || p.chord() == QKeyCombination(Qt::ControlModifier, Qt::Key_K);
    });

    QTest::keyClicks(field, QStringLiteral("abc"));
    EXPECT_EQ(field->text(), QStringLiteral("c")) << "a and b were consumed";
    EXPECT_EQ(high,
              (std::vector<std::string>{"A down", "A up", "B down", "B up", "C down", "C up"}));
    EXPECT_EQ(low, (std::vector<std::string>{"A up", "B down", "B up", "C down", "C up"}))
        << "a consumed down goes no further; every handler sees every up";

    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(shortcutRuns, 0) << "the consumed chord never reached the shortcut";
    highRegistration.reset();
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(shortcutRuns, 1) << "without the handler the shortcut runs";

    // A held key repeats, and when the window loses the keyboard it is let go of.
    low.clear();
    QTest::keyPress(field, Qt::Key_X);
    QTest::keyPress(field, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(router.heldKeys(), 1u);
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(harness.root(), &deactivate);
    EXPECT_EQ(low, (std::vector<std::string>{"X down", "X repeat", "X up synthesized"}));
    EXPECT_EQ(router.heldKeys(), 0u);
}

TEST(KeyRouterTest, ChordsAsWrittenBecomeTheChordsThisPlatformLeavesFree)
{
    struct Case
    {
        QKeyCombination written;
        QKeyCombination pressed;
        const char* badge;
    };
    const Case cases[] = {
        {QKeyCombination(Qt::MetaModifier, Qt::Key_K),
         QKeyCombination(Qt::ControlModifier, Qt::Key_K), "Ctrl K"},
        {QKeyCombination(Qt::MetaModifier, Qt::Key_N),
         QKeyCombination(Qt::ControlModifier, Qt::Key_N), "Ctrl N"},
        {QKeyCombination(Qt::MetaModifier | Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Up),
         QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, Qt::Key_Up),
         "Ctrl Shift Alt ↑"},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_V),
         QKeyCombination(Qt::ControlModifier, Qt::Key_V), "Ctrl V"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformChords::map(c.written), c.pressed) << c.badge;
        EXPECT_EQ(PlatformChords::badge(PlatformChords::map(c.written)),
                  QString::fromUtf8(c.badge));
    }
}

} // namespace
} // namespace ondrel::ui
