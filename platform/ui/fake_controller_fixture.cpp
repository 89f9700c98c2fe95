#include "platform/ui/fake_controller_fixture.h"

#include "platform/ui/alive.h"

namespace ondrel::ui::test {

QCoro::Task<void> FakeController::loadAfter(Completer<void> gate)
{
    auto alive = ui::alive(*this);
    co_await gate.future();
    if (!alive) {
        co_return;
    }
    ++loadsFinished;
    FakeState next = state();
    ++next.count;
    emitState(next);
}

QCoro::Task<void> AsyncClosingController::closeAsync()
{
    co_await closeGate.future();
    close();
    closeFinished = true;
}

} // namespace ondrel::ui::test
