'use strict';
// Inserting a 12-megapixel photo (4,000 × 3,000 JPEG) in headless Chromium:
// from the command to the frame that shows it on the sheet, and Compress
// Pictures bringing it to at most 1,920 pixels on its longer side as WebP.
// The floors are the web view's own work on the same picture: decoding it into
// an <img> on the page and showing it; scaling it on a canvas and writing WebP.
// Goal: the insertion under 1 s.
//
// usage: node bench/picture-insert.bench.js [runs]
const { median, withEditorPage, runBench } = require('./page-bench.js');
const { paintedPhoto } = require('../tests/page/helpers/painted-photo');

const runs = Number(process.argv[2]) || 5;

// Ours: the insert command to the frame after the sheet's <img> has decoded.
async function insertOnce() {
  const app = window.__benchEditor;
  window.__vemraFoliumSmoke.loadWorkbook({ sheets: [{ id: 's', name: 'Sheet1', objects: [] }] });
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const start = performance.now();
  const added = await app.addImageDataUrl(window.__benchPhoto, 'photo.jpg');
  app.render();
  await document.querySelector(`.sheet-object[data-object-id="${added.id}"] img`).decode();
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const insert = performance.now() - start;
  const compressStart = performance.now();
  await app.compressWorkbookPictures();
  const compress = performance.now() - compressStart;
  const image = new Image();
  image.src = app.state.workbook.activeSheet().objects[0].dataUrl;
  await image.decode();
  return { insert, compress, longer: Math.max(image.naturalWidth, image.naturalHeight), type: image.src.slice(5, image.src.indexOf(';')) };
}

// The floor: the same picture decoded into an <img> on the page and shown; then scaled and written as WebP.
async function floorOnce() {
  const start = performance.now();
  const image = document.createElement('img');
  image.src = window.__benchPhoto;
  Object.assign(image.style, { position: 'fixed', left: '0', top: '0', width: '260px', height: '195px' });
  document.body.appendChild(image);
  await image.decode();
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const insert = performance.now() - start;
  const compressStart = performance.now();
  const canvas = document.createElement('canvas');
  canvas.width = 1920;
  canvas.height = 1440;
  canvas.getContext('2d').drawImage(image, 0, 0, 1920, 1440);
  canvas.toDataURL('image/webp', 0.86);
  const compress = performance.now() - compressStart;
  image.remove();
  return { insert, compress };
}

runBench(async () => {
  await withEditorPage(async (page) => {
    // A camera's 4,000 × 3,000 JPEG, a fresh one for each measurement: the web
    // view keeps decoded pictures by address, and a second decode would be free.
    const freshPhoto = async (seed) => page.evaluate((address) => (window.__benchPhoto = address).length, await paintedPhoto(page, 4000, 3000, { type: 'image/jpeg', seed }));
    const ours = [];
    const floor = [];
    let bytes = 0;
    for (let run = 0; run < runs; run += 1) {
      bytes = await freshPhoto(2 * run + 1);
      ours.push(await page.evaluate(insertOnce));
      await freshPhoto(2 * run + 2);
      floor.push(await page.evaluate(floorOnce));
    }
    const pick = (list, key) => median(list.map((entry) => entry[key]));
    const [insert, compress, floorInsert, floorCompress] = [pick(ours, 'insert'), pick(ours, 'compress'), pick(floor, 'insert'), pick(floor, 'compress')];
    console.log(`12-megapixel JPEG (${(bytes / 1048576).toFixed(1)} MB as a data address), median of ${runs} runs`);
    console.log(`insert to display: ours ${insert.toFixed(1)} ms, bare <img> ${floorInsert.toFixed(1)} ms, ratio ${(insert / floorInsert).toFixed(2)} (goal under 1000 ms: ${insert < 1000 ? 'met' : 'missed'})`);
    console.log(`compress: ours ${compress.toFixed(1)} ms, bare canvas WebP ${floorCompress.toFixed(1)} ms, ratio ${(compress / floorCompress).toFixed(2)}; longer side after: ${ours[0].longer} px as ${ours[0].type}`);
  });
});
