// The web edition in Debian's chromium: the menu, a render equal to quendix-batch's, the files that
// last, uploads and downloads, share links. Needs tools/web to have built build/web and build/web-host.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { readIndexedPng } from './png_pixels.mjs';
import { serveFolder } from './static_server.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const webFolder = process.env.QUENDIX_WEB_DIR || join(repo, 'build', 'web');
const hostFolder = process.env.QUENDIX_WEB_HOST_DIR || join(repo, 'build', 'web-host');
const batch = join(hostFolder, 'bin', 'quendix-batch');

// "<ANY KEY>", which the screen writes over the stored picture while it waits: x 260 on, y 190 on.
const inLabel = (x, y) => x >= 260 && y >= 190;

let server, browser, native;

// Debian's chromium, as PATH finds it (Playwright passes --no-sandbox itself when run as root).
function chromiumOnPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// The native edition's view of the samples: GLOSSY rendered, and the text form of every sample.
function nativeReferences() {
  const folder = mkdtempSync(join(tmpdir(), 'quendix-web-test-'));
  cpSync(join(hostFolder, 'home'), folder, { recursive: true });
  const run = (...args) => execFileSync(batch, args, { cwd: folder, encoding: 'latin1' });
  run('render', 'WORK/GLOSSY.WBJ', '-o', 'GLOSSY.PNG');
  const texts = {};
  for (const name of readdirSync(join(folder, 'WORK'))) {
    if (/\.(WBJ|WNM|WVF)$/.test(name)) texts[name] = execFileSync(batch, ['unpack', join('WORK', name)], { cwd: folder, encoding: 'utf8' });
  }
  const glossy = readIndexedPng(readFileSync(join(folder, 'GLOSSY.PNG')));
  return { folder, glossy, texts };
}

before(async () => {
  native = nativeReferences();
  server = await serveFolder(webFolder);
  browser = await chromium.launch({ executablePath: process.env.QUENDIX_CHROMIUM || chromiumOnPath(), headless: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (native) rmSync(native.folder, { recursive: true, force: true });
});

async function waitForRow(page, row, text, timeout = 20000) {
  await page.waitForFunction(([r, t]) => window.quendix?.ready() && window.quendix.textRow(r).includes(t), [row, text], { timeout });
}

// A page of the edition, once its main menu shows; dialogs answered by answer (true: yes).
async function openPage(context, url = server.url, answer = true) {
  const page = await context.newPage();
  page.on('dialog', (dialog) => (answer ? dialog.accept() : dialog.dismiss()));
  await page.goto(url);
  await waitForRow(page, 13, 'Object Editor');
  await page.focus('#screen');  // the keyboard goes to the program; a click would be a mouse button
  return page;
}

async function openObject(page, name) {
  await page.keyboard.press('1');
  await page.waitForTimeout(200);
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await waitForRow(page, 12, 'Object file : ' + name);
}

async function renderOpenObject(page) {
  const before = await page.evaluate(() => quendix.renderTimes().length);
  await page.keyboard.press('F6');
  await page.waitForFunction((n) => quendix.renderTimes().length > n && quendix.mode() === 1, before, { timeout: 120000 });
  return page.evaluate(() => quendix.renderTimes().at(-1));
}

// The window's widening of a 6-bit DAC value, which the canvas shows.
const windowScale = (v) => ((v & 63) << 2) | ((v & 63) >> 4);

test('the page shows the main menu from the display memory and on the canvas', async () => {
  const context = await browser.newContext();
  const page = await openPage(context);
  const rows = await page.evaluate(() => [13, 17, 21, 25, 29, 33].map((r) => quendix.textRow(r)));
  ['Object Editor', 'Animation Editor', 'Video Frame Editor', 'Video Playback', 'Configuration', 'Exit Program']
    .forEach((item, i) => assert.match(rows[i], new RegExp('\\d\\xC3\\xC4 ' + item)));
  // The canvas holds the text screen: some cells lit, and the bottom line's text drawn.
  const lit = await page.evaluate(() => {
    const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 400).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return colours.size;
  });
  assert.ok(lit >= 4, `the canvas shows ${lit} colours`);
  await context.close();
});

test('GLOSSY opened by keys and rendered with F6 equals quendix-batch render, pixel for pixel', async () => {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await openPage(context);
  await openObject(page, 'GLOSSY');
  const ms = await renderOpenObject(page);
  console.log(`# GLOSSY rendered in the page in ${Math.round(ms)} ms`);
  await page.waitForTimeout(300);  // the canvas shows the last present

  const { indices, palette } = native.glossy;
  const memory = await page.evaluate(() => quendix.graphics());
  let differing = 0;
  for (let i = 0; i < 64000; ++i) if (!inLabel(i % 320, Math.floor(i / 320)) && memory[i] !== indices[i]) ++differing;
  assert.equal(differing, 0, 'graphics memory differs from the native picture');

  // The canvas: each picture pixel as a 2 x 2 block, the DAC colour widened as the window does.
  const dac = await page.evaluate(() => quendix.dac());
  const expected = new Array(64000);
  for (let i = 0; i < 64000; ++i) expected[i] = [0, 1, 2].map((c) => windowScale(dac[3 * indices[i] + c]));
  const mismatches = await page.evaluate(([want]) => {
    const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 400).data;
    let count = 0;
    for (let y = 0; y < 400; ++y) {
      for (let x = 0; x < 640; ++x) {
        const px = x >> 1, py = y >> 1;
        if (px >= 260 && py >= 190) continue;
        const colour = want[py * 320 + px], at = 4 * (y * 640 + x);
        if (pixels[at] !== colour[0] || pixels[at + 1] !== colour[1] || pixels[at + 2] !== colour[2]) ++count;
      }
    }
    return count;
  }, [expected]);
  assert.equal(mismatches, 0, 'canvas pixels differ from the native picture scaled 2 x 2');
  // The DAC holds the document's chart, which the native PNG's palette widens.
  for (let i = 0; i < 768; ++i) assert.equal(palette[i], Math.floor((dac[i] * 255 + 31) / 63));

  // The page's PNG download is the native picture (the label aside), palette and all.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-png')]);
  const saved = readIndexedPng(readFileSync(await download.path()));
  assert.deepEqual([saved.width, saved.height], [320, 200]);
  assert.deepEqual(Array.from(saved.palette), Array.from(palette));
  for (let i = 0; i < 64000; ++i) if (!inLabel(i % 320, Math.floor(i / 320))) assert.equal(saved.indices[i], indices[i]);
  await context.close();
});

