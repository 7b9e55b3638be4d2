// The web player's side in the page: the pad from the keyboard, the mouse, touch and game
// controllers; the canvas at the largest whole multiple of 480 x 272 that fits; the browser's
// animation frames as vertical blanks; and the novels' files, fetched into the program's file
// system before it starts. Linked ahead of the program (--pre-js), as Module.hanashi.
(function () {
  const Select = 0x1, Start = 0x8, Up = 0x10, Right = 0x20, Down = 0x40, Left = 0x80, L = 0x100,
        R = 0x200, Triangle = 0x1000, Circle = 0x2000, Cross = 0x4000, Square = 0x8000;
  // The keys of the desktop window, by their place on the keyboard.
  const keys = {
    Enter: Cross, NumpadEnter: Cross, Space: Cross, KeyZ: Cross, Escape: Start,
    ArrowUp: Up, ArrowDown: Down, ArrowLeft: Left, ArrowRight: Right,
    KeyX: Circle, KeyA: Square, KeyS: Triangle, KeyQ: L, KeyW: R, KeyV: Select,
  };
  // The standard mapping of the Gamepad API, by position: the bottom face button is Cross.
  const gamepadButtons = [Cross, Circle, Square, Triangle, L, R, 0, 0, Select, Start, 0, 0,
                          Up, Down, Left, Right];

  let held = 0;  // buttons down on the keyboard, the mouse or the screen
  let taps = 0;  // buttons that went down since the last sample
  let frames = 0;
  let frameStart = 0;
  let waiting = [];

  function press(bit) { held |= bit; taps |= bit; }
  function release(bit) { held &= ~bit; }

  function canvas() { return document.getElementById('screen'); }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      document.documentElement.requestFullscreen();
    }
  }

  function fit() {
    const screen = canvas();
    if (!screen) return;
    const multiple = Math.max(1, Math.floor(Math.min(window.innerWidth / 480, window.innerHeight / 272)));
    screen.style.width = 480 * multiple + 'px';
    screen.style.height = 272 * multiple + 'px';
  }

  function listen() {
    window.addEventListener('keydown', (event) => {
      if (event.code === 'F11' || (event.code === 'Enter' && event.altKey)) {
        event.preventDefault();
        if (!event.repeat) toggleFullScreen();
        return;
      }
      const bit = keys[event.code];
      if (bit === undefined || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      if (!event.repeat) press(bit);
    });
    window.addEventListener('keyup', (event) => {
      const bit = keys[event.code];
      if (bit !== undefined) release(bit);
    });
    window.addEventListener('blur', () => { held = 0; });
    const screen = canvas();
    screen.addEventListener('mousedown', (event) => {
      if (event.button === 0) press(Cross);
      if (event.button === 2) press(Start);
    });
    window.addEventListener('mouseup', (event) => {
      if (event.button === 0) release(Cross);
      if (event.button === 2) release(Start);
    });
    screen.addEventListener('contextmenu', (event) => event.preventDefault());
    // A notch of the wheel is one press.
    screen.addEventListener('wheel', (event) => {
      event.preventDefault();
      if (event.deltaY < 0) taps |= Up;
      if (event.deltaY > 0) taps |= Down;
    }, {passive: false});
    // A tap reads on; a tap of two fingers opens the pause menu.
    let fingers = 0;
    screen.addEventListener('touchstart', (event) => {
      event.preventDefault();
      fingers = Math.max(fingers, event.touches.length);
    }, {passive: false});
    screen.addEventListener('touchend', (event) => {
      event.preventDefault();
      if (event.touches.length === 0) {
        taps |= fingers >= 2 ? Start : Cross;
        fingers = 0;
      }
    }, {passive: false});
    window.addEventListener('resize', fit);
    fit();
  }

  function controllers() {
    let buttons = 0, stickX = 128, stickY = 128;
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (const pad of pads) {
      if (!pad) continue;
      pad.buttons.forEach((button, index) => {
        if (button.pressed && gamepadButtons[index]) buttons |= gamepadButtons[index];
      });
      if (pad.axes.length >= 2) {
        stickX = Math.max(0, Math.min(255, Math.round(128 + pad.axes[0] * 128)));
        stickY = Math.max(0, Math.min(255, Math.round(128 + pad.axes[1] * 128)));
      }
    }
    return {buttons, stickX, stickY};
  }

  function animationFrame(time) {
    frames += 1;
    frameStart = time;
    const resume = waiting;
    waiting = [];
    resume.forEach((callback) => callback());
    requestAnimationFrame(animationFrame);
  }

  // Every file of the published novels, as files.json lists them, under the program's folder.
  async function fetchFiles() {
    const listing = await fetch('files.json');
    if (!listing.ok) throw new Error('files.json: ' + listing.status);
    const files = await listing.json();
    await Promise.all(files.map(async (path) => {
      const response = await fetch(path.split('/').map(encodeURIComponent).join('/'));
      if (!response.ok) throw new Error(path + ': ' + response.status);
      const bytes = new Uint8Array(await response.arrayBuffer());
      const folder = path.substring(0, path.lastIndexOf('/'));
      if (folder) FS.mkdirTree('/' + folder);
      FS.writeFile('/' + path, bytes);
    }));
  }

  let context = null;
  let image = null;
  Module.hanashi = {
    get animationFrames() { return frames; },
    nextAnimationFrame() { return new Promise((resolve) => waiting.push(resolve)); },
    // What is left of the 60 Hz frame that began at the last animation frame, less a margin.
    timeLeftInFrame() { return frameStart + 1000 / 60 - 4 - performance.now(); },
    samplePad() {
      const pad = controllers();
      const sampled = {buttons: held | taps | pad.buttons, taps, stickX: pad.stickX, stickY: pad.stickY};
      taps = 0;
      return sampled;
    },
    showFrame(pixels, width, height) {
      const screen = canvas();
      if (!context) {
        context = screen.getContext('2d');
        image = context.createImageData(width, height);
      }
      image.data.set(pixels);
      context.putImageData(image, 0, 0);
      Module.hanashi.shownFrames = (Module.hanashi.shownFrames || 0) + 1;
    },
    shownFrames: 0,
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency('hanashi-files');
    fetchFiles().then(() => removeRunDependency('hanashi-files'), (error) => {
      Module.printErr('The novels could not be loaded: ' + error.message);
    });
  });
  Module.onRuntimeInitialized = () => {
    listen();
    requestAnimationFrame(animationFrame);
  };
})();
