// The web edition's render times: each object opened in the Object Editor of the page and
// rendered with F6 several times; prints "NAME median_ms" per object, as the page reports it
// (from entering graphics mode to the wait for a key after the picture).
// Usage: node bench/web_render_times.mjs RUNS NAME... (build/web built by tools/web)
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = await import(join(repo, 'tests/web/node_modules/playwright-core/index.mjs'));
const { serveFolder } = await import(join(repo, 'tests/web/static_server.mjs'));

const [runs, ...names] = process.argv.slice(2);
const server = await serveFolder(join(repo, 'build/web'));
const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(), headless: true,
});
const row = (page, r, text) => page.waitForFunction(([n, t]) => window.quendix?.ready() && quendix.textRow(n).includes(t), [r, text], { timeout: 60000 });
try {
  for (const name of names) {
    const page = await browser.newPage();
    await page.goto(server.url);
    await row(page, 13, 'Object Editor');
    await page.focus('#screen');
    await page.keyboard.press('1');
    await page.waitForTimeout(200);
    await page.keyboard.type(name);
    await page.keyboard.press('Enter');
    await row(page, 12, 'Object file : ' + name);
    const times = [];
    for (let run = 0; run < Number(runs); ++run) {
      await page.keyboard.press('F6');
      await page.waitForFunction((n) => quendix.renderTimes().length > n, run, { timeout: 120000 });
      times.push(await page.evaluate(() => quendix.renderTimes().at(-1)));
      await page.keyboard.press('Enter');  // back from the picture, then the two reports
      for (const report of ['Processing time', 'Memory size']) {
        await row(page, 41, report);
        await page.keyboard.press('Enter');
      }
      await page.waitForFunction(() => !quendix.textRow(41).includes('Memory size'));
    }
    times.sort((a, b) => a - b);
    console.log(`${name} ${times[Math.floor(times.length / 2)].toFixed(1)}`);
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
