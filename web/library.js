// SDL's sound code calls these helpers of emscripten from its inline JavaScript, which the
// linker cannot see; ask for them here.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$autoResumeAudioContext', '$dynCall');

// The canvas's backing store: at most 2 drawing pixels per CSS pixel, and no more than a QHD
// screen's pixels in all. A phone at device scale 3 would otherwise fill 2.25 times the pixels
// for a picture the eye barely tells apart, and the frame rate is bound by that fill. SDL sizes
// the canvas (and reports its drawable size) by this ratio on every start and resize; touches
// and the mouse come in CSS pixels and are scaled by the same ratio, so they stay right.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var maxPixelsPerPoint = 2;
    var maxPixels = 2560 * 1440;
    var device = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
    var ratio = Math.min(device, maxPixelsPerPoint);
    if (typeof window == 'undefined') return ratio;
    var box = Module.canvas ? Module.canvas.getBoundingClientRect() : null;
    var points = box && box.width > 0 ? box.width * box.height : innerWidth * innerHeight;
    if (points * ratio * ratio > maxPixels) ratio = Math.max(1, Math.sqrt(maxPixels / points));
    return Math.min(ratio, device);
  },
});

// The game-services client's transport (src/platform/services/FetchTransport.cpp): one fetch
// per exchange, never awaited by the program, which polls for the reply each frame. Timeouts,
// a network failure and a reply over the cap all end as status 0, as on the desktop.
mergeInto(LibraryManager.library, {
  $gateholdFetch: { next: 1, exchanges: {} },

  gatehold_fetch_start__deps: ['$gateholdFetch'],
  gatehold_fetch_start: function (method, url, body, bodySize, bearer, maxBytes, answerMs, idleMs) {
    var id = gateholdFetch.next++;
    var exchange = { status: -1, reply: null, stop: function () {} };
    gateholdFetch.exchanges[id] = exchange;
    var controller = new AbortController();
    var timer = 0;
    function end(status, reply) {
      if (exchange.status >= 0) return;
      clearTimeout(timer);
      exchange.status = status;
      exchange.reply = reply;
    }
    exchange.stop = function () { end(0, null); controller.abort(); };
    function wait(ms) {
      clearTimeout(timer);
      timer = setTimeout(exchange.stop, ms);
    }

    var verb = UTF8ToString(method);
    var headers = {};
    var token = UTF8ToString(bearer);
    if (token) headers['Authorization'] = 'Bearer ' + token;
    // No cookies, no cache, and no redirect followed: the same exchange as the desktop's.
    var init = { method: verb, headers: headers, signal: controller.signal, mode: 'cors',
                 credentials: 'omit', cache: 'no-store', redirect: 'manual' };
    if (verb === 'POST' || verb === 'PUT') {
      headers['Content-Type'] = 'application/json';
      init.body = HEAPU8.slice(body, body + bodySize);
    }
    wait(answerMs);
    fetch(UTF8ToString(url), init).then(function (response) {
      if (exchange.status >= 0) return;
      // A redirect not followed: the browser hides its status, the desktop reports it.
      if (response.type === 'opaqueredirect') { end(300, null); return; }
      if (Number(response.headers.get('Content-Length')) > maxBytes) { exchange.stop(); return; }
      if (!response.body) { end(response.status, null); return; }
      var reader = response.body.getReader();
      var chunks = [];
      var size = 0;
      wait(idleMs);
      function read() {
        return reader.read().then(function (chunk) {
          if (exchange.status >= 0) return reader.cancel();
          if (chunk.done) {
            var whole = new Uint8Array(size);
            for (var i = 0, at = 0; i < chunks.length; at += chunks[i].length, i++) whole.set(chunks[i], at);
            end(response.status, whole);
            return;
          }
          size += chunk.value.length;
          if (size > maxBytes) { exchange.stop(); return; }
          chunks.push(chunk.value);
          wait(idleMs);
          return read();
        });
      }
      return read();
    }).catch(function () { end(0, null); });
    return id;
  },

  gatehold_fetch_status__deps: ['$gateholdFetch'],
  gatehold_fetch_status: function (id) {
    var exchange = gateholdFetch.exchanges[id];
    return exchange ? exchange.status : 0;
  },

  gatehold_fetch_reply_size__deps: ['$gateholdFetch'],
  gatehold_fetch_reply_size: function (id) {
    var exchange = gateholdFetch.exchanges[id];
    return exchange && exchange.reply ? exchange.reply.length : 0;
  },

  gatehold_fetch_take__deps: ['$gateholdFetch'],
  gatehold_fetch_take: function (id, into) {
    var exchange = gateholdFetch.exchanges[id];
    if (exchange && exchange.reply) HEAPU8.set(exchange.reply, into);
    delete gateholdFetch.exchanges[id];
  },

  gatehold_fetch_forget__deps: ['$gateholdFetch'],
  gatehold_fetch_forget: function (id) {
    var exchange = gateholdFetch.exchanges[id];
    if (exchange) exchange.stop();
    delete gateholdFetch.exchanges[id];
  },
});
