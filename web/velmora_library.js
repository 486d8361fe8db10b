// What the browser's emulation of the media library leaves out, and the page's storage.
mergeInto(LibraryManager.library, {
  // The emulation's colour key does nothing, so keyed pixels would be drawn. A sheet never
  // changes after it is decoded, so its keyed pixels are made transparent once, here.
  SDL_SetColorKey__deps: ['$SDL'],
  SDL_SetColorKey: function(surface, flags, key) {
    if (!(flags & 0x00020000 /* SDL_SRCCOLORKEY */)) {
      return 0;
    }
    var sheet = SDL.surfaces[surface];
    var image = sheet.ctx.getImageData(0, 0, sheet.width, sheet.height);
    var pixels = image.data;
    var r = key & 0xff, g = (key >> 8) & 0xff, b = (key >> 16) & 0xff;
    for (var i = 0; i < pixels.length; i += 4) {
      if (pixels[i] === r && pixels[i + 1] === g && pixels[i + 2] === b) {
        pixels[i + 3] = 0;
      }
    }
    sheet.ctx.putImageData(image, 0, 0);
    return 0;
  },

  // The emulation gives the keypad's Enter the main Enter's code; the game takes each as its
  // own key, as the desktop does, so the keypad's is given the code the emulation names it by.
  webTellKeypadEnter__deps: ['$SDL'],
  webTellKeypadEnter: function(keypadEnter) {
    var lookUp = SDL.lookupKeyCodeForEvent;
    SDL.lookupKeyCodeForEvent = function(event) {
      if (event.keyCode === 13 && event.location === 3 /* KeyboardEvent.DOM_KEY_LOCATION_NUMPAD */) {
        return keypadEnter;
      }
      return lookUp(event);
    };
  },

  // Every event the emulation takes from the page, and the page hidden or shown, wakes the
  // game first (pacing_web.cpp). Called before the emulation listens for any.
  webListenForWakes__deps: ['$SDL'],
  webListenForWakes: function() {
    var receive = SDL.receiveEvent;
    SDL.receiveEvent = function(event) {
      Module['_webWake']();
      return receive(event);
    };
    document.addEventListener('visibilitychange', function() {
      Module['_webPageShown'](document.hidden ? 0 : 1);
    });
  },

  // Whether the emulation holds events no frame has taken yet.
  webEventsQueued__deps: ['$SDL'],
  webEventsQueued: function() {
    return SDL.events.length > 0;
  },

  // The window icon becomes the page's icon, its keyed pixels transparent.
  SDL_WM_SetIcon__deps: ['$SDL'],
  SDL_WM_SetIcon: function(icon) {
    var link = document.querySelector('link[rel~="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.href = SDL.surfaces[icon].canvas.toDataURL('image/png');
  },

  // A decoded sheet's pixels, red, green, blue and alpha bytes row by row, into rgba.
  webSheetPixels__deps: ['$SDL'],
  webSheetPixels: function(surface, rgba) {
    var sheet = SDL.surfaces[surface];
    HEAPU8.set(sheet.ctx.getImageData(0, 0, sheet.width, sheet.height).data, rgba);
  },

  // Rows of the frame, as red, green, blue and alpha bytes, onto the canvas from row top.
  webPutRows: function(rgba, width, top, rows) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * rows * 4);
    Module['canvas'].getContext('2d').putImageData(new ImageData(pixels, width, rows), 0, top);
  },

  // The mixer is held after a second of silence, as on the desktop, and let go as the next
  // effects start: a held mixer's audio context is suspended, so the browser renders nothing
  // while nothing sounds. (The emulation's lock does nothing; a running context costs its
  // audio thread and the browser's audio service all the time.)
  SDL_LockAudio__deps: ['$SDL'],
  SDL_LockAudio: function() {
    if (SDL.audioContext && SDL.audioContext.state !== 'closed') {
      SDL.audioContext.suspend();
    }
  },
  SDL_UnlockAudio__deps: ['$SDL'],
  SDL_UnlockAudio: function() {
    if (SDL.audioContext && SDL.audioContext.state !== 'closed' &&
        (!navigator.userActivation || navigator.userActivation.hasBeenActive)) {
      SDL.audioContext.resume();
    }
  },

  // The emulation plays every sound through an equal-power panner set to the middle, which
  // sends a mono sound to each side 3 dB down; the desktop sends it to both at full level.
  webKeepMonoLevel__deps: ['$SDL'],
  webKeepMonoLevel: function() {
    var play = SDL.playWebAudio;
    SDL.playWebAudio = function(audio) {
      play(audio);
      if (audio && audio.webAudioGainNode && audio.webAudioNode.buffer.numberOfChannels === 1) {
        audio.webAudioGainNode.gain.value = audio.volume * Math.SQRT2;
      }
    };
  },

  // Writes what changed under /velmora back to IndexedDB. Another page of the game may have
  // stored its progress since this one read it: the stored file is read first and merged into
  // this page's table, all under one lock that every page of the game takes for it, so no
  // page's write can come between another's read and write. Saves that come while a write is
  // still running are gathered into one more write after it.
  $webStorage: {busy: false, again: false},
  webStoreProgress__deps: ['$webStorage', '$FS', '$IDBFS', 'malloc', 'free'],
  webStoreProgress: function() {
    if (webStorage.busy) {
      webStorage.again = true;
      return;
    }
    webStorage.busy = true;
    function merge(contents) {
      if (!contents) {
        return;
      }
      var text = _malloc(contents.length + 1);
      HEAPU8.set(contents, text);
      HEAPU8[text + contents.length] = 0;
      Module['_webMergeStoredProgress'](text, contents.length);
      _free(text);
    }
    // The stored progress file's bytes, as the storage of the /velmora mount keeps them.
    function readStored() {
      return new Promise(function(done) {
        var request = indexedDB.open('/velmora');
        request.onerror = function() { done(null); };
        request.onsuccess = function() {
          var db = request.result;
          try {
            var get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/velmora/velmora.cfg');
            get.onsuccess = function() { db.close(); done(get.result && get.result.contents); };
            get.onerror = function() { db.close(); done(null); };
          } catch (error) {
            db.close();
            done(null);
          }
        };
      });
    }
    // Puts into the storage the files this page wrote since it last read or stored them, and
    // removes the ones it removed since; every other stored file is left as it is, for another
    // page may have made or changed it. (The file system's own sync would copy this page's
    // folder over the stored one whole.)
    function storeChanges() {
      return new Promise(function(done) {
        var known = Module['storedFileTimes'] || {};
        var now = webFileTimes(); // storage.js
        var changed = Object.keys(now).filter(function(path) { return known[path] !== now[path]; });
        var removed = Object.keys(known).filter(function(path) { return !(path in now); });
        if (!changed.length && !removed.length) {
          done();
          return;
        }
        function failed(error) {
          console.warn('velmora: progress could not be stored: ' + error);
          done();
        }
        IDBFS.getDB('/velmora', function(error, db) {
          if (error) {
            failed(error);
            return;
          }
          try {
            var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            changed.sort().forEach(function(path) {
              IDBFS.loadLocalEntry(path, function(error, entry) {
                if (!error) {
                  store.put(entry, path);
                }
              });
            });
            removed.forEach(function(path) {
              store.delete(path);
            });
            transaction.oncomplete = function() {
              Module['storedFileTimes'] = now;
              done();
            };
            transaction.onabort = function() {
              failed(transaction.error);
            };
          } catch (error) {
            failed(error);
          }
        });
      });
    }
    function write() {
      return readStored().then(function(contents) {
        merge(contents);
        return storeChanges();
      });
    }
    var written = navigator.locks ? navigator.locks.request('velmora-progress', write) : write();
    written.then(function() {
      webStorage.busy = false;
      if (webStorage.again) {
        webStorage.again = false;
        _webStoreProgress();
      }
    });
  },

  // The Web Worker that works out the editor's verdicts and the hint's plans
  // (solver_worker_web.cpp): this program again, from the module the page compiled. 0 when
  // it cannot be had, and the boards are worked out in the frames.
  $webSolver: {worker: null},
  webStartSolverWorker__deps: ['$webSolver'],
  webStartSolverWorker: function() {
    var program = Module['wasmModule'];
    if (typeof Worker === 'undefined' || !program) {
      return 0;
    }
    var worker;
    try {
      worker = new Worker('solver-worker.js');
    } catch (error) {
      console.warn('velmora: the solver\'s worker could not start: ' + error);
      return 0;
    }
    worker.onmessage = function(event) {
      var answer = event.data;
      Module['ccall']('webSolverAnswered', null, ['number', 'number', 'number', 'array'],
                      [answer.worker, answer.serial, answer.steps, answer.answer]);
    };
    worker.onerror = function(event) {
      console.warn('velmora: the solver\'s worker stopped: ' + event.message);
      webSolver.worker = null;
      Module['ccall']('webSolverWorkerFailed', null, [], []);
    };
    worker.postMessage({program: program});
    webSolver.worker = worker;
    return 1;
  },

  // A board and its job, as their bytes, to the Web Worker.
  webPostSolverJob__deps: ['$webSolver'],
  webPostSolverJob: function(worker, serial, level, levelSize, job, jobSize, answerSize) {
    if (!webSolver.worker) {
      return;
    }
    webSolver.worker.postMessage({worker: worker, serial: serial, answerSize: answerSize,
                                  level: HEAPU8.slice(level, level + levelSize),
                                  job: HEAPU8.slice(job, job + jobSize)});
  },

  // Pasted text goes to the editor's code box. The box takes digits from the first 64 KiB of
  // a text, so only that much is handed over, whatever the size of the paste.
  $webPasteText: function(text) {
    Module['ccall']('webPaste', null, ['string'], [String(text).slice(0, 65535)]);
  },

  // Ctrl+V in the page, or the browser's own Paste command, sends the page a paste event.
  webListenForPaste__deps: ['$webPasteText'],
  webListenForPaste: function() {
    document.addEventListener('paste', function(event) {
      var data = event.clipboardData;
      if (data) {
        webPasteText(data.getData('text/plain'));
        event.preventDefault();
      }
    });
  },

  // Asks the browser for the clipboard's text; when it comes, it is pasted as the paste event
  // would paste it. Without the clipboard API or the player's permission nothing comes.
  webRequestClipboardText__deps: ['$webPasteText'],
  webRequestClipboardText: function() {
    if (!navigator.clipboard || !navigator.clipboard.readText) {
      return;
    }
    navigator.clipboard.readText().then(webPasteText, function() {});
  },

  // Left Ctrl+C in the editor: the board's code onto the clipboard. The key press lets the
  // page write it; without the clipboard API there is nowhere to copy to.
  webCopyText: function(text) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      return false;
    }
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function() {});
    return true;
  },

  // A changed #<code> in the address opens that level, as the link did at start.
  webListenForLinks: function() {
    window.addEventListener('hashchange', function() {
      Module['ccall']('webOpenLinkedLevel', null, [], []);
    });
  },

  // The game was ended with Esc: the page says so.
  webGameEnded: function() {
    if (Module['onGameEnded']) {
      Module['onGameEnded']();
    }
  },

  // The level code of the page's address, #<30 digits>, into buffer; 0 when there is none.
  webLinkedCode: function(buffer, capacity) {
    var code = decodeURIComponent(location.hash.slice(1));
    if (!/^[0-9]{30}$/.test(code)) {
      return 0;
    }
    stringToUTF8(code, buffer, capacity);
    return 1;
  },
});
