#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace ondrel {

// Lets the caller of a request give up on it. A cheap handle: copies share one state, so the
// token handed down with a request can be cancelled by whoever kept a copy.
class CancelToken
{
public:
    CancelToken();

    // The first call wins; later calls change nothing.
    void cancel(const QString& reason = QStringLiteral("cancelled"));
    bool isCancelled() const;
    QString reason() const;

    // Keeps a cancel callback registered for as long as it lives.
    class Registration
    {
    public:
        Registration() = default;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        Registration(Registration&&) noexcept = default;
        Registration& operator=(Registration&&) noexcept = default;
        ~Registration();

    private:
        friend class CancelToken;
        struct State;
        std::shared_ptr<State> m_state;
    };

    // `fire` runs once on cancellation, at once when already cancelled; dropping the returned
    // registration withdraws it.
    [[nodiscard]] Registration onCancel(std::function<void()> fire) const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace ondrel
