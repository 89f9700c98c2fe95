/* The boundary between the host program and the application module: plain C, so the two can be
 * built by different compilers and share no C++ type. The host owns an OndMessenger and hands the
 * module a pointer to it; messages are bytes of the standard method codec (docs/channels.md).
 *
 * Rules both sides keep:
 * - Bytes passed to a function or callback are valid only during that call; the receiver copies
 *   what it keeps. Each side frees only what it allocated.
 * - A reply callback is called exactly once, from any thread, before or after `send` returns.
 *   Zero bytes mean "not implemented": no handler for the channel, or a method it does not know.
 *   A sender that wants no answer passes a null reply, and the receiver then calls nothing.
 * - `set_handler` with a null handler removes the channel's handler; once `set_handler` returns,
 *   the previous handler of that channel is not called again. One handler per channel name.
 * - Channel names are NUL-terminated UTF-8.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ONDREL_MESSENGER_ABI_VERSION 1u

/* Answers one message. */
typedef void (*OndReplyFn)(void* reply_context, const uint8_t* data, size_t size);

/* Receives one message on a channel; answers through `reply` (may be null: no answer wanted). */
typedef void (*OndMessageFn)(void* handler_context, const uint8_t* data, size_t size,
                             OndReplyFn reply, void* reply_context);

typedef struct OndMessenger
{
    uint32_t abi_version; /* ONDREL_MESSENGER_ABI_VERSION */
    void* context;        /* the owner's, passed back to both functions */
    /* Sends `data` on `channel` to the other side's handler. */
    void (*send)(void* context, const char* channel, const uint8_t* data, size_t size,
                 OndReplyFn reply, void* reply_context);
    /* Installs (or, with a null handler, removes) this side's handler of `channel`. */
    void (*set_handler)(void* context, const char* channel, OndMessageFn handler,
                        void* handler_context);
} OndMessenger;

#ifdef __cplusplus
}
#endif
