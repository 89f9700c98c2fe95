'use strict';
// Message audio: a recording (a real Ogg Opus file a test uploads) served the ways the player
// reaches it: the whole file, an HLS playlist of it that lists segments as they are "recorded"
// (and #EXT-X-ENDLIST once the recording finished), a live Ogg stream that grows page by page
// while it plays and then ends, and the mp3 call answering a redirect to a signed file address.
//
//   POST /__control/audio/:messageId?audio_id=&token=&live=1&pages_per_segment=
//        body: the Ogg Opus bytes. Live: the header pages are there at once and each audio page
//        arrives as it would while recording (at its granule position after the upload);
//        otherwise the recording is finished at once. Answers {message_id, audio_id, pages,
//        segments}.
//   POST /__control/audio/:messageId/finish        everything arrives now (the recording ended)
//   GET  /__control/audio/:messageId/requests      the media requests: [{path, token}]
//
//   GET /media/:messageId/:audioId/audio.ogg       the whole file (Range supported) once finished
//   GET /media/:messageId/:audioId/stream.m3u8     media playlist; segments seg/<n>.ogg carry the
//   GET /media/:messageId/:audioId/low/stream.m3u8 token; the same playlist one level down
//   GET /media/:messageId/:audioId/master.m3u8     master playlist naming low/stream.m3u8 (relative,
//                                                  without the token)
//   GET /media/:messageId/:audioId/seg/:n.ogg      segment n (segment 0 starts with the headers)
//   GET /media/:messageId/:audioId/stream.opus     the live Ogg stream
//   GET /audio/:messageId/:audioId/mp3             302 to a signed audio.ogg address
//
// Media addresses carry the service token as the query parameter "hvtoken" or the header of the
// same name (always the header on the mp3 call); when the upload named a token, every media file
// checks it (401).
// The player's engine cannot send the test-scope header, so recordings are kept per message id
// for the whole service: tests use ids of their own.

const crypto = require('crypto');
const { reply, badRequest } = require('../lib/reply');

const recordings = new Map();

// The byte ranges and granule positions of the Ogg pages in `bytes`.
function oggPages(bytes) {
  const pages = [];
  let offset = 0;
  while (offset < bytes.length) {
    if (offset + 27 > bytes.length || bytes.toString('latin1', offset, offset + 4) !== 'OggS') {
      throw badRequest(`no Ogg page at byte ${offset}`);
    }
    const segments = bytes[offset + 26];
    const tableEnd = offset + 27 + segments;
    if (tableEnd > bytes.length) {
      throw badRequest(`a cut Ogg page at byte ${offset}`);
    }
    let size = 0;
    for (let i = offset + 27; i < tableEnd; ++i) {
      size += bytes[i];
    }
    const end = tableEnd + size;
    if (end > bytes.length) {
      throw badRequest(`a cut Ogg page at byte ${offset}`);
    }
    // Opus granule positions count 48 kHz samples.
    const granule = Number(bytes.readBigInt64LE(offset + 6));
    pages.push({ start: offset, end, atMs: Math.max(0, granule) / 48 });
    offset = end;
  }
  return pages;
}

function positiveInt(query, key, fallback) {
  const text = query.get(key);
  if (text === null) {
    return fallback;
  }
  const n = Number(text);
  if (!Number.isInteger(n) || n < 1) {
    throw badRequest(`${key} is a positive whole number`);
  }
  return n;
}

// How many pages have arrived by now.
function arrivedPages(recording) {
  if (recording.finished) {
    return recording.pages.length;
  }
  const elapsed = Date.now() - recording.createdAt;
  let count = recording.headerPages;
  while (count < recording.pages.length && recording.pages[count].atMs <= elapsed) {
    ++count;
  }
  if (count === recording.pages.length) {
    recording.finished = true;
  }
  return count;
}

function segmentCount(recording) {
  const audioPages = arrivedPages(recording) - recording.headerPages;
  const whole = Math.floor(audioPages / recording.pagesPerSegment);
  const partial = audioPages % recording.pagesPerSegment;
  return recording.finished && partial > 0 ? whole + 1 : whole;
}

