// The page side of src/platform/web: calls the game makes into the page. Every one runs on the
// page thread (__proxy: 'sync'), whichever thread calls it.
mergeInto(LibraryManager.library, {
  $PH: {
    dir: null,
    persistent: false,
    syncing: false,
    again: false,
    synced: '',
    failed: false,
    // Names, sizes and times of the folder's files: a copy is due when this changes.
    signature: function() {
      var out = [];
      var walk = function(path) {
        var names = FS.readdir(path);
        for (var i = 0; i < names.length; ++i) {
          if (names[i] === '.' || names[i] === '..') continue;
          var p = path + '/' + names[i];
          var st = FS.stat(p);
          if (FS.isDir(st.mode)) walk(p);
          else out.push(p + ':' + st.size + ':' + st.mtime.getTime());
        }
      };
      try { walk(PH.dir); } catch (e) { return 'unreadable'; }
      return out.join('|');
    },
    // IDBFS hands back the request's error event or a DOMException.
    reason: function(failure) {
      var e = failure && failure.target && failure.target.error ? failure.target.error : failure;
      return e && e.name ? e.name + (e.message ? ': ' + e.message : '') : String(e);
    },
    sync: function(force) {
      if (!PH.persistent) return;
      if (PH.syncing) { PH.again = true; return; }
      var sig = PH.signature();
      if (!force && sig === PH.synced) return;
      PH.syncing = true;
      FS.syncfs(false, function(failure) {
        PH.syncing = false;
        if (failure) {
          // The files stay in memory; the next tick tries again.
          if (!PH.failed) err('[page] E Saved store: copying to the browser\'s storage failed (' + PH.reason(failure) + '); trying again');
          PH.failed = true;
        } else {
          if (PH.failed) out('[page] I Saved store: copied to the browser\'s storage again');
          PH.failed = false;
          PH.synced = sig;
        }
        if (PH.again) { PH.again = false; PH.sync(false); }
      });
    },
  },

  // SDL sizes the canvas by this ratio (at start and on every resize): the page's pixel ratio,
  // capped so the drawing buffer stays within the page's budget (shell.html, Module.maxDrawPixels).
  emscripten_get_device_pixel_ratio__proxy: 'sync',
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    if (Module.heldPixelRatio) return Module.heldPixelRatio;
    var dpr = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
    var c = Module.canvas && Module.canvas.getBoundingClientRect ? Module.canvas.getBoundingClientRect() : null;
    var area = c && c.width > 0 && c.height > 0 ? c.width * c.height : innerWidth * innerHeight;
    var cap = Math.min(Module.maxPixelRatio || dpr, Math.sqrt((Module.maxDrawPixels || Infinity) / Math.max(1, area)));
    // The cap never goes below one pixel per page pixel; steps of 1/64 are exact in SDL's float,
    // so an unchanged ratio reads as unchanged.
    return Math.min(dpr, Math.max(1, Math.floor(cap * 64) / 64));
  },

  // SDL's Web Audio code calls autoResumeAudioContext and dynCall from its own inline scripts.
  ph_web_storage_open__deps: ['$PH', '$FS', '$IDBFS', '$autoResumeAudioContext', '$dynCall'],
  ph_web_storage_open: function(dirPtr, ready) {
    var dir = UTF8ToString(dirPtr);
    PH.dir = dir;
    var done = function(state) { {{{ makeDynCall('vi', 'ready') }}}(state); };
    var memoryOnly = function(state) {
      try { FS.unmount(dir); } catch (e) {}
      try { FS.mkdir(dir); } catch (e) {}
      done(state);
    };
    // persist: this tab holds the lock and copies every change back; otherwise it starts from a
    // snapshot of what the other tab saved and keeps its own changes in memory.
    var start = function(persist) {
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
        try { FS.mkdir(dir); } catch (e) {}
        FS.mount(IDBFS, {}, dir);
      } catch (e) {
        memoryOnly(1);
        return;
      }
      FS.syncfs(true, function(failure) {
        if (failure) { memoryOnly(persist ? 1 : 2); return; }
        if (!persist) { done(2); return; }
        PH.persistent = true;
        PH.synced = PH.signature();
        setInterval(function() { PH.sync(false); }, 250);
        var now = function() { PH.sync(true); };
        addEventListener('pagehide', now);
        document.addEventListener('visibilitychange', function() { if (document.visibilityState === 'hidden') now(); });
        done(0);
      });
    };
    if (navigator.locks && navigator.locks.request && typeof AbortController !== 'undefined') {
      // A reload's new page can ask before the old one has let go: wait a moment before deciding
      // that another tab has the game open.
      var patience = new AbortController();
      var timer = setTimeout(function() { patience.abort(); }, 2000);
      navigator.locks.request('prankhouse-saved-store', { signal: patience.signal }, function() {
        clearTimeout(timer);
        start(true);
        return new Promise(function() {});  // held while the page lives
      }).catch(function(e) {
        clearTimeout(timer);
        start(!(e && e.name === 'AbortError'));
      });
    } else {
      start(true);
    }
  },

  // The page hidden (1) or shown (0), told at once and then at every change, on the page thread.
  ph_web_watch_visibility__proxy: 'sync',
  ph_web_watch_visibility__sig: 'vi',
  ph_web_watch_visibility__deps: ['$dynCall'],
  ph_web_watch_visibility: function(changed) {
    var tell = function() { {{{ makeDynCall('vi', 'changed') }}}(document.visibilityState === 'hidden' ? 1 : 0); };
    document.addEventListener('visibilitychange', tell);
    tell();
  },

  // Module.gameStatus(): what PageStatus last wrote, as an object.
  ph_web_offer_status__proxy: 'sync',
  ph_web_offer_status__sig: 'v',
  ph_web_offer_status: function() {
    Module.gameStatus = function() { return JSON.parse(Module.ccall('ph_web_status', 'string', [], [])); };
  },

  ph_web_storage_sync__deps: ['$PH'],
  ph_web_storage_sync__proxy: 'sync',
  ph_web_storage_sync__sig: 'v',
  ph_web_storage_sync: function() { PH.sync(true); },

  ph_web_set_title__proxy: 'sync',
  ph_web_set_title__sig: 'vi',
  ph_web_set_title: function(text) { document.title = UTF8ToString(text); },

  ph_web_show_results__proxy: 'sync',
  ph_web_show_results__sig: 'vi',
  ph_web_show_results: function(text) {
    var t = UTF8ToString(text);
    document.title = t.split('\n').join('; ');
    var el = document.getElementById('results');
    if (el) { el.textContent = t; el.hidden = false; }
    var loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
  },

  ph_web_note__proxy: 'sync',
  ph_web_note__sig: 'vi',
  ph_web_note: function(text) {
    var el = document.getElementById('note');
    if (!el) return;
    el.textContent = UTF8ToString(text);
    el.hidden = false;
  },

  ph_web_query__proxy: 'sync',
  ph_web_query__sig: 'iii',
  ph_web_query: function(buffer, size) {
    var q = location.search.replace(/^\?/, '');
    stringToUTF8(q, buffer, size);
    return lengthBytesUTF8(q) < size ? lengthBytesUTF8(q) : size - 1;
  },

  ph_web_show_still__proxy: 'sync',
  ph_web_show_still__sig: 'vi',
  ph_web_show_still__deps: ['$FS'],
  ph_web_show_still: function(file) {
    var el = document.getElementById('still');
    if (!el) return;
    try {
      var bytes = FS.readFile(UTF8ToString(file));
      // A copy: a Blob may not be made over the shared memory the threads use.
      el.src = URL.createObjectURL(new Blob([new Uint8Array(bytes)], { type: 'image/png' }));
      el.hidden = false;
    } catch (e) {}
  },

  ph_web_hold_pixel_ratio__proxy: 'sync',
  ph_web_hold_pixel_ratio__sig: 'vd',
  ph_web_hold_pixel_ratio: function(ratio) { Module.heldPixelRatio = ratio > 0 ? ratio : 0; },

  ph_web_first_frame__proxy: 'sync',
  ph_web_first_frame__sig: 'v',
  ph_web_first_frame: function() {
    if (Module.onFirstFrame) Module.onFirstFrame();
  },

  ph_web_open_address__proxy: 'sync',
  ph_web_open_address__sig: 'ii',
  ph_web_open_address: function(address) {
    try {
      window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
      return 1;  // with noopener the browser says nothing of a blocked pop-up
    } catch (e) {
      return 0;
    }
  },

  ph_web_set_cursor__proxy: 'sync',
  ph_web_set_cursor__sig: 'vi',
  ph_web_set_cursor: function(visible) {
    if (Module.canvas) Module.canvas.style.cursor = visible ? 'auto' : 'none';
  },

  ph_web_keep_awake__proxy: 'sync',
  ph_web_keep_awake__sig: 'vi',
  ph_web_keep_awake: function(on) {
    if (Module.keepAwake) Module.keepAwake(on !== 0);
  },
});
