// Runs before the game starts: the saves folder lives in the browser's
// IndexedDB. Its stored copy is loaded before main(), and the game asks for a
// write-back after every save flush (tovranSyncSaves), so a closed tab keeps
// what was flushed.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/tovran';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  ENV['TOVRAN_DATA_DIR'] = dir;
  // ?log=info: the log keeps what a scripted run's log keeps (the cards played...).
  if (new URLSearchParams(location.search).get('log') === 'info') ENV['TOVRAN_WEB_LOG_INFO'] = '1';
  addRunDependency('tovran-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('Tovran: cannot read the saves from the browser storage: ' + err);
    removeRunDependency('tovran-saves');
  });
});

// One write-back at a time; a request during one runs once it has ended.
Module['tovranSync'] = { busy: false, again: false, done: 0 };
Module['tovranSyncSaves'] = function () {
  var s = Module['tovranSync'];
  if (s.busy) { s.again = true; return; }
  s.busy = true;
  FS.syncfs(false, function (err) {
    if (err) console.error('Tovran: cannot write the saves to the browser storage: ' + err);
    s.busy = false;
    s.done++;
    if (s.again) { s.again = false; Module['tovranSyncSaves'](); }
  });
};

// Frame figures for the page's tests: the engine reports each frame's step
// time (milliseconds) and the page keeps the last ones.
Module['tovranFrames'] = { count: 0, firstAt: 0, steps: [] };
Module['tovranFrame'] = function (stepMs) {
  var f = Module['tovranFrames'];
  if (f.count++ === 0) f.firstAt = performance.now();
  f.steps.push(stepMs);
  if (f.steps.length > 600) f.steps.shift();
};
