// The progress file lives in the browser's IndexedDB: /velmora is mounted from it, and main
// runs only once what was stored there has been read back.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/velmora');
  FS.mount(IDBFS, {}, '/velmora');
  addRunDependency('velmora-storage');
  FS.syncfs(true, function(error) {
    if (error) {
      console.warn('velmora: stored progress could not be read: ' + error);
    }
    removeRunDependency('velmora-storage');
  });
});
