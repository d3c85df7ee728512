// Runs inside the game's module before main (linked with --pre-js). The data directory lives in
// IndexedDB, in the database and records of emscripten's IDBFS: it is read into memory before
// the game starts, and the game's files service (engine/platforms/WebFiles.cpp) hands back the
// files it changed each time it flushes them, which are then written to IndexedDB file by file,
// one write-back at a time. The content is packaged beside the wasm and mounted at /content.
var blocksideDataDirectory = '/data';

Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', blocksideDataDirectory]);
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  ENV['BLOCKSIDE_CONTENT_DIR'] = '/content';
  FS.mkdir(blocksideDataDirectory);
  FS.mount(IDBFS, {}, blocksideDataDirectory);
  addRunDependency('blockside-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('blockside: cannot read the saved data from IndexedDB: ' + describeStorageError(error));
    if (IDBFS.dbs[blocksideDataDirectory]) watchDatabase(IDBFS.dbs[blocksideDataDirectory]);
    removeRunDependency('blockside-data');
  });
}]);

// Write-backs are numbered from 1. `dirty` holds the files waiting for the next one: those the
// game flushed since the last write-back began, and those of a write-back that failed, which
// the next one tries again.
var writeBack = {dirty: new Set(), asked: 0, finished: 0, running: false, failure: ''};

// The game's files service: write these files back, in the background. Returns the number of
// the write-back that will have them.
Module['writeBackDataFiles'] = function (paths) {
  paths.forEach(function (path) { writeBack.dirty.add(path); });
  writeBack.asked++;
  if (!writeBack.running) writeBackNow();
  return writeBack.asked;
};

// Up to which write-back all have finished, and why the latest finished one failed ('' when it
// did not).
Module['dataWriteBack'] = function () {
  return {finished: writeBack.finished, failure: writeBack.failure};
};

// How many write-backs have succeeded, and whether one is running or waiting: the page waits
// on these before it lets another tab have the data, and so do its tests before they reload.
Module['dataWritesDone'] = 0;
Module['dataWritePending'] = function () { return writeBack.running || writeBack.asked > writeBack.finished; };

function writeBackNow() {
  var upTo = writeBack.asked;
  var paths = Array.from(writeBack.dirty);
  writeBack.dirty.clear();
  writeBack.running = true;
  storeFiles(paths, true, function (error) {
    writeBack.running = false;
    writeBack.finished = upTo;
    if (error) {
      writeBack.failure = 'cannot write ' + paths.join(', ') + ' to the browser\'s storage: ' + describeStorageError(error);
      console.error('blockside: ' + writeBack.failure);
      paths.forEach(function (path) { writeBack.dirty.add(path); });
    } else {
      writeBack.failure = '';
      Module['dataWritesDone']++;
    }
    if (writeBack.asked > writeBack.finished) writeBackNow();
  });
}

// Writes each file as it is in memory now, or deletes its record when it is gone, all in one
// transaction. A connection that the browser closed (the site's data cleared while the page is
// open) or that fails otherwise is opened again, and the files written once more.
function storeFiles(paths, mayRetry, done) {
  var retryOrFail = function (error) {
    forgetDatabase();
    if (mayRetry) storeFiles(paths, false, done);
    else done(error);
  };
  IDBFS.getDB(blocksideDataDirectory, function (error, db) {
    if (error || !db) return retryOrFail(error || new Error('IndexedDB did not open'));
    watchDatabase(db);
    var transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      recordsFor(paths).forEach(function (record) {
        if (record.entry) store.put(record.entry, record.path);
        else store.delete(record.path);
      });
    } catch (e) {
      if (transaction) try { transaction.abort(); } catch (ignored) {}
      return retryOrFail(e);
    }
    transaction.oncomplete = function () { done(null); };
    transaction.onabort = function () { retryOrFail(transaction.error || new Error('the write was aborted')); };
  });
}

// The records IDBFS reads back at the next start: each file with its folders below the data
// directory, or no entry for a path that is gone.
function recordsFor(paths) {
  var records = new Map();
  paths.forEach(function (path) {
    var entry = localEntry(path);
    records.set(path, entry);
    if (!entry) return;
    for (var folder = PATH.dirname(path); folder.length > blocksideDataDirectory.length; folder = PATH.dirname(folder))
      if (!records.has(folder)) records.set(folder, localEntry(folder));
  });
  return Array.from(records, function (pair) { return {path: pair[0], entry: pair[1]}; });
}

function localEntry(path) {
  var found = FS.analyzePath(path);
  if (!found.exists) return null;
  var stat = FS.stat(path);
  if (FS.isDir(stat.mode)) return {timestamp: stat.mtime, mode: stat.mode};
  // A copy of exactly the file's bytes: MEMFS keeps spare room behind them.
  var contents = new Uint8Array(MEMFS.getFileDataAsTypedArray(found.object));
  return {timestamp: stat.mtime, mode: stat.mode, contents: contents};
}

// A connection the browser closes, or that another page wants closed to delete or upgrade the
// database, is let go, so that the next write-back opens a new one.
function watchDatabase(db) {
  if (db.blocksideWatched) return;
  db.blocksideWatched = true;
  db.onclose = forgetDatabase;
  db.onversionchange = function () {
    db.close();
    forgetDatabase();
  };
}

function forgetDatabase() {
  var db = IDBFS.dbs[blocksideDataDirectory];
  delete IDBFS.dbs[blocksideDataDirectory];
  if (db) try { db.close(); } catch (ignored) {}
}

// Short, for the game's "Could not save the game" message, which shows the reason after the
// last colon.
function describeStorageError(error) {
  if (!error) return 'unknown error';
  if (error.name === 'QuotaExceededError') return 'the browser\'s storage for this site is full';
  var text = error.message || error.name || String(error);
  return text.replace(/: /g, ' - ');
}
