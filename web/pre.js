// Runs inside gatehold.js before the program starts: the page's arguments, the player's storage,
// sound after the first touch. The page (index.html) may set Module up before this runs.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  // Options from the address, such as ?scene=1&seed=7&autoplay, or the game-services server
  // as ?services=https://host:port. Only these few are passed on; the program checks their
  // values as it checks a command line.
  var allowed = {
    scene: true, seed: true, autoplay: true, seconds: true, 'log-events': true, services: true,
  };
  var args = [];
  if (typeof location !== 'undefined') {
    new URLSearchParams(location.search).forEach(function (value, key) {
      if (!allowed[key]) return;
      // A link with a server address the program would refuse still starts the game, on the
      // browser's own storage.
      if (key === 'services' && !/^https?:\/\/./.test(value)) {
        console.error('Game services: "' + value + '" is not an http:// or https:// address; ' +
                      'the saved games and scores stay in this browser');
        return;
      }
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
  }
  Module.arguments = (Module.arguments || []).concat(args);

  // The player record lives in the browser's storage (IndexedDB) under the folder SDL gives
  // as the per-user data folder. It is read before main() starts and written back after each
  // change; a write that comes while one is under way is written when that one ends.
  var storage = '/libsdl';
  var syncing = false;
  var again = false;
  function writeBack() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('Storage: cannot save the player record (' + error + ')');
      Module.storageWrites = (Module.storageWrites || 0) + 1;
      if (again) { again = false; writeBack(); }
    });
  }
  Module.persistStorage = writeBack;
  // Everything written so far is in the browser's storage.
  Module.storageSettled = function () { return !syncing && !again; };

  // A page has no user name; the toolchain makes one up ("web_user"), which would stand as the
  // player's name on a leaderboard. Without it the game names the player as it does anywhere
  // no user is known.
  Module.preRun = [].concat(Module.preRun || [], function () {
    if (typeof ENV !== 'undefined') ENV.USER = ENV.LOGNAME = undefined;
  });

  // Read while the program is still compiling, rather than after: the file system is there as
  // soon as the script has run (preInit), the program only later.
  var preInit = Module.preInit ? [].concat(Module.preInit) : [];
  preInit.push(function () {
    FS.mkdir(storage);
    FS.mount(IDBFS, {}, storage);
    addRunDependency('storage');
    FS.syncfs(true, function (error) {
      if (error) console.error('Storage: cannot read the player record (' + error + ')');
      removeRunDependency('storage');
    });
  });
  Module.preInit = preInit;

  if (typeof document !== 'undefined') {
    // A tab that is closed or hidden keeps whatever was written.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') writeBack();
    });

    // Browsers start sound only from a touch, click or key.
    var resumeSound = function () {
      var sdl = Module.SDL2;
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') {
        sdl.audioContext.resume();
      }
    };
    ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
      document.addEventListener(type, resumeSound, true);
    });
  }
})();
