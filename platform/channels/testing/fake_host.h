#pragma once

#include "platform/channels/binary_messenger.h"
#include "platform/channels/method_result.h"
#include "platform/channels/ondrel_messenger.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ondrel::channels::testing {

// An in-process host for tests: it hands the module the same C table a real host does
// (`messenger()`), records every call the module makes, answers from a script, and calls the
// module's handlers the way the host's own events would. A call to a method without a scripted
// answer is answered "not implemented", as a host without that channel answers. Replies can be
// held and released later, to play a host that answers after the caller has gone.
class FakeHost
{
public:
    struct Call
    {
        std::string channel;
        MethodCall call;
    };
    using Answer = std::function<MethodResult(const MethodCall& call)>;

    FakeHost();
    // Sends the replies still held.
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // What the module is given.
    const OndMessenger& messenger() const { return m_table; }

    // The answer to every later call of `method` on `channel` (replaces an earlier one).
    void answer(const std::string& channel, const std::string& method, MethodResult result);
    void answer(const std::string& channel, const std::string& method, Answer answer);

    // The calls the module made, in order; those of one channel when it is named.
    std::vector<Call> calls() const;
    std::vector<MethodCall> calls(const std::string& channel) const;
    std::vector<std::string> methods(const std::string& channel) const;
    void clearCalls();

    // While held, replies wait until `releaseReplies` (sent in order, from the calling thread).
    void holdReplies(bool hold);
    std::size_t heldReplies() const;
    void releaseReplies();

    // Host to module. Whether the module has a handler on `channel`.
    bool hasModuleHandler(const std::string& channel) const;
    // Sends a call to the module's handler; `onResult` (optional) gets the decoded answer, or an
    // error "malformed-reply" for bytes that do not decode. Without a handler the answer is "not
    // implemented".
    void callModule(const std::string& channel, const MethodCall& call,
                    std::function<void(MethodResult)> onResult = {});
    // The same with bytes as they are, for malformed messages; `onReply` gets the answer's bytes.
    void sendToModule(const std::string& channel, ByteBuffer message,
                      std::function<void(ByteBuffer)> onReply = {});

private:
    class ModuleFacing;

    void received(const std::string& channel, ByteView message, BinaryReply reply);

    mutable std::mutex m_mutex;
    std::map<std::pair<std::string, std::string>, Answer> m_answers;
    std::vector<Call> m_calls;
    bool m_hold = false;
    std::vector<std::pair<BinaryReply, ByteBuffer>> m_held;
    std::map<std::string, BinaryHandler> m_moduleHandlers;
    std::unique_ptr<ModuleFacing> m_facing;
    OndMessenger m_table{};
};

} // namespace ondrel::channels::testing
