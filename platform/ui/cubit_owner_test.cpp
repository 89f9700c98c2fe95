#include "platform/async/completer.h"
#include "platform/ui/alive.h"
#include "platform/ui/cubit_owner.h"
#include "platform/ui/detach.h"
#include "platform/ui/fake_controller_fixture.h"
#include "platform/ui/plain_label.h"
#include "platform/ui/scope.h"
#include "platform/ui/testing/destroy_during_await_fixture.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <optional>

namespace ondrel::ui::test {
namespace {

// A screen as screens are written: it owns its controller, and a tap starts work in both the
// widget and the controller that awaits something slow.
class AwaitingScreen : public QWidget
{
public:
    AwaitingScreen(QWidget* parent, std::shared_ptr<FakeController> controller)
        : QWidget(parent), label(new PlainLabel(this))
    {
        owner.emplace(this, std::move(controller));
    }

    void tap(Completer<void> gate)
    {
        ui::detach(Scope::require<FakeController>(this).loadAfter(gate), "controller load");
        ui::detach(onTap(gate), "screen tap");
    }

    QCoro::Task<void> onTap(Completer<void> gate)
    {
        auto alive = ui::alive(this);
        co_await gate.future();
        if (!alive) {
            co_return;
        }
        ++resumed;
        // The controller may have gone meanwhile: look it up again rather than keep a pointer.
        if (FakeController* controller = Scope::find<FakeController>(this)) {
            label->setText(QString::number(controller->state().count));
        }
    }

    std::optional<CubitOwner<FakeController>> owner;
    PlainLabel* label;
    int resumed = 0;
};

class ScreenSubject final : public AwaitSubject
{
public:
    explicit ScreenSubject(QWidget* parent)
    {
        auto controller = std::make_shared<FakeController>(&destroyedControllers);
        m_controller = controller;
        m_screen = new AwaitingScreen(parent, std::move(controller));
    }
    QWidget* widget() const override { return m_screen; }
    void startAwait() override { m_screen->tap(m_gate); }
    void completeAwait() override { m_gate.complete(); }
    bool destroyOwner() override
    {
        m_screen->owner.reset();
        return true;
    }
    bool closeController() override
    {
        m_controller.lock()->close();
        return true;
    }
    void verifyAfter(const char* caseName) override
    {
        const std::string name = caseName;
        // However it went, nothing was left open and the controller changed nothing once closed.
        if (auto controller = m_controller.lock()) {
            EXPECT_TRUE(controller->closed);
            EXPECT_EQ(controller->loadsFinished, 0);
        }
        if (name == "widget destroyed" || name == "CubitOwner destroyed") {
            EXPECT_EQ(destroyedControllers, 1) << "the owner's controller is freed";
        }
        if (name != "widget destroyed") {
            EXPECT_EQ(m_screen->resumed, 1) << "the screen itself was still there to resume";
        }
    }

    int destroyedControllers = 0;

private:
    QPointer<AwaitingScreen> m_screen;
    std::weak_ptr<FakeController> m_controller;
    Completer<void> m_gate;
};

TEST(CubitOwnerTest, EveryTeardownDuringAnAwaitIsSafe)
{
    UiHarness harness;
    destroyDuringAwait(harness,
                       [](QWidget* parent) { return std::make_unique<ScreenSubject>(parent); });
}

TEST(CubitOwnerTest, ProvidesItsControllerToTheSubtreeUntilItGoes)
{
    UiHarness harness;
    auto* screen = new QWidget(harness.root());
    auto* child = new QWidget(screen);
    auto controller = std::make_shared<FakeController>();
    std::optional<CubitOwner<FakeController>> owner(std::in_place, screen, controller);
    EXPECT_EQ(Scope::find<FakeController>(child), controller.get());
    owner.reset();
    EXPECT_EQ(Scope::find<FakeController>(child), nullptr);
    EXPECT_TRUE(controller->closed);
    EXPECT_EQ(controller->closeCalls, 1);
}

TEST(CubitOwnerTest, AnAsynchronousCloseEndsBeforeTheControllerIsFreed)
{
    UiHarness harness;
    int destroyed = 0;
    auto* screen = new QWidget(harness.root());
    auto controller = std::make_shared<AsyncClosingController>(&destroyed);
    std::weak_ptr<AsyncClosingController> watch = controller;
    Completer<void> gate = controller->closeGate;
    {
        CubitOwner<AsyncClosingController> owner(screen, std::move(controller));
    }
    delete screen;
    harness.pumpFrames();
    ASSERT_FALSE(watch.expired()) << "held while its close is still running";
    EXPECT_EQ(destroyed, 0);
    EXPECT_FALSE(watch.lock()->closeFinished);

    gate.complete();
    harness.pumpFrames();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(destroyed, 1);
}

} // namespace
} // namespace ondrel::ui::test
