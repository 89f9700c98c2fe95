'use strict';
// The HTTP side of a message's audio stream, for when the socket cannot carry it:
//   POST /stream/:id/chunks {chunks: [{sequenceNumber, data (base64)}, ...]}
//        -> {acks: [{sequenceNumber, ack}, ...]}, ack = the message id or a refusal text
//   POST /stream/:id/finish | /stream/:id/cancel -> {ack}
// Each needs the message's stream key in "X-Stream-Key" (403 without it, 404 for an unknown id).
// Test control of the scope's streams:
//   POST /__control/streams {ack?, ackDelayMs?, dropAfter?}
//        the stream and room emits of the socket acknowledged or not, packets after a delay (ms),
//        and the socket's transport dropped once the packet `dropAfter` arrived (null: never)
//   GET  /__control/streams/:messageId  what the message's stream received (lib/streams.js)

const { reply, badRequest } = require('../lib/reply');
const streams = require('../lib/streams');

// The message of the path when the request carries its stream key.
function authorised(request, context) {
  const scope = context.state.scope(request.scope);
  const message = scope.store('messages').get(request.params.id);
  if (!message || !message.streamKey) {
    return { refusal: reply.error(404, 'message not found') };
  }
  if (request.headers['x-stream-key'] !== message.streamKey) {
    return { refusal: reply.error(403, 'stream key does not match') };
  }
  return { message, stream: streams.streamOf(scope, message.id) };
}

function register(router, context) {
  router.post('/stream/:id/chunks', (request) => {
    const { refusal, message, stream } = authorised(request, context);
    if (refusal) {
      return refusal;
    }
    const chunks = request.json && request.json.chunks;
    if (!Array.isArray(chunks)) {
      throw badRequest('"chunks" (a list) is needed');
    }
    stream.httpBatches.push(chunks.length);
    const acks = chunks.map((chunk) => ({
      sequenceNumber: chunk && chunk.sequenceNumber,
      ack: streams.takePacket(message, stream, chunk && chunk.sequenceNumber, chunk && chunk.data),
    }));
    return reply.json({ acks });
  });
  router.post('/stream/:id/finish', (request) => {
    const { refusal, message, stream } = authorised(request, context);
    return refusal || reply.json({ ack: streams.finish(message, stream, 'http') });
  });
  router.post('/stream/:id/cancel', (request) => {
    const { refusal, message, stream } = authorised(request, context);
    return refusal || reply.json({ ack: streams.cancel(message, stream, 'http') });
  });

  router.post('/__control/streams', (request) => {
    const body = request.json;
    if (body === null || typeof body !== 'object' || Array.isArray(body)) {
      throw badRequest('a JSON object body is needed');
    }
    const controls = streams.controlsOf(context.state.scope(request.scope));
    if (body.ack !== undefined) controls.ack = body.ack === true;
    if (body.ackDelayMs !== undefined) controls.ackDelayMs = Number(body.ackDelayMs) || 0;
    if (body.dropAfter !== undefined) {
      controls.dropAfter = Number.isInteger(body.dropAfter) ? body.dropAfter : null;
    }
    return reply.json(controls);
  });
  router.get('/__control/streams/:id', (request) => {
    const scope = context.state.scope(request.scope);
    if (!scope.store('streams').has(request.params.id)) {
      return reply.error(404, 'no stream for this message');
    }
    return reply.json(streams.describe(streams.streamOf(scope, request.params.id)));
  });
}

module.exports = { register };
