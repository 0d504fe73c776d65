// Loads each file named on the command line in headless Chromium and prints what the browser
// makes of it: a video's duration, size, whether it seeks to its middle and plays on from there,
// or an image's frame count.
// Usage: node playback_probe.js CHROMIUM FILE...
const { chromium } = require('playwright-core');
const fs = require('fs');

const kinds = { '.webm': 'video/webm', '.mp4': 'video/mp4', '.apng': 'image/apng', '.png': 'image/png' };

async function probe(page, file) {
  const type = kinds[file.slice(file.lastIndexOf('.'))];
  const base64 = fs.readFileSync(file).toString('base64');
  return page.evaluate(async ({ base64, type }) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    if (type.startsWith('image/')) {
      const decoder = new ImageDecoder({ data: bytes, type: 'image/png' });
      await decoder.tracks.ready;
      await decoder.completed;
      return `frames ${decoder.tracks.selectedTrack.frameCount}`;
    }
    const video = document.createElement('video');
    video.muted = true;
    video.src = URL.createObjectURL(new Blob([bytes], { type }));
    await new Promise((resolve, reject) => {
      video.onloadedmetadata = resolve;
      video.onerror = () => reject(new Error(`media error ${video.error && video.error.code}`));
    });
    const middle = video.duration / 2;
    video.currentTime = middle;
    await new Promise((resolve) => { video.onseeked = resolve; });
    const seeks = Math.abs(video.currentTime - middle) < 0.001;
    await video.play();
    await new Promise((resolve) => setTimeout(resolve, 300));
    return `duration ${video.duration} size ${video.videoWidth}x${video.videoHeight} seeks ${seeks} playing ${video.currentTime > middle}`;
  }, { base64, type }).catch((error) => `failed ${error.message.split('\n')[0]}`);
}

(async () => {
  const [executablePath, ...files] = process.argv.slice(2);
  const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
  const page = await browser.newPage();
  // ImageDecoder is there only on a secure origin: a page of its own, served by the test.
  await page.route('https://quendix.test/**', (route) =>
    route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>playback</title>' }));
  await page.goto('https://quendix.test/');
  for (const file of files) console.log(`${file.slice(file.lastIndexOf('/') + 1)}: ${await probe(page, file)}`);
  await browser.close();
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