// Segment n: its audio pages, after the header pages for the first one.
function segmentBytes(recording, n) {
  const first = recording.headerPages + n * recording.pagesPerSegment;
  const last = Math.min(first + recording.pagesPerSegment, recording.pages.length);
  const from = n === 0 ? 0 : recording.pages[first].start;
  return recording.bytes.subarray(from, recording.pages[last - 1].end);
}

// The audio time of segment n, in seconds.
function segmentSeconds(recording, n) {
  const first = recording.headerPages + n * recording.pagesPerSegment;
  const last = Math.min(first + recording.pagesPerSegment, recording.pages.length) - 1;
  const before = first > recording.headerPages ? recording.pages[first - 1].atMs : 0;
  return (recording.pages[last].atMs - before) / 1000;
}

function playlist(recording, token) {
  const query = token === null ? '' : `?hvtoken=${encodeURIComponent(token)}`;
  const count = segmentCount(recording);
  const seconds = Array.from({ length: count }, (_, n) => segmentSeconds(recording, n));
  const target = Math.max(1, Math.ceil(Math.max(0, ...seconds)));
  const lines = ['#EXTM3U', '#EXT-X-VERSION:3', `#EXT-X-TARGETDURATION:${target}`,
                 '#EXT-X-MEDIA-SEQUENCE:0'];
  for (let n = 0; n < count; ++n) {
    lines.push(`#EXTINF:${seconds[n].toFixed(3)},`, `seg/${n}.ogg${query}`);
  }
  if (recording.finished) {
    lines.push('#EXT-X-ENDLIST');
  }
  return `${lines.join('\n')}\n`;
}

function ogg(bytes, status = 200, headers = {}) {
  return { status, headers: { 'content-type': 'audio/ogg', ...headers }, body: bytes };
}

function rangeOf(header, size) {
  const found = /^bytes=(\d*)-(\d*)$/.exec(header || '');
  if (!found || (found[1] === '' && found[2] === '')) {
    return null;
  }
  let start;
  let end;
  if (found[1] === '') {
    start = Math.max(0, size - Number(found[2]));
    end = size - 1;
  } else {
    start = Number(found[1]);
    end = found[2] === '' ? size - 1 : Math.min(Number(found[2]), size - 1);
  }
  return start <= end && start < size ? { start, end } : { unsatisfiable: true };
}

// Streams the pages as they arrive and ends once the recording has finished.
function streamLive(recording, request) {
  const res = request.res;
  res.writeHead(200, { 'content-type': 'audio/ogg', 'cache-control': 'no-cache' });
  let sent = 0;
  let timer = null;
  const pump = () => {
    const count = arrivedPages(recording);
    if (count > sent) {
      res.write(recording.bytes.subarray(recording.pages[sent].start, recording.pages[count - 1].end));
      sent = count;
    }
    if (sent === recording.pages.length) {
      res.end();
      return;
    }
    timer = setTimeout(pump, 50);
  };
  request.raw.on('close', () => clearTimeout(timer));
  pump();
}

