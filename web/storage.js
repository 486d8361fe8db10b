// The progress file lives in the browser's IndexedDB: /velmora is mounted from it, and main
// runs only once what was stored there has been read back.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  if (Module['solverWorker']) {
    return; // the solver's worker (solver-worker.js) has no files
  }
  FS.mkdir('/velmora');
  FS.mount(IDBFS, {}, '/velmora');
  addRunDependency('velmora-storage');
  FS.syncfs(true, function(error) {
    if (error) {
      console.warn('velmora: stored progress could not be read: ' + error);
    }
    // What the page now holds is what it read: each save stores only what changed since.
    Module['storedFileTimes'] = webFileTimes();
    removeRunDependency('velmora-storage');
  });
});

// The modification times of the files and folders under /velmora, by path.
function webFileTimes() {
  var times = {};
  IDBFS.getLocalSet(FS.lookupPath('/velmora').node.mount, function(error, local) {
    if (!error) {
      Object.keys(local.entries).forEach(function(path) {
        times[path] = local.entries[path]['timestamp'].getTime();
      });
    }
  });
  return times;
}
