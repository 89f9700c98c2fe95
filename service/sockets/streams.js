'use strict';
// The stream emits of a message being recorded and the conversation rooms:
//   "message:streamV2" {streamKey, data (base64), sequenceNumber}
//   "message:finishV2" | "message:cancelV2" | "message:pause" | "message:resume" {streamKey}
//        acknowledged with the message id, or with one of the service's refusal texts
//   "subscribe:channel" <conversation id>  acknowledged with the id
//   "unsubscribe:channel" <conversation id>  acknowledged with "left"
// The scope's stream controls (routes/streams.js) hold every acknowledgement of these events back
// (the emit is still taken in), delay packet acknowledgements, or drop the socket's transport once
// a given packet arrived.

const streams = require('../lib/streams');

function payloadOf(args) {
  const payload = args[0];
  return payload !== null && typeof payload === 'object' && !Array.isArray(payload) ? payload : {};
}

function register(sockets) {
  sockets.on('message:streamV2', ({ socket, args, ack, scope }) => {
    const payload = payloadOf(args);
    const message = streams.messageByStreamKey(scope, payload.streamKey);
    const controls = streams.controlsOf(scope);
    if (!message) {
      if (ack) ack(streams.REFUSAL.notFound);
      return;
    }
    const stream = streams.streamOf(scope, message.id);
    stream.socketPackets += 1;
    const answer = streams.takePacket(message, stream, payload.sequenceNumber, payload.data);
    if (controls.dropAfter !== null && payload.sequenceNumber === controls.dropAfter) {
      // As a lost network: no acknowledgement, no DISCONNECT, the transport just goes.
      controls.dropAfter = null;
      socket.conn.close();
      return;
    }
    if (!ack || !controls.ack) {
      return;
    }
    if (controls.ackDelayMs > 0) {
      setTimeout(() => ack(answer), controls.ackDelayMs);
    } else {
      ack(answer);
    }
  });

  const control = (event, take) => {
    sockets.on(event, ({ args, ack, scope }) => {
      const message = streams.messageByStreamKey(scope, payloadOf(args).streamKey);
      const answer = message ? take(message, streams.streamOf(scope, message.id))
                             : streams.REFUSAL.notFound;
      if (ack && streams.controlsOf(scope).ack) ack(answer);
    });
  };
  control('message:finishV2', (message, stream) => streams.finish(message, stream, 'socket'));
  control('message:cancelV2', (message, stream) => streams.cancel(message, stream, 'socket'));
  const pauseOrResume = (field) => (message, stream) => {
    if (stream.state !== 'streaming') {
      return streams.REFUSAL.badStatus;
    }
    stream[field] += 1;
    return message.id;
  };
  control('message:pause', pauseOrResume('pauses'));
  control('message:resume', pauseOrResume('resumes'));

  sockets.on('subscribe:channel', ({ socket, args, ack, scope }) => {
    const id = args[0];
    if (typeof id === 'string') {
      socket.join(`channel:${id}`);
    }
    if (ack && streams.controlsOf(scope).ack) ack(typeof id === 'string' ? id : null);
  });
  sockets.on('unsubscribe:channel', ({ socket, args, ack, scope }) => {
    if (typeof args[0] === 'string') {
      socket.leave(`channel:${args[0]}`);
    }
    if (ack && streams.controlsOf(scope).ack) ack('left');
  });
}

module.exports = { register };
