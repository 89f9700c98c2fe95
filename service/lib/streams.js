'use strict';
// The audio streams of started messages as the service takes them in, over the socket
// ("message:streamV2", "message:finishV2", "message:cancelV2", "message:pause", "message:resume")
// or over HTTP (POST /stream/:id/chunks|finish|cancel). A stream is found by the stream key that
// POST /v3/messages/start gave; what it received is kept per message, in sequence order, for tests
// to read (GET /__control/streams/:messageId). Shared by sockets/streams.js and routes/streams.js.

// The service's refusals of a stream emit.
const REFUSAL = {
  notFound: 'message not found',
  ended: 'stream ended, please start a new message',
  finished: 'stream finished',
  badStatus: 'invalid message status',
  badSequence: 'invalid sequence number',
};

// What the scope's tests set: acknowledge socket packets or not, after how long, and after which
// sequence the socket is dropped (once).
function controlsOf(scope) {
  return scope.store('streams.controls', () => ({ ack: true, ackDelayMs: 0, dropAfter: null }));
}

function messageByStreamKey(scope, streamKey) {
  if (typeof streamKey !== 'string') {
    return undefined;
  }
  for (const message of scope.store('messages').values()) {
    if (message.streamKey === streamKey) {
      return message;
    }
  }
  return undefined;
}

function streamOf(scope, messageId) {
  const streams = scope.store('streams');
  if (!streams.has(messageId)) {
    streams.set(messageId, {
      packets: new Map(), // sequence -> base64 data (the latest copy)
      receipts: new Map(), // sequence -> copies received
      socketPackets: 0,
      httpBatches: [], // the number of chunks of each HTTP batch, in arrival order
      finishes: [], // 'socket' or 'http', per finish taken
      cancels: [],
      pauses: 0,
      resumes: 0,
      state: 'streaming', // then 'finished' or 'cancelled'
    });
  }
  return streams.get(messageId);
}

// Takes one packet; answers the acknowledgement (the message id, or a refusal text).
function takePacket(message, stream, sequenceNumber, data) {
  if (stream.state === 'finished') {
    return REFUSAL.finished;
  }
  if (stream.state === 'cancelled') {
    return REFUSAL.ended;
  }
  if (!Number.isInteger(sequenceNumber) || sequenceNumber < 0 || typeof data !== 'string') {
    return REFUSAL.badSequence;
  }
  stream.packets.set(sequenceNumber, data);
  stream.receipts.set(sequenceNumber, (stream.receipts.get(sequenceNumber) || 0) + 1);
  return message.id;
}

function finish(message, stream, via) {
  if (stream.state === 'cancelled') {
    return REFUSAL.ended;
  }
  stream.state = 'finished';
  stream.finishes.push(via);
  message.status = 'active';
  return message.id;
}

function cancel(message, stream, via) {
  if (stream.state === 'finished') {
    return REFUSAL.finished;
  }
  stream.state = 'cancelled';
  stream.cancels.push(via);
  message.status = 'canceled';
  return message.id;
}

function describe(stream) {
  const sequences = [...stream.packets.keys()].sort((a, b) => a - b);
  let totalReceipts = 0;
  const receipts = {};
  for (const [sequence, copies] of stream.receipts) {
    receipts[sequence] = copies;
    totalReceipts += copies;
  }
  return {
    state: stream.state,
    sequences,
    packets: sequences.map((sequence) => ({ sequenceNumber: sequence,
                                            data: stream.packets.get(sequence) })),
    receipts,
    totalReceipts,
    socketPackets: stream.socketPackets,
    httpBatches: stream.httpBatches,
    finishes: stream.finishes,
    cancels: stream.cancels,
    pauses: stream.pauses,
    resumes: stream.resumes,
  };
}

module.exports = { REFUSAL, controlsOf, messageByStreamKey, streamOf, takePacket, finish, cancel,
                   describe };
