// A printed page with a turned, gradient-filled shape beside its preview in
// the real window: the page as poppler draws it from the PDF and the preview
// page from the window's snapshot, both at 60 pixels per inch, show the shape
// in the same place, turned by the same angle, red at one end and blue at the other.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const bridge = window.hostBridge;
  const byId = (id) => document.getElementById(id);
  const ANGLE = 30;

  const cells = [];
  for (let row = 0; row < 12; row += 1) cells.push([row, 0, { v: `Line ${row + 1}` }]);
  const shape = {
    id: 'turned', type: 'shape', shape: 'rectangle', text: 'Turned', anchor: { row: 2, col: 2, offsetX: 10, offsetY: 4 }, width: 220, height: 90, zIndex: 1, rotation: ANGLE,
    fillType: 'gradient', gradientType: 'linear', gradientAngle: 90, gradientStops: [{ color: '#d62828', offset: 0 }, { color: '#1d4ed8', offset: 100 }], lineColor: '#222222',
  };
  hook.loadWorkbook({ title: 'print-shape', sheets: [{ name: 'Shape', cells, objects: [shape], pageLayout: { header: { center: 'Shape page' } } }] });
  hook.showPrintPreview();
  const frame = () => document.querySelector('#printPreviewPages .print-preview-frame');
  const loaded = await t.until(() => frame() && frame().contentDocument && frame().contentDocument.querySelector('.print-floating-item'), 20000);
  t.check('the preview draws the page with its shape', loaded);
  if (!loaded) return;

  // The part of the preview page the window shows, in page pixels (60 per inch).
  const pageBox = frame().getBoundingClientRect();
  const viewBox = byId('printPreviewPages').getBoundingClientRect();
  const visible = { width: Math.floor(Math.min(pageBox.right, viewBox.right) - pageBox.left), height: Math.floor(Math.min(pageBox.bottom, viewBox.bottom) - pageBox.top) };
  const snapshotPath = await bridge.invoke('e2e_snapshot', { name: 'print-shape-preview' });

  const before = (await bridge.invoke('e2e_print_dialogs', {})).length;
  byId('previewExportPdf').click();
  await t.until(async () => (await bridge.invoke('e2e_print_dialogs', {})).length > before, 30000);
  const dialog = (await bridge.invoke('e2e_print_dialogs', {}))[before];
  const path = decodeURIComponent(new URL(dialog.outputUri).pathname);
  await t.until(() => bridge.invoke('e2e_poppler', { tool: 'pdfinfo', path }).then(() => true, () => false), 30000);
  const pagePng = await bridge.invoke('e2e_poppler', { tool: 'pdftoppm', path, page: 1, resolution: 60, name: 'print-shape-page' });

  async function pixels(base64) {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return context.getImageData(0, 0, canvas.width, canvas.height);
  }
  const windowShot = await pixels(await bridge.invoke('e2e_read_file', { path: snapshotPath }));
  const printedPage = await pixels(pagePng);
  const ratio = windowShot.width / window.innerWidth;

  // The shape's pixels (strongly coloured: the gradient) of one picture, over the visible part.
  function shapeOf(image, left, top, scale) {
    const points = [];
    for (let y = 0; y < visible.height; y += 1) {
      for (let x = 0; x < visible.width; x += 1) {
        const at = (Math.round((top + y) * scale) * image.width + Math.round((left + x) * scale)) * 4;
        const [r, g, b] = [image.data[at], image.data[at + 1], image.data[at + 2]];
        if (Math.max(r, g, b) - Math.min(r, g, b) > 80) points.push({ x, y, r, b });
      }
    }
    return points;
  }
  const previewShape = shapeOf(windowShot, pageBox.left, pageBox.top, ratio);
  const printedShape = shapeOf(printedPage, 0, 0, 1);

  // Centre, angle of the long axis (degrees, clockwise), and the colour at either end.
  function describe(points) {
    const n = points.length;
    const cx = points.reduce((sum, p) => sum + p.x, 0) / n;
    const cy = points.reduce((sum, p) => sum + p.y, 0) / n;
    let xx = 0;
    let yy = 0;
    let xy = 0;
    for (const p of points) {
      xx += (p.x - cx) ** 2;
      yy += (p.y - cy) ** 2;
      xy += (p.x - cx) * (p.y - cy);
    }
    const angle = (0.5 * Math.atan2(2 * xy, xx - yy) * 180) / Math.PI;
    const turn = (angle * Math.PI) / 180;
    const along = points.map((p) => ({ ...p, t: (p.x - cx) * Math.cos(turn) + (p.y - cy) * Math.sin(turn) })).sort((a, b) => a.t - b.t);
    const end = (part) => part.reduce((sum, p) => ({ r: sum.r + p.r / part.length, b: sum.b + p.b / part.length }), { r: 0, b: 0 });
    const fifth = Math.max(1, Math.floor(n / 5));
    return { n, cx, cy, angle, start: end(along.slice(0, fifth)), finish: end(along.slice(-fifth)) };
  }
  const shown = describe(previewShape);
  const printed = describe(printedShape);
  const detail = JSON.stringify({ visible, shown, printed });
  t.check('both pictures show the shape', shown.n > 2000 && printed.n > 2000, detail);
  t.check('the shape sits in the same place on the page', Math.abs(shown.cx - printed.cx) <= 3 && Math.abs(shown.cy - printed.cy) <= 3, detail);
  t.check(`the shape is turned ${ANGLE}° on both`, Math.abs(shown.angle - ANGLE) <= 3 && Math.abs(printed.angle - ANGLE) <= 3, detail);
  t.check('the same size of shape on both', Math.abs(shown.n - printed.n) / shown.n < 0.12, detail);
  const redToBlue = (ends) => ends.start.r > ends.start.b + 60 && ends.finish.b > ends.finish.r + 60;
  t.check('the gradient runs from red to blue along the shape on both', redToBlue(shown) && redToBlue(printed), detail);
  // Where one picture has the shape, so has the other.
  const key = (p) => `${p.x},${p.y}`;
  const inPrinted = new Set(printedShape.map(key));
  const shared = previewShape.filter((p) => inPrinted.has(key(p))).length;
  const overlap = shared / (previewShape.length + printedShape.length - shared);
  t.check('the two shapes overlap', overlap > 0.8, `${overlap.toFixed(3)} of their union`);
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
