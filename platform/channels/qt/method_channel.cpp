#include "platform/channels/qt/method_channel.h"

#include "platform/async/completer.h"
#include "platform/async/detached.h"
#include "platform/channels/standard_method_codec.h"

#include <exception>
#include <mutex>

namespace ondrel::channels {

// What replies and the other side's calls reach: they hold it weakly, so once the channel is gone
// they find nothing and touch nothing of it.
struct MethodChannel::Shared
{
    std::mutex mutex;
    Handler handler;
    // The loop of the thread that made the channel, where handlers run.
    ondrel::detail::LoopPoster loop = ondrel::detail::LoopPoster::current();
};

namespace {

MethodResult decodedReply(ByteView bytes)
{
    auto result = StandardMethodCodec::decodeResult(bytes);
    if (!result) {
        return MethodResult::failure("malformed-reply", result.error().message);
    }
    return std::move(*result);
}

QCoro::Task<void> serve(MethodChannel::Handler handler, MethodCall call, BinaryReply reply,
                        QString what)
{
    MethodResult result;
    try {
        result = co_await handler(std::move(call));
    } catch (...) {
        // Handlers answer failures as error results; one that throws anyway still answers the
        // other side, and the failure goes where every unawaited failure goes.
        reportDetachedFailure(what, std::current_exception());
        result = MethodResult::failure("handler-failed");
    }
    if (reply) {
        reply(StandardMethodCodec::encodeResult(result));
    }
}

} // namespace

MethodChannel::MethodChannel(std::string name, BinaryMessenger& messenger)
    : m_name(std::move(name)), m_messenger(messenger), m_shared(std::make_shared<Shared>())
{}

MethodChannel::~MethodChannel()
{
    bool hadHandler = false;
    {
        std::lock_guard lock(m_shared->mutex);
        hadHandler = static_cast<bool>(m_shared->handler);
        m_shared->handler = {};
    }
    if (hadHandler) {
        m_messenger.setMessageHandler(m_name, {});
    }
}

QCoro::Task<MethodResult> MethodChannel::invoke(std::string method, ChannelValue arguments)
{
    Completer<MethodResult> answered;
    std::weak_ptr<Shared> channel = m_shared;
    const ByteBuffer message =
        StandardMethodCodec::encodeMethodCall(MethodCall{std::move(method), std::move(arguments)});
    // The completer resumes the caller later on the caller's loop, whichever thread replies.
    m_messenger.send(m_name, message, [channel, answered](ByteView bytes) mutable {
        if (const auto alive = channel.lock(); alive == nullptr) {
            return;
        }
        answered.complete(decodedReply(bytes));
    });
    return answered.future();
}

void MethodChannel::setMethodCallHandler(Handler handler)
{
    const bool install = static_cast<bool>(handler);
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->handler = std::move(handler);
    }
    if (!install) {
        m_messenger.setMessageHandler(m_name, {});
        return;
    }
    std::weak_ptr<Shared> channel = m_shared;
    const QString what = QStringLiteral("method channel %1").arg(QString::fromStdString(m_name));
    m_messenger.setMessageHandler(m_name, [channel, what](ByteView message, BinaryReply reply) {
        auto shared = channel.lock();
        if (shared == nullptr) {
            return; // the reply, dropped unanswered, answers "not implemented"
        }
        ByteBuffer bytes(message.begin(), message.end());
        shared->loop.post([channel, what, bytes = std::move(bytes), reply = std::move(reply)] {
            auto shared = channel.lock();
            if (shared == nullptr) {
                return;
            }
            Handler handler;
            {
                std::lock_guard lock(shared->mutex);
                handler = shared->handler;
            }
            if (!handler) {
                return;
            }
            auto call = StandardMethodCodec::decodeMethodCall(bytes);
            if (!call) {
                if (reply) {
                    reply(StandardMethodCodec::encodeResult(
                        MethodResult::failure("bad-message", call.error().message)));
                }
                return;
            }
            runDetached(serve(std::move(handler), std::move(*call), reply, what), what);
        });
    });
}

} // namespace ondrel::channels
