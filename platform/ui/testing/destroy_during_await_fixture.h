#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <span>

namespace ondrel::ui::test {

class UiHarness;

// One screen under the table: its widget, the work it starts that awaits something the test holds,
// and the ways its controller can go. Built fresh for each case.
class AwaitSubject
{
public:
    virtual ~AwaitSubject() = default;
    // The screen's top widget (a child of the harness root); the first case deletes it.
    virtual QWidget* widget() const = 0;
    // Starts the work (as a tap would): it reaches an await that stays pending.
    virtual void startAwait() = 0;
    // Completes that await; the work resumes.
    virtual void completeAwait() = 0;
    // Destroys the screen's CubitOwner while the widget stays (false: the screen has none).
    virtual bool destroyOwner() { return false; }
    // Closes the screen's controller while everything stays (false: it has none).
    virtual bool closeController() { return false; }
    // Checked after each case once everything settled: what the screen must (not) have done.
    virtual void verifyAfter(const char* /*caseName*/) {}
};

using AwaitSubjectFactory = std::function<std::unique_ptr<AwaitSubject>(QWidget* parent)>;

enum class Teardown { widgetDestroyed, ownerDestroyed, controllerClosed };

struct TeardownCase
{
    const char* name;
    Teardown how;
};

// The cases, in the order they run.
std::span<const TeardownCase> teardownCases();

// For each case: builds a subject, starts its await, tears it down that way, completes the await
// and settles. Resumed work that touches anything gone is a use after free, which the sanitizer
// build stops at; the subject's own checks run after each case. A case the subject cannot stage
// (no owner, no controller) is skipped.
void destroyDuringAwait(UiHarness& harness, const AwaitSubjectFactory& make);

} // namespace ondrel::ui::test
