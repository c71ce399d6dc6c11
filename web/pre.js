// Runs inside the game's module before the game starts: the data folder in IndexedDB, and the page's
// hooks (turneryDump, saving when the page is hidden).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // SDL keeps each game's data folder under /libsdl/<organisation>/<game>/; that folder lives in the
  // browser's IndexedDB and is read back in full before the game's first frame.
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('turnery-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('turnery: the saved games could not be read from IndexedDB:', err);
    removeRunDependency('turnery-saves');
  });
});

// Writes the data folder to IndexedDB. A save asked for while one is going runs once that one is done,
// so the last write always reaches the database.
(function () {
  var saving = false;
  var again = false;
  function save() {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    again = false;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn('turnery: the game could not be saved to IndexedDB:', err);
      if (Module.turnerySaved) Module.turnerySaved(err);
      if (again) save();
    });
  }
  Module.turnerySave = save;
  // A tab closed or sent to the background is saved as it goes (logs written since the last save too).
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') save();
  });
  window.addEventListener('pagehide', save);
})();

// The same JSON as the desktop build's --dump: scenes, objects, screen rectangles, preferences.
Module.turneryDump = function () {
  return JSON.parse(UTF8ToString(Module._turnery_dump_json()));
};
// How long the game's last frames took to run, in milliseconds: { frames, median, p99, max }; with
// `reset` the count starts again.
Module.turneryFrameTimes = function (reset) {
  return JSON.parse(UTF8ToString(Module._turnery_frame_times_json(reset ? 1 : 0)));
};

// Browsers start a page's sound only from a press: a tap (its touchend, on phones), a click or a key.
// The sound is resumed at every such press while it is held back, so it also comes back after a phone
// suspended it in the background (emscripten's own resume listens once, and to touchstart only, which
// phones do not count as a press).
function turneryAudioContext() {
  return typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
}
['pointerup', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function (name) {
  document.addEventListener(name, function () {
    var ctx = turneryAudioContext();
    if (ctx && ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume();
  }, true);
});
Module.turneryAudioContext = turneryAudioContext;

// A picture or model the game saved (into the page's memory) handed to the browser as a download.
Module.turneryOfferDownload = function (path) {
  var name = path.split('/').pop();
  try {
    var data = FS.readFile(path);
    var type = /\.png$/i.test(name) ? 'image/png' : 'application/octet-stream';
    var url = URL.createObjectURL(new Blob([data], { type: type }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 30000);
  } catch (e) {
    console.warn('turnery: could not offer ' + name + ' as a download:', e);
  }
};
