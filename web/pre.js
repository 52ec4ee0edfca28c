// Runs before the game's main: the data folder is IndexedDB's copy, loaded before main starts.
// The page passes --data-dir /data on the command line.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('lancers-data');
  // true: IndexedDB -> memory.
  FS.syncfs(true, function (error) {
    if (error) console.warn('lancers: saved progress could not be read: ' + error);
    removeRunDependency('lancers-data');
  });
});

// The frame loop keeps main's frames as they were when it started (src/platform/system/
// FrameLoop.cpp): from now on the stack starts below them.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  if (Module.lancersStackBase) stackRestore(Module.lancersStackBase);
});

// Called after each settings save. One save to IndexedDB at a time (each one transaction);
// a save asked for meanwhile follows when it ends, so the last state always lands.
(function () {
  var saving = false;
  var again = false;
  function save() {
    saving = true;
    again = false;
    // false: memory -> IndexedDB.
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.warn('lancers: progress could not be saved: ' + error);
      if (Module.lancersSaved) Module.lancersSaved(!error);
      if (again) save();
    });
  }
  Module.lancersPersist = function () {
    if (saving) again = true;
    else save();
  };
  Module.lancersSaving = function () { return saving || again; };
})();

// Browsers start sound only after the player's first touch, click or key; emscripten's own
// resume listens to touchstart, which does not count as one, so each of these tries again.
(function () {
  function resumeAudio() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      var audio = context && context.audioCtx;
      if (audio && audio.state === 'suspended') audio.resume();
    }
  }
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });
})();
