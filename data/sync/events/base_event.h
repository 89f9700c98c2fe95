#pragma once

#include "domain/core/date_time.h"
#include "platform/async/clock.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace ondrel {

// One event of the global event pipe. Listeners choose events by name; the pipe drops an event
// that repeats the one before it and holds an event for its delay before delivering it.
class IEvent
{
public:
    virtual ~IEvent() = default;

    // The kind of event; listeners filter by it.
    virtual const QString& name() const = 0;
    // When the event was made, local time: a listener ignores events older than itself. A shared
    // instance `i()` is reposted as it is and has no time of its own: the epoch.
    virtual const DateTime& createdAt() const = 0;
    // How long the pipe holds the event before delivering it.
    virtual std::optional<std::chrono::milliseconds> delay() const = 0;

    // The same name and equal data (both absent counts as equal).
    virtual bool isRedundantAfter(const IEvent& previous) const
    {
        return previous.name() == name() && hasEqualData(previous);
    }

protected:
    virtual bool hasEqualData(const IEvent& other) const = 0;
};

using EventPtr = std::shared_ptr<const IEvent>;

// The one implementation every event extends: a payload of type T (absent for events that carry
// none), the name and the creation time.
template <class T> class BaseEvent : public IEvent
{
public:
    using DataType = T;

    BaseEvent(const Clock& clock, T data, QString name)
        : m_data(std::move(data)), m_name(std::move(name)), m_createdAt(DateTime::now(clock))
    {}

    const std::optional<T>& data() const { return m_data; }
    const QString& name() const override { return m_name; }
    const DateTime& createdAt() const override { return m_createdAt; }
    std::optional<std::chrono::milliseconds> delay() const override { return m_delay; }

protected:
    // A shared instance: no data, made once, stamped with the epoch.
    BaseEvent(QString name, std::optional<std::chrono::milliseconds> delay)
        : m_name(std::move(name)), m_createdAt(DateTime::fromMillisecondsSinceEpoch(0)),
          m_delay(delay)
    {}

    bool hasEqualData(const IEvent& other) const override
    {
        const auto* same = dynamic_cast<const BaseEvent<T>*>(&other);
        return same && same->m_data == m_data;
    }

private:
    std::optional<T> m_data;
    QString m_name;
    DateTime m_createdAt;
    std::optional<std::chrono::milliseconds> m_delay;
};

// An event that carries nothing and is only ever posted as its one shared instance `Self::i()`,
// named `Self::kName`. Self keeps its constructor private and befriends this class, so that
// instance stays the only one.
template <class Self> class NoDataEvent : public BaseEvent<bool>
{
public:
    static const std::shared_ptr<const Self>& i()
    {
        static const std::shared_ptr<const Self> instance(new Self());
        return instance;
    }

protected:
    explicit NoDataEvent(std::optional<std::chrono::milliseconds> delay = std::nullopt)
        : BaseEvent<bool>(QString::fromLatin1(Self::kName), delay)
    {}
};

} // namespace ondrel
