// Runs inside the game's module before main (linked with --pre-js). The data directory lives in
// IndexedDB: it is read back before the game starts, and written back whenever the game flushes
// it (engine/platform/WebFiles.cpp), one write-back at a time. The content is packaged beside the
// wasm and mounted at /content.
var blocksideDataDirectory = '/data';

Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', blocksideDataDirectory]);
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  ENV['BLOCKSIDE_CONTENT_DIR'] = '/content';
  FS.mkdir(blocksideDataDirectory);
  FS.mount(IDBFS, {}, blocksideDataDirectory);
  addRunDependency('blockside-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('blockside: cannot read the saved data from IndexedDB: ' + error);
    removeRunDependency('blockside-data');
  });
}]);

// How many write-backs have finished, and whether one is running or asked for: the page's
// tests wait on these before they reload.
Module['dataWritesDone'] = 0;
Module['dataWritePending'] = function () { return persisting || persistAgain; };
var persisting = false, persistAgain = false;

function persistNow() {
  persisting = true;
  FS.syncfs(false, function (error) {
    if (error) console.error('blockside: cannot write the saved data to IndexedDB: ' + error);
    else Module['dataWritesDone']++;
    persisting = false;
    if (persistAgain) {
      persistAgain = false;
      persistNow();
    }
  });
}

Module['persistDataDirectory'] = function () {
  if (persisting) persistAgain = true;
  else persistNow();
};