test('a document saved in the environment is there after a reload; the shipped one is not put back', async () => {
  const context = await browser.newContext();
  const page = await openPage(context);
  const shipped = await page.evaluate(() => quendix.readFile('WORK/TORUS.WBJ'));
  await openObject(page, 'TORUS');
  await renderOpenObject(page);
  await page.keyboard.press('Enter');  // back from the picture
  for (const report of ['Processing time', 'Memory size']) {
    await waitForRow(page, 41, report);
    await page.keyboard.press('Enter');
  }
  await page.waitForFunction(() => !quendix.textRow(41).includes('Memory size'));
  await page.keyboard.press('F2');     // save, the stored picture with it
  await waitForRow(page, 41, 'Save TORUS ? (Y/N)');
  await page.keyboard.press('y');
  await page.waitForFunction((size) => quendix.readFile('WORK/TORUS.WBJ').length > size, shipped.length);
  const saved = await page.evaluate(() => quendix.readFile('WORK/TORUS.WBJ'));
  await page.evaluate(() => quendix.sync());
  await page.reload();
  await waitForRow(page, 13, 'Object Editor');
  assert.deepEqual(await page.evaluate(() => quendix.readFile('WORK/TORUS.WBJ')), saved);
  await context.close();
});

test('uploads land in the work and video folders; any file downloads as it is', async () => {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await openPage(context);
  const text = native.texts['GLOSSY.WBJ'].replace(/^description: .*$/m, 'description: Uploaded as a text form');
  await page.setInputFiles('#upload', [
    { name: 'UPLOADED.WBJ.txt', mimeType: 'text/plain', buffer: Buffer.from(text) },
    { name: 'copy.vdo', mimeType: 'application/octet-stream', buffer: readFileSync(join(native.folder, 'VIDEO', 'SUNTITLE.VDO')) },
  ]);
  await page.waitForFunction(() => quendix.files().includes('WORK/UPLOADED.WBJ') && quendix.files().includes('VIDEO/COPY.VDO'));
  await openObject(page, 'UPLOADED');
  assert.equal(await page.evaluate(async () => (await quendix.sharedText()).split('\n')[2]), 'description: Uploaded as a text form');

  await page.selectOption('#file-list', 'VIDEO/COPY.VDO');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  assert.equal(download.suggestedFilename(), 'COPY.VDO');
  assert.deepEqual(readFileSync(await download.path()), readFileSync(join(native.folder, 'VIDEO', 'SUNTITLE.VDO')));

  await page.setInputFiles('#upload', [{ name: 'BROKEN.WBJ.txt', mimeType: 'text/plain', buffer: Buffer.from('not a document\n') }]);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('BROKEN.WBJ.txt: '));
  assert.ok(!(await page.evaluate(() => quendix.files())).includes('WORK/BROKEN.WBJ'));
  await context.close();
});

