// The page's side of the web edition, run inside the program's module: the browser's storage,
// the canvas, input events, the file buttons, share links and the hooks the browser test reads.

(function () {
  'use strict';

  const kHome = '/quendix';
  const kShare = '/share';
  const kWidth = 640;
  const kHeight = 400;

  let canvasContext = null;
  let wake = null;
  let syncing = null;
  let lastSync = 0;
  let ended = false;
  const renderTimes = [];

  function status(text) {
    const line = document.getElementById('status');
    if (line) line.textContent = text;
  }

  // ---- Storage: the start folder lives in IndexedDB -------------------------------------------

  // Writes what changed in the start folder to the browser's storage; resolves when it is there.
  function persist() {
    if (syncing) return syncing.then(persist);
    syncing = new Promise((resolve) => {
      FS.syncfs(false, (error) => {
        syncing = null;
        lastSync = Date.now();
        if (error) status('The files could not be saved in the browser: ' + error);
        resolve(!error);
      });
    });
    return syncing;
  }

  Module.quendixIdle = function () {
    if (!syncing && Date.now() - lastSync > 1000) persist();
  };

  // ---- Share links: #NAME.EXT:deflated text form, base64url ------------------------------------

  function toBase64Url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  async function throughStream(bytes, stream) {
    const response = new Response(new Blob([bytes]).stream().pipeThrough(stream));
    return new Uint8Array(await response.arrayBuffer());
  }

  async function shareLinkOf(fileName, text) {
    const carried = await askProgram('link-text', text);
    const packed = await throughStream(new TextEncoder().encode(carried), new CompressionStream('deflate'));
    return location.origin + location.pathname + '#' + fileName + ':' + toBase64Url(packed);
  }

  // The document of the link this page was opened with, into /share for the program to place.
  async function readShareLink() {
    const hash = decodeURIComponent(location.hash.slice(1));
    const colon = hash.indexOf(':');
    if (colon <= 0) return;
    const fileName = hash.slice(0, colon);
    try {
      const text = new TextDecoder().decode(await throughStream(fromBase64Url(hash.slice(colon + 1)), new DecompressionStream('deflate')));
      FS.writeFile(kShare + '/' + fileName, text);
    } catch (error) {
      status('The link carries no readable document (' + error + ').');
    }
    history.replaceState(null, '', location.pathname + location.search);  // a reload opens the folder, not the link again
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(kHome);
    FS.mount(IDBFS, {}, kHome);
    FS.mkdir(kShare);
    addRunDependency('quendix-storage');
    FS.syncfs(true, (error) => {
      if (error) status('The browser storage cannot be read: ' + error);
      readShareLink().finally(() => removeRunDependency('quendix-storage'));
    });
  });

  // ---- The program's calls --------------------------------------------------------------------

  Module.quendixShowPicture = function (rgba, width, height) {
    if (!canvasContext) return;
    canvasContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  };

  Module.quendixWaitForInput = function (waitMs) {
    return new Promise((resolve) => {
      const timer = setTimeout(done, waitMs);
      function done() {
        clearTimeout(timer);
        if (wake === done) wake = null;
        resolve();
      }
      wake = done;
    });
  };

  Module.quendixRenderTime = function (ms) {
    renderTimes.push(ms);
    status('Processing time of the last picture: ' + Math.round(ms) + ' ms');
  };

  // The program has ended (Exit Program): its files are stored, the page says how to go on.
  Module.quendixEnded = function () {
    ended = true;
    persist();
    status('QUENDIX 3D has ended; your files are kept. Reload the page to start it again.');
  };

  Module.quendixFail = function (text) {
    status(text);
    alert(text);
  };
  Module.quendixTell = status;

  function wakeProgram() {
    if (wake) wake();
  }

  // ---- Requests to the program -------------------------------------------------------------------

  // The page asks; the program answers from inside its own polls and waits (so that its work may
  // wait in turn, as a save does for the browser's storage). Each request is a list of strings,
  // its name first; the answer is a string.
  const requests = Module.quendixRequests = [];
  function askProgram(...parts) {
    return new Promise((resolve) => {
      requests.push({ parts: parts.map(String), resolve });
      wakeProgram();
    });
  }

  // ---- Input ----------------------------------------------------------------------------------

  function sendKey(key, code, shift, ctrl, alt) {
    askProgram('key', key, code, shift ? 1 : 0, ctrl ? 1 : 0, alt ? 1 : 0);
  }

  // Keys the page leaves to the browser while the screen has the focus: lone modifiers.
  const kBrowserKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock', 'OS']);

  function typingIntoPage(event) {
    const target = event.target;
    return target && (target.tagName === 'INPUT' || target.tagName === 'SELECT' || target.tagName === 'TEXTAREA');
  }

  function onKey(event) {
    if (!Module.calledRun || ended || typingIntoPage(event)) return;
    askProgram('ctrl', event.ctrlKey ? 1 : 0);
    if (event.type !== 'keydown' || kBrowserKeys.has(event.key)) return;
    sendKey(event.key, event.code, event.shiftKey, event.ctrlKey, event.altKey);
    event.preventDefault();
  }

  function pictureXY(canvas, event) {
    const box = canvas.getBoundingClientRect();
    return [(event.clientX - box.left) * kWidth / box.width, (event.clientY - box.top) * kHeight / box.height];
  }

  function attachCanvas(canvas) {
    canvas.width = kWidth;
    canvas.height = kHeight;
    canvasContext = canvas.getContext('2d');
    canvas.addEventListener('mousemove', (event) => {
      if (!Module.calledRun) return;
      const [x, y] = pictureXY(canvas, event);
      askProgram('mouse', x, y);
    });
    for (const type of ['mousedown', 'mouseup']) {
      canvas.addEventListener(type, (event) => {
        if (!Module.calledRun || event.button === 1) return;
        const [x, y] = pictureXY(canvas, event);
        const button = event.button === 0 ? 0 : 1, down = type === 'mousedown' ? 1 : 0;
        askProgram('mouse', x, y);
        askProgram('button', button, down);
        event.preventDefault();
      });
    }
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    document.addEventListener('keydown', onKey);
    document.addEventListener('keyup', onKey);
  }

  // ---- Files ----------------------------------------------------------------------------------

  // Every file of the start folder, as paths below it ("WORK/GLOSSY.WBJ").
  function listFiles(folder = kHome, prefix = '') {
    const names = [];
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..' || name.startsWith('.')) continue;
      const path = folder + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) names.push(...listFiles(path, prefix + name + '/'));
      else names.push(prefix + name);
    }
    return names.sort();
  }

  function saveBlob(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The name a folder already has for fileName, matched without regard to case, or null.
  function existingName(folder, fileName) {
    const wanted = fileName.toUpperCase();
    for (const name of FS.readdir(folder)) if (name.toUpperCase() === wanted) return name;
    return null;
  }

  // An uploaded file into the work directory (documents, their text forms, data files) or the
  // video directory (.VDO); a file of the same name is replaced only after asking.
  async function upload(file) {
    const name = file.name.toUpperCase();
    const text = name.match(/^([A-Z0-9_-]{1,8}\.(WBJ|WNM|WVF))\.TXT$/);
    if (text) {
      const content = await file.text();
      let problem = await askProgram('pack', text[1], content, 0);
      if (problem === 'exists' && confirm('The work folder already has a different ' + text[1] + '. Replace it?')) {
        problem = await askProgram('pack', text[1], content, 1);
      }
      return problem === '' ? text[1] + ' saved in the work folder.' : problem === 'exists' ? text[1] + ' kept as it was.' : file.name + ': ' + problem;
    }
    if (!/^[A-Z0-9_-]{1,8}\.[A-Z0-9]{1,3}$/.test(name)) return file.name + ': the name must be NAME.EXT (8 and 3 characters).';
    const folder = await askProgram('folder', name.endsWith('.VDO') ? 1 : 0);
    if (!folder) return 'The configured folder for ' + name + ' is not there.';
    const existing = existingName(folder, name);
    if (existing && !confirm(existing + ' is already there. Replace it?')) return name + ' kept as it was.';
    FS.writeFile(folder + '/' + (existing || name), new Uint8Array(await file.arrayBuffer()));
    return name + ' saved in ' + folder.slice(kHome.length + 1 || 0) + '.';
  }

  // ---- The current picture as an indexed PNG ---------------------------------------------------

  const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function pngChunk(type, data) {
    const chunk = new Uint8Array(12 + data.length);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; ++i) chunk[4 + i] = type.charCodeAt(i);
    chunk.set(data, 8);
    let crc = 0xFFFFFFFF;
    for (let i = 4; i < 8 + data.length; ++i) crc = crcTable[(crc ^ chunk[i]) & 0xFF] ^ (crc >>> 8);
    view.setUint32(8 + data.length, (crc ^ 0xFFFFFFFF) >>> 0);
    return chunk;
  }

  // The graphics screen (320 x 200, one palette index a pixel) with the DAC as its palette,
  // 6-bit values widened as quendix-batch writes them.
  async function picturePng() {
    const pixels = HEAPU8.subarray(Module._quendix_web_graphics_memory(), Module._quendix_web_graphics_memory() + 64000);
    const dac = HEAPU8.subarray(Module._quendix_web_dac(), Module._quendix_web_dac() + 768);
    const header = new Uint8Array(13);
    new DataView(header.buffer).setUint32(0, 320);
    new DataView(header.buffer).setUint32(4, 200);
    header.set([8, 3, 0, 0, 0], 8);  // 8 bits, indexed colour
    const palette = new Uint8Array(768);
    for (let i = 0; i < 768; ++i) palette[i] = Math.floor((Math.min(dac[i], 63) * 255 + 31) / 63);
    const rows = new Uint8Array(200 * 321);
    for (let y = 0; y < 200; ++y) rows.set(pixels.subarray(y * 320, y * 320 + 320), y * 321 + 1);
    const data = await throughStream(rows, new CompressionStream('deflate'));
    const parts = [new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]), pngChunk('IHDR', header), pngChunk('PLTE', palette),
                   pngChunk('IDAT', data), pngChunk('IEND', new Uint8Array(0))];
    return new Blob(parts, {type: 'image/png'});
  }

  // ---- The page's buttons ---------------------------------------------------------------------

  function refreshFileList() {
    const list = document.getElementById('file-list');
    if (!list || !Module.calledRun) return;
    const chosen = list.value;
    list.replaceChildren(...listFiles().map((name) => new Option(name, name)));
    if (chosen) list.value = chosen;
  }

  function attachButtons() {
    const byId = (id) => document.getElementById(id);
    byId('upload').addEventListener('change', async (event) => {
      const reports = [];
      for (const file of event.target.files) reports.push(await upload(file));
      event.target.value = '';
      await persist();
      refreshFileList();
      status(reports.join(' '));
    });
    byId('file-list').addEventListener('focus', refreshFileList);
    byId('file-list').addEventListener('mousedown', refreshFileList);
    byId('download').addEventListener('click', () => {
      const name = byId('file-list').value;
      if (!name) return status('Choose a file first.');
      saveBlob(new Blob([FS.readFile(kHome + '/' + name)]), name.split('/').pop());
    });
    byId('download-png').addEventListener('click', async () => {
      if (Module._quendix_web_display_mode() !== 1) return status('The screen shows no picture now: render one (F6) or show the stored one (F9) first.');
      saveBlob(await picturePng(), 'QUENDIX.PNG');
    });
    byId('share').addEventListener('click', async () => {
      const link = await window.quendix.shareLink();
      if (!link) return status('Open a document in its editor first: the link carries the open document.');
      byId('share-link').value = link;
      byId('share-link').select();
      try { await navigator.clipboard.writeText(link); } catch (error) { /* the field still shows it */ }
      status('The link (' + link.length + ' characters) carries the open document; it is in the field below.');
    });
    for (const button of document.querySelectorAll('[data-key]')) {
      button.addEventListener('click', () => {
        const [mods, key] = button.dataset.key.includes('+') ? button.dataset.key.split('+') : ['', button.dataset.key];
        sendKey(key, key, false, mods === 'Ctrl', mods === 'Alt');
        byId('screen').focus();
      });
    }
  }

  // The end of the program reaches the page as the runtime's ExitStatus: expected, not a fault.
  const isExit = (value) => value && value.name === 'ExitStatus';
  window.addEventListener('error', (event) => { if (isExit(event.error)) event.preventDefault(); });
  window.addEventListener('unhandledrejection', (event) => { if (isExit(event.reason)) event.preventDefault(); });
  window.addEventListener('hashchange', () => location.reload());
  window.addEventListener('pagehide', () => { if (Module.calledRun) persist(); });

  Module.onRuntimeInitialized = function () {
    status('Ready: click the screen to type.');
    refreshFileList();
  };

  function attachPage() {
    attachCanvas(document.getElementById('screen'));
    attachButtons();
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', attachPage);
  else attachPage();

  // ---- What the browser test and the buttons read ------------------------------------------------

  window.quendix = {
    ready: () => !!Module.calledRun,
    mode: () => Module._quendix_web_display_mode(),
    // The characters of a text row (1..50) as code page 437 bytes, one a cell.
    textRow: (row) => {
      const base = Module._quendix_web_text_memory() + (row - 1) * 160;
      let line = '';
      for (let column = 0; column < 80; ++column) line += String.fromCharCode(HEAPU8[base + 2 * column]);
      return line;
    },
    graphics: () => Array.from(HEAPU8.subarray(Module._quendix_web_graphics_memory(), Module._quendix_web_graphics_memory() + 64000)),
    dac: () => Array.from(HEAPU8.subarray(Module._quendix_web_dac(), Module._quendix_web_dac() + 768)),
    renderTimes: () => renderTimes.slice(),
    sync: persist,
    files: listFiles,
    readFile: (path) => Array.from(FS.readFile(kHome + '/' + path)),
    // The open document as a share link carries it: "NAME.EXT", a line break, the text form.
    sharedText: () => askProgram('share'),
    linkOf: shareLinkOf,
    shareLink: async () => {
      const shared = await askProgram('share');
      if (!shared) return '';
      const line = shared.indexOf('\n');
      return shareLinkOf(shared.slice(0, line), shared.slice(line + 1));
    },
    picturePng: async () => new Uint8Array(await (await picturePng()).arrayBuffer()),
  };
})();
