__vemraE2e.scenario(async function (t) {
  // A 3000 × 2000 photo, written as a JPEG file, read back from the disk as
  // the file the picture dialog picks, inserted with Insert > Picture, then
  // Compress Pictures and a crop made with real pointer presses.
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const bridge = window.hostBridge;
  const frames = function () { return new Promise(function (resolve) { requestAnimationFrame(function () { requestAnimationFrame(resolve); }); }); };
  const path = new URLSearchParams(location.search).get('photo');

  // Grain over a gradient, as a camera's picture: JPEG at quality 0.92 keeps it large.
  const canvas = document.createElement('canvas');
  canvas.width = 3000;
  canvas.height = 2000;
  const context = canvas.getContext('2d');
  const pixels = context.createImageData(3000, 2000);
  let seed = 11;
  for (let index = 0; index < pixels.data.length; index += 4) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    const x = (index / 4) % 3000;
    pixels.data[index] = ((x * 256) / 3000 + (seed % 48)) % 256;
    pixels.data[index + 1] = 90 + (seed % 60);
    pixels.data[index + 2] = 210 - (seed % 50);
    pixels.data[index + 3] = 255;
  }
  context.putImageData(pixels, 0, 0);
  const jpeg = canvas.toDataURL('image/jpeg', 0.92);
  t.check('the web view writes the photo as JPEG', jpeg.startsWith('data:image/jpeg;base64,'), jpeg.slice(0, 30));
  t.check('the photo is written to a file', await bridge.invoke('e2e_write_file', { path: path, bytesBase64: jpeg.slice(jpeg.indexOf(',') + 1) }));

  // The web view's own file chooser is a native window: the picked file is the one on the disk.
  const stored = await bridge.invoke('e2e_read_file', { path: path });
  const bytes = Uint8Array.from(atob(stored), function (char) { return char.charCodeAt(0); });
  window.showOpenFilePicker = async function () { return [{ getFile: async function () { return new File([bytes], 'photo.jpg', { type: 'image/jpeg' }); } }]; };
  document.querySelector('.ribbon-tab[data-tab="insert"]').click();
  document.getElementById('insertImageButton').click();
  const inserted = await t.until(function () { return hook.objects().length === 1; });
  t.check('Insert > Picture inserts the picked JPEG', inserted, document.getElementById('toast').textContent);
  if (!inserted) return;
  const photo = hook.objects()[0];
  const sizeOf = async function (address) {
    const image = new Image();
    image.src = address;
    await image.decode();
    return image.naturalWidth + ' × ' + image.naturalHeight;
  };
  t.check('the picture is the whole JPEG', photo.dataUrl.startsWith('data:image/jpeg;base64,') && (await sizeOf(photo.dataUrl)) === '3000 × 2000', photo.dataUrl.length + ' characters');
  const documentBefore = JSON.stringify(hook.workbook()).length;

  document.querySelector('.ribbon-tab[data-tab="file"]').click();
  document.getElementById('compressPicturesButton').click();
  const toast = document.getElementById('toast');
  const told = await t.until(function () { return /compressed/.test(toast.textContent); }, 30000);
  t.check('Compress Pictures compresses the photo', told && toast.textContent === '1 picture(s) compressed', toast.textContent);
  const compressed = hook.objects()[0];
  t.check('the picture is within 1,920 pixels', (await sizeOf(compressed.dataUrl)) === '1920 × 1280', await sizeOf(compressed.dataUrl));
  t.check('the web view without WebP writes it as JPEG', /^data:image\/(jpeg|webp);base64,/.test(compressed.dataUrl), compressed.dataUrl.slice(0, 30));
  const documentAfter = JSON.stringify(hook.workbook()).length;
  t.check('the workbook shrinks to under half', documentAfter < documentBefore / 2, documentBefore + ' → ' + documentAfter + ' characters');
  console.log('vemra-pictures ' + JSON.stringify({ jpeg: photo.dataUrl.length, compressed: compressed.dataUrl.length, documentBefore: documentBefore, documentAfter: documentAfter }));
  t.check('one step', JSON.stringify(hook.undoLabels()) === '["Insert object","Compress pictures"]', JSON.stringify(hook.undoLabels()));

  // Crop: the right edge dragged 40 % of the way in with the real pointer.
  hook.selectObjects([compressed.id], compressed.id);
  await frames();
  document.querySelector('.ribbon-tab[data-tab="picture"]').click();
  document.getElementById('contextPictureCropButton').click();
  await frames();
  const element = function () { return document.querySelector('.sheet-object[data-object-id="' + compressed.id + '"]'); };
  const whole = element().getBoundingClientRect();
  const handle = element().querySelector('[data-crop-edge="right"]').getBoundingClientRect();
  const from = { x: handle.x + handle.width / 2, y: handle.y + handle.height / 2 };
  const steps = [{ kind: 'press', x: from.x, y: from.y }];
  for (let step = 1; step <= 8; step += 1) steps.push({ kind: 'move', x: from.x - (whole.width * 0.4 * step) / 8, y: from.y });
  steps.push({ kind: 'release', x: from.x - whole.width * 0.4, y: from.y });
  await bridge.invoke('e2e_pointer', { steps: steps });
  await t.until(function () { return hook.undoLabels().length === 3; });
  await frames();
  const cropped = hook.objects()[0];
  t.check('the crop is one step', hook.undoLabels()[2] === 'Crop picture', JSON.stringify(hook.undoLabels()));
  t.check('the frame shrinks to the kept part', Math.abs(cropped.width - compressed.width * 0.6) < 1 && cropped.crop.box === 'kept',
    JSON.stringify({ width: cropped.width, was: compressed.width, crop: cropped.crop }));
  const kept = element().getBoundingClientRect();
  t.check('the element covers only the kept part', Math.abs(kept.width - whole.width * 0.6) < 2, kept.width + ' of ' + whole.width);
  await bridge.invoke('e2e_snapshot', { name: 'picture-cropped' });

  // A click where the cut-away part was reaches the cell under it.
  await bridge.invoke('e2e_keys', { key: 'Escape' });
  const spot = { x: whole.right - whole.width * 0.2, y: whole.top + whole.height / 2 };
  t.check('nothing of the picture lies over the cut-away part', !document.elementFromPoint(spot.x, spot.y).closest('.sheet-object'));
  await bridge.invoke('e2e_pointer', { steps: [{ kind: 'press', x: spot.x, y: spot.y }, { kind: 'release', x: spot.x, y: spot.y }] });
  await frames();
  t.check('the click selects the cell there, not the picture', hook.selectedObjects().length === 0, JSON.stringify(hook.selectedObjects()));
});
