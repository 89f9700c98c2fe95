#pragma once

#include "platform/channels/binary_messenger.h"
#include "platform/channels/method_result.h"

#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>
#include <string>

namespace ondrel::channels {

// A named channel over a messenger, for code on a Qt event loop. `invoke` sends one call and
// resumes its caller on the caller's own loop with the answer, whatever thread the other side
// answers on. A call handler serves the other side's calls; there is one per channel.
//
// A reply that arrives after the channel is gone is dropped (its caller, whose owner went with the
// channel, is never resumed); a call that arrives after it is gone is answered "not implemented".
class MethodChannel
{
public:
    using Handler = std::function<QCoro::Task<MethodResult>(MethodCall call)>;

    // The messenger must outlive the channel.
    MethodChannel(std::string name, BinaryMessenger& messenger);
    ~MethodChannel();
    MethodChannel(const MethodChannel&) = delete;
    MethodChannel& operator=(const MethodChannel&) = delete;

    const std::string& name() const { return m_name; }

    // The answer: the other side's value or error, "not implemented", or an error
    // "malformed-reply" when its bytes do not decode.
    QCoro::Task<MethodResult> invoke(std::string method, ChannelValue arguments = {});

    // Installs the handler of the other side's calls (replacing the previous one); an empty one
    // removes it. The handler runs on the loop that made the channel; a call it cannot decode is
    // answered with the error "bad-message", a handler that throws with "handler-failed".
    void setMethodCallHandler(Handler handler);

private:
    struct Shared;

    std::string m_name;
    BinaryMessenger& m_messenger;
    std::shared_ptr<Shared> m_shared;
};

} // namespace ondrel::channels
