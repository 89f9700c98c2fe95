#include "platform/async/stream.h"

#include "platform/async/clock.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QtGlobal>
#include <algorithm>

namespace ondrel::detail {

namespace {

// One context object per thread carries that thread's deliveries. It is never deleted: a
// delivery may be posted to it after its thread's other objects are gone (a source outliving
// the code that made it), and posting to a live object can never crash. One small object per
// thread that ever made a source.
QObject* threadContext()
{
    thread_local QObject* context = nullptr;
    if (context == nullptr) {
        context = new QObject();
        context->setObjectName(QStringLiteral("ondrel-stream-deliveries"));
    }
    return context;
}

} // namespace

LoopRef::LoopRef() : m_context(threadContext()) {}

bool LoopRef::isCurrentThread() const
{
    return m_context->thread() == QThread::currentThread();
}

void LoopRef::post(std::function<void()> task) const
{
    // Posted events of one thread are delivered in the order they were posted, which is what
    // keeps every listener's values in order.
    QMetaObject::invokeMethod(m_context, std::move(task), Qt::QueuedConnection);
}

Source::~Source() = default;

void completeLater(const std::shared_ptr<SinkBase>& sink)
{
    LoopRef().post([sink] { sink->complete(); });
}

void attachTo(Source* source, const std::shared_ptr<SinkBase>& sink)
{
    if (source != nullptr) {
        source->attach(sink);
    } else {
        completeLater(sink);
    }
}

// ---- BroadcastCore -------------------------------------------------------------------------

void BroadcastCore::attach(const std::shared_ptr<SinkBase>& sink)
{
    Q_ASSERT_X(m_loop.isCurrentThread(), "Stream::listen", "listen on the source's own thread");
    replayTo(sink);
    if (m_closed) {
        m_loop.post([sink] { sink->complete(); });
        return;
    }
    prune();
    m_sinks.push_back(sink);
}

void BroadcastCore::prune()
{
    std::erase_if(m_sinks, [](const auto& sink) { return !sink->isActive(); });
}

bool BroadcastCore::hasListener()
{
    prune();
    return !m_sinks.empty();
}

std::vector<std::shared_ptr<SinkBase>> BroadcastCore::listeners()
{
    prune();
    return m_sinks;
}

void BroadcastCore::close()
{
    if (m_closed) {
        return;
    }
    m_closed = true;
    prune();
    if (m_sinks.empty()) {
        return;
    }
    m_loop.post([sinks = std::exchange(m_sinks, {})] {
        for (const auto& sink : sinks) {
            sink->complete();
        }
    });
}

// ---- SingleCore ----------------------------------------------------------------------------

void SingleCore::attach(const std::shared_ptr<SinkBase>& sink)
{
    Q_ASSERT_X(m_loop.isCurrentThread(), "Stream::listen", "listen on the source's own thread");
    if (m_listened) {
        qCritical("StreamController: a single-subscription stream was listened to twice; the "
                  "second listener is completed without values");
        m_loop.post([sink] { sink->complete(); });
        return;
    }
    m_listened = true;
    m_sink = sink;
    flushTo(sink);
    if (m_closed) {
        m_loop.post([sink] { sink->complete(); });
    }
}

bool SingleCore::hasListener() const
{
    return m_sink && m_sink->isActive();
}

std::shared_ptr<SinkBase> SingleCore::listener() const
{
    return hasListener() ? m_sink : nullptr;
}

void SingleCore::close()
{
    if (m_closed) {
        return;
    }
    m_closed = true;
    if (auto sink = std::exchange(m_sink, nullptr); sink && sink->isActive()) {
        m_loop.post([sink] { sink->complete(); });
    }
}

// ---- DebounceTimer -------------------------------------------------------------------------

struct DebounceTimer::Impl
{
    Clock& clock;
    std::chrono::milliseconds delay;
    Timer timer;
};

DebounceTimer::DebounceTimer(Clock& clock, std::chrono::milliseconds delay)
    : m_impl(std::make_unique<Impl>(Impl{clock, delay, {}}))
{}

DebounceTimer::~DebounceTimer() = default;

void DebounceTimer::arm(std::function<void()> fire)
{
    m_impl->timer = m_impl->clock.singleShot(m_impl->delay, std::move(fire));
}

void DebounceTimer::disarm()
{
    m_impl->timer.cancel();
}

} // namespace ondrel::detail
