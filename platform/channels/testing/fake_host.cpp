#include "platform/channels/testing/fake_host.h"

#include "platform/channels/standard_method_codec.h"

namespace ondrel::channels::testing {

// The host's messenger as the module sees it: its sends arrive at the script, its handlers are
// kept for `callModule`.
class FakeHost::ModuleFacing final : public BinaryMessenger
{
public:
    explicit ModuleFacing(FakeHost& host) : m_host(host) {}

    void send(const std::string& channel, ByteView message, BinaryReply reply) override
    {
        m_host.received(channel, message, std::move(reply));
    }

    void setMessageHandler(const std::string& channel, BinaryHandler handler) override
    {
        std::lock_guard lock(m_host.m_mutex);
        if (handler) {
            m_host.m_moduleHandlers[channel] = std::move(handler);
        } else {
            m_host.m_moduleHandlers.erase(channel);
        }
    }

private:
    FakeHost& m_host;
};

FakeHost::FakeHost()
    : m_facing(std::make_unique<ModuleFacing>(*this)), m_table(exportMessenger(*m_facing))
{}

FakeHost::~FakeHost()
{
    releaseReplies();
}

void FakeHost::answer(const std::string& channel, const std::string& method, MethodResult result)
{
    answer(channel, method, [result](const MethodCall&) { return result; });
}

void FakeHost::answer(const std::string& channel, const std::string& method, Answer answer)
{
    std::lock_guard lock(m_mutex);
    m_answers[{channel, method}] = std::move(answer);
}

std::vector<FakeHost::Call> FakeHost::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<MethodCall> FakeHost::calls(const std::string& channel) const
{
    std::lock_guard lock(m_mutex);
    std::vector<MethodCall> found;
    for (const Call& call : m_calls) {
        if (call.channel == channel) {
            found.push_back(call.call);
        }
    }
    return found;
}

std::vector<std::string> FakeHost::methods(const std::string& channel) const
{
    std::vector<std::string> names;
    for (const MethodCall& call : calls(channel)) {
        names.push_back(call.method);
    }
    return names;
}

void FakeHost::clearCalls()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void FakeHost::holdReplies(bool hold)
{
    std::lock_guard lock(m_mutex);
    m_hold = hold;
}

std::size_t FakeHost::heldReplies() const
{
    std::lock_guard lock(m_mutex);
    return m_held.size();
}

void FakeHost::releaseReplies()
{
    std::vector<std::pair<BinaryReply, ByteBuffer>> held;
    {
        std::lock_guard lock(m_mutex);
        held.swap(m_held);
    }
    for (auto& [reply, bytes] : held) {
        reply(bytes);
    }
}

void FakeHost::received(const std::string& channel, ByteView message, BinaryReply reply)
{
    ByteBuffer answer;
    Answer script;
    auto call = StandardMethodCodec::decodeMethodCall(message);
    {
        std::lock_guard lock(m_mutex);
        if (call) {
            m_calls.push_back({channel, *call});
            if (auto found = m_answers.find({channel, call->method}); found != m_answers.end()) {
                script = found->second;
            }
        }
    }
    if (!call) {
        answer = StandardMethodCodec::encodeResult(
            MethodResult::failure("bad-message", call.error().message));
    } else if (script) {
        answer = StandardMethodCodec::encodeResult(script(*call));
    }
    if (!reply) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_hold) {
            m_held.emplace_back(std::move(reply), std::move(answer));
            return;
        }
    }
    reply(answer);
}

bool FakeHost::hasModuleHandler(const std::string& channel) const
{
    std::lock_guard lock(m_mutex);
    return m_moduleHandlers.contains(channel);
}

void FakeHost::callModule(const std::string& channel, const MethodCall& call,
                          std::function<void(MethodResult)> onResult)
{
    std::function<void(ByteBuffer)> decode;
    if (onResult) {
        decode = [onResult = std::move(onResult)](const ByteBuffer& bytes) {
            auto result = StandardMethodCodec::decodeResult(bytes);
            onResult(result ? *result
                            : MethodResult::failure("malformed-reply", result.error().message));
        };
    }
    sendToModule(channel, StandardMethodCodec::encodeMethodCall(call), std::move(decode));
}

void FakeHost::sendToModule(const std::string& channel, ByteBuffer message,
                            std::function<void(ByteBuffer)> onReply)
{
    BinaryHandler handler;
    {
        std::lock_guard lock(m_mutex);
        if (auto found = m_moduleHandlers.find(channel); found != m_moduleHandlers.end()) {
            handler = found->second;
        }
    }
    if (!handler) {
        if (onReply) {
            onReply({});
        }
        return;
    }
    BinaryReply reply;
    if (onReply) {
        reply = [onReply = std::move(onReply)](ByteView answer) {
            onReply(ByteBuffer(answer.begin(), answer.end()));
        };
    }
    handler(message, std::move(reply));
}

} // namespace ondrel::channels::testing
