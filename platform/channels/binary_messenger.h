#pragma once

#include "platform/channels/ondrel_messenger.h"
#include "platform/channels/standard_method_codec.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace ondrel::channels {

// Answers one message; empty when the sender wants no answer. Call it at most once: copies share
// one answer, and when the last copy goes without having been called, "not implemented" (no bytes)
// is sent in its place, so every sender hears back exactly once.
using BinaryReply = std::function<void(ByteView answer)>;
using BinaryHandler = std::function<void(ByteView message, BinaryReply reply)>;

// Bytes by channel name, each way between host and module (the rules of ondrel_messenger.h).
class BinaryMessenger
{
public:
    virtual ~BinaryMessenger() = default;
    virtual void send(const std::string& channel, ByteView message, BinaryReply reply) = 0;
    // One handler per channel; an empty handler removes it.
    virtual void setMessageHandler(const std::string& channel, BinaryHandler handler) = 0;
};

// A reply that forwards to a C callback exactly once (see BinaryReply); empty for a null `reply`.
BinaryReply replyOnce(OndReplyFn reply, void* replyContext);

// The module's side of the boundary: a BinaryMessenger over the host's C table. Handlers it
// installed are removed when it goes.
class MessengerClient final : public BinaryMessenger
{
public:
    // The table must outlive this object.
    explicit MessengerClient(const OndMessenger& host);
    ~MessengerClient() override;
    MessengerClient(const MessengerClient&) = delete;
    MessengerClient& operator=(const MessengerClient&) = delete;

    void send(const std::string& channel, ByteView message, BinaryReply reply) override;
    void setMessageHandler(const std::string& channel, BinaryHandler handler) override;

private:
    OndMessenger m_host;
    std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<BinaryHandler>> m_handlers;
};

// The other direction: a C table over a C++ messenger, for a side written in C++ to hand across.
// The table refers to `messenger`, which must outlive every use of it.
OndMessenger exportMessenger(BinaryMessenger& messenger);

} // namespace ondrel::channels
