#include "platform/channels/binary_messenger.h"

#include <atomic>

namespace ondrel::channels {

namespace {

// Shared by the copies of one BinaryReply: the first call answers, later calls do nothing, and the
// last copy answers "not implemented" if nobody did.
class ReplyOnce
{
public:
    ReplyOnce(OndReplyFn reply, void* context) : m_reply(reply), m_context(context) {}
    ~ReplyOnce() { answer({}); }
    ReplyOnce(const ReplyOnce&) = delete;
    ReplyOnce& operator=(const ReplyOnce&) = delete;

    void answer(ByteView bytes)
    {
        if (!m_answered.exchange(true)) {
            m_reply(m_context, bytes.data(), bytes.size());
        }
    }

private:
    OndReplyFn m_reply;
    void* m_context;
    std::atomic<bool> m_answered{false};
};

// The C side of a BinaryReply handed across: owned by the callback, freed by its one call.
void forwardReply(void* context, const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<BinaryReply> reply(static_cast<BinaryReply*>(context));
    (*reply)(ByteView(data, size));
}

// Moves a BinaryReply across the boundary: a callback and the context it frees.
std::pair<OndReplyFn, void*> toCallback(BinaryReply reply)
{
    if (!reply) {
        return {nullptr, nullptr};
    }
    return {&forwardReply, new BinaryReply(std::move(reply))};
}

void handleForClient(void* context, const std::uint8_t* data, std::size_t size, OndReplyFn reply,
                     void* replyContext)
{
    const auto& handler = *static_cast<const BinaryHandler*>(context);
    handler(ByteView(data, size), replyOnce(reply, replyContext));
}

void sendExported(void* context, const char* channel, const std::uint8_t* data, std::size_t size,
                  OndReplyFn reply, void* replyContext)
{
    static_cast<BinaryMessenger*>(context)->send(channel, ByteView(data, size),
                                                 replyOnce(reply, replyContext));
}

void setExportedHandler(void* context, const char* channel, OndMessageFn handler,
                        void* handlerContext)
{
    auto& messenger = *static_cast<BinaryMessenger*>(context);
    if (handler == nullptr) {
        messenger.setMessageHandler(channel, {});
        return;
    }
    messenger.setMessageHandler(
        channel, [handler, handlerContext](ByteView message, BinaryReply reply) {
            auto [fn, replyContext] = toCallback(std::move(reply));
            handler(handlerContext, message.data(), message.size(), fn, replyContext);
        });
}

} // namespace

BinaryReply replyOnce(OndReplyFn reply, void* replyContext)
{
    if (reply == nullptr) {
        return {};
    }
    auto once = std::make_shared<ReplyOnce>(reply, replyContext);
    return [once](ByteView answer) { once->answer(answer); };
}

MessengerClient::MessengerClient(const OndMessenger& host) : m_host(host) {}

MessengerClient::~MessengerClient()
{
    std::lock_guard lock(m_mutex);
    for (const auto& [channel, handler] : m_handlers) {
        m_host.set_handler(m_host.context, channel.c_str(), nullptr, nullptr);
    }
}

void MessengerClient::send(const std::string& channel, ByteView message, BinaryReply reply)
{
    auto [fn, replyContext] = toCallback(std::move(reply));
    m_host.send(m_host.context, channel.c_str(), message.data(), message.size(), fn, replyContext);
}

void MessengerClient::setMessageHandler(const std::string& channel, BinaryHandler handler)
{
    std::lock_guard lock(m_mutex);
    if (!handler) {
        m_host.set_handler(m_host.context, channel.c_str(), nullptr, nullptr);
        m_handlers.erase(channel);
        return;
    }
    // The host swaps handlers in one step; the old one is freed only once it cannot be called.
    auto installed = std::make_unique<BinaryHandler>(std::move(handler));
    m_host.set_handler(m_host.context, channel.c_str(), &handleForClient, installed.get());
    m_handlers[channel] = std::move(installed);
}

OndMessenger exportMessenger(BinaryMessenger& messenger)
{
    return OndMessenger{ONDREL_MESSENGER_ABI_VERSION, &messenger, &sendExported,
                        &setExportedHandler};
}

} // namespace ondrel::channels