test('the page stays responsive while a long render works, and a key stops it', async () => {
  const context = await browser.newContext();
  const page = await openPage(context);
  const slow = native.texts['GLOSSY.WBJ'].replace('action details:\n', 'action details:\n| X = 0\n| WHILE X < 100000000\n|   X = X + 1\n');
  await page.setInputFiles('#upload', [{ name: 'SLOW.WBJ.txt', mimeType: 'text/plain', buffer: Buffer.from(slow) }]);
  await page.waitForFunction(() => quendix.files().includes('WORK/SLOW.WBJ'));
  await openObject(page, 'SLOW');
  await page.keyboard.press('F6');
  await page.waitForFunction(() => quendix.mode() === 1);
  // The page answers while the program works: a request of its own is served within the render.
  const started = Date.now();
  assert.match(await page.evaluate(() => quendix.sharedText()), /^SLOW\.WBJ\n/);
  assert.ok(Date.now() - started < 2000, 'the page waited for the render');
  assert.equal(await page.evaluate(() => quendix.mode()), 1, 'the render is still working');
  await page.keyboard.press('Escape');
  await waitForRow(page, 41, 'User interrupt');
  await context.close();
});

test('every sample fits a share link of 2,000 characters', async () => {
  const context = await browser.newContext();
  const page = await openPage(context);
  for (const [name, text] of Object.entries(native.texts)) {
    const link = await page.evaluate(([n, t]) => quendix.linkOf(n, t), [name, text]);
    assert.ok(link.length <= 2000, `${name}: ${link.length} characters`);
    console.log(`# ${name}: a link of ${link.length} characters`);
  }
  await context.close();
});

test('a share link of SCENE opens SCENE in its editor, with identical lines, in a browser without it', async () => {
  const first = await browser.newContext();
  const page = await openPage(first);
  await openObject(page, 'SCENE');
  const text = await page.evaluate(() => quendix.sharedText());
  assert.equal(text.split('\n').slice(1).join('\n'), native.texts['SCENE.WBJ']);
  const link = await page.evaluate(() => quendix.shareLink());
  assert.ok(link.startsWith(server.url + '#SCENE.WBJ:'));
  await first.close();

  // A fresh browser: the shipped samples are put there first, SCENE among them (the same: no question).
  const second = await browser.newContext();
  let asked = false;
  const opened = await second.newPage();
  opened.on('dialog', (dialog) => { asked = true; dialog.accept(); });
  await opened.goto(link);
  await waitForRow(opened, 12, 'Object file : SCENE');
  assert.equal(await opened.evaluate(() => quendix.sharedText()), text);
  assert.equal(asked, false);
  await second.close();
});

test('a link whose document differs from the one of its name asks before replacing it', async () => {
  const glossyText = native.texts['GLOSSY.WBJ'];
  const sceneText = native.texts['SCENE.WBJ'];
  for (const answer of [false, true]) {
    const context = await browser.newContext();
    const page = await openPage(context);
    await page.evaluate(() => quendix.sync());  // the shipped GLOSSY is in the storage
    const link = await page.evaluate(([t]) => quendix.linkOf('GLOSSY.WBJ', t), [sceneText]);
    await page.close();
    const opened = await context.newPage();
    const questions = [];
    opened.on('dialog', (dialog) => { questions.push(dialog.message()); answer ? dialog.accept() : dialog.dismiss(); });
    await opened.goto(link);
    if (answer) {
      await waitForRow(opened, 12, 'Object file : GLOSSY');
      assert.equal((await opened.evaluate(() => quendix.sharedText())).split('\n').slice(1).join('\n'), sceneText);
    } else {
      await waitForRow(opened, 13, 'Object Editor');
      await opened.waitForFunction(() => document.getElementById('status').textContent.includes('keeps its own GLOSSY.WBJ'));
      await opened.focus('#screen');
      await openObject(opened, 'GLOSSY');
      assert.equal((await opened.evaluate(() => quendix.sharedText())).split('\n').slice(1).join('\n'), glossyText);
    }
    assert.equal(questions.length, 1);
    assert.match(questions[0], /already has a different GLOSSY\.WBJ/);
    await context.close();
  }
});

test('Exit Program ends the program; the page says so and keeps the files', async () => {
  const context = await browser.newContext();
  const page = await openPage(context);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.keyboard.press('6');
  await waitForRow(page, 40, 'Exit QUENDIX 3D ? (Y/N)');
  await page.keyboard.press('y');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('has ended'));
  assert.deepEqual(errors, []);
  await page.reload();  // the stored folder starts the program again
  await waitForRow(page, 13, 'Object Editor');
  await context.close();
});