function register(router) {
  router.post('/__control/audio/:messageId', (request) => {
    const bytes = request.body;
    if (!bytes || bytes.length === 0) {
      throw badRequest('the Ogg Opus bytes are the body');
    }
    const pages = oggPages(bytes);
    // OpusHead and OpusTags are the first two pages.
    if (pages.length < 3) {
      throw badRequest('a recording has its two header pages and audio');
    }
    const query = request.query;
    const recording = {
      audioId: query.get('audio_id') || 'a1',
      token: query.get('token'),
      bytes,
      pages,
      headerPages: 2,
      pagesPerSegment: positiveInt(query, 'pages_per_segment', 5),
      createdAt: Date.now(),
      finished: query.get('live') !== '1',
      signature: crypto.randomBytes(12).toString('hex'),
      requests: [],
    };
    recordings.set(request.params.messageId, recording);
    return reply.json({
      message_id: request.params.messageId,
      audio_id: recording.audioId,
      pages: pages.length,
      segments: Math.ceil((pages.length - recording.headerPages) / recording.pagesPerSegment),
    }, 201);
  });

  router.post('/__control/audio/:messageId/finish', (request) => {
    const recording = recordings.get(request.params.messageId);
    if (!recording) {
      return reply.error(404, 'no such recording');
    }
    recording.finished = true;
    return reply.empty();
  });

  router.get('/__control/audio/:messageId/requests', (request) => {
    const recording = recordings.get(request.params.messageId);
    return recording ? reply.json(recording.requests) : reply.error(404, 'no such recording');
  });

  // The recording a media address names, after its token check; a reply when refused.
  const open = (request) => {
    const recording = recordings.get(request.params.messageId);
    if (!recording || recording.audioId !== request.params.audioId) {
      return { refused: reply.error(404, 'no such audio') };
    }
    // The token as a query parameter (the player's engine) or as the header (a download through
    // the client's HTTP stack).
    const token = request.query.get('hvtoken') ?? request.headers.hvtoken ?? null;
    recording.requests.push({ path: request.path, token });
    const signed = request.query.get('signature') === recording.signature;
    if (recording.token !== null && token !== recording.token && !signed) {
      return { refused: reply.error(401, 'the token is missing or wrong') };
    }
    return { recording, token };
  };

  const media = '/media/:messageId/:audioId';
  router.get(`${media}/audio.ogg`, (request) => {
    const { recording, refused } = open(request);
    if (refused) {
      return refused;
    }
    if (!arrivedPages(recording) || !recording.finished) {
      return reply.error(404, 'the recording has not finished');
    }
    const size = recording.bytes.length;
    const range = rangeOf(request.headers.range, size);
    if (range && range.unsatisfiable) {
      return { status: 416, headers: { 'content-range': `bytes */${size}` }, body: '' };
    }
    if (range) {
      return ogg(recording.bytes.subarray(range.start, range.end + 1), 206,
                 { 'accept-ranges': 'bytes', 'content-range': `bytes ${range.start}-${range.end}/${size}` });
    }
    return ogg(recording.bytes, 200, { 'accept-ranges': 'bytes' });
  });

  for (const path of [`${media}/stream.m3u8`, `${media}/low/stream.m3u8`]) {
    router.get(path, (request) => {
      const { recording, token, refused } = open(request);
      if (refused) {
        return refused;
      }
      return reply.text(playlist(recording, token), 200,
                        { 'content-type': 'application/vnd.apple.mpegurl' });
    });
  }

  router.get(`${media}/master.m3u8`, (request) => {
    const { refused } = open(request);
    if (refused) {
      return refused;
    }
    return reply.text('#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=32000,CODECS="opus"\nlow/stream.m3u8\n',
                      200, { 'content-type': 'application/vnd.apple.mpegurl' });
  });

  for (const path of [`${media}/seg/:segment`, `${media}/low/seg/:segment`]) {
    router.get(path, (request) => {
      const { recording, refused } = open(request);
      if (refused) {
        return refused;
      }
      const found = /^(\d+)\.ogg$/.exec(request.params.segment);
      const n = found ? Number(found[1]) : -1;
      if (n < 0 || n >= segmentCount(recording)) {
        return reply.error(404, 'no such segment');
      }
      return ogg(segmentBytes(recording, n));
    });
  }

  router.get(`${media}/stream.opus`, (request) => {
    const { recording, refused } = open(request);
    if (refused) {
      return refused;
    }
    streamLive(recording, request);
    return undefined;
  });

  router.get('/audio/:messageId/:audioId/mp3', (request) => {
    const recording = recordings.get(request.params.messageId);
    if (!recording || recording.audioId !== request.params.audioId) {
      return reply.error(404, 'no such audio');
    }
    const token = request.headers.hvtoken || request.query.get('hvtoken');
    if (recording.token !== null && token !== recording.token) {
      return reply.error(401, 'the token is missing or wrong');
    }
    const host = request.headers.host || 'stand-in';
    const { messageId, audioId } = request.params;
    const location = `http://${host}/media/${encodeURIComponent(messageId)}/` +
                     `${encodeURIComponent(audioId)}/audio.ogg?signature=${recording.signature}`;
    return reply.empty(302, { location });
  });
}

module.exports = { register };
