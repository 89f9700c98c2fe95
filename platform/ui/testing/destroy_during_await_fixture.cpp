#include "platform/ui/testing/destroy_during_await_fixture.h"

#include "platform/ui/testing/ui_harness_fixture.h"

#include <QPointer>
#include <array>
#include <gtest/gtest.h>

namespace ondrel::ui::test {

std::span<const TeardownCase> teardownCases()
{
    static constexpr std::array<TeardownCase, 3> cases{{
        {"widget destroyed", Teardown::widgetDestroyed},
        {"CubitOwner destroyed", Teardown::ownerDestroyed},
        {"controller closed", Teardown::controllerClosed},
    }};
    return cases;
}

void destroyDuringAwait(UiHarness& harness, const AwaitSubjectFactory& make)
{
    for (const TeardownCase& teardown : teardownCases()) {
        SCOPED_TRACE(teardown.name);
        std::unique_ptr<AwaitSubject> subject = make(harness.root());
        ASSERT_NE(subject, nullptr);
        QPointer<QWidget> widget = subject->widget();
        harness.pumpFrames();
        subject->startAwait();
        harness.pumpFrames();

        bool staged = true;
        switch (teardown.how) {
        case Teardown::widgetDestroyed:
            delete widget.data();
            break;
        case Teardown::ownerDestroyed:
            staged = subject->destroyOwner();
            break;
        case Teardown::controllerClosed:
            staged = subject->closeController();
            break;
        }
        harness.pumpFrames();
        subject->completeAwait();
        harness.pumpFrames();
        if (staged) {
            subject->verifyAfter(teardown.name);
        }
        delete widget.data();
        subject.reset();
        harness.pumpFrames();
    }
}

} // namespace ondrel::ui::test
