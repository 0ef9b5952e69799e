__vemraE2e.scenario(async function (t) {
  const grid = document.getElementById('gridCanvas');
  for (let i = 0; i < 200 && document.activeElement !== grid; i++) await t.wait(50);
  const hook = window.__vemraFoliumSmoke;
  hook.loadWorkbook(window.VemraTestGridFixture());
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  await frames();

  // The same display rules hold in the web view's own text measurement.
  t.check('a number that fits is shown with its format', hook.renderedCellText(1, 1) === '1,234.50', hook.renderedCellText(1, 1));
  t.check('a number wider than its cell shows "#"', /^#{3,}$/.test(hook.renderedCellText(5, 7)), hook.renderedCellText(5, 7));
  t.check('long text runs over its empty neighbours', hook.textOverflowRect(1, 6).width > 150, JSON.stringify(hook.textOverflowRect(1, 6)));

  // Plain cells show their text: dark ink inside A2 ("Rent") on the light sheet.
  const rect = hook.cellRect(1, 0);
  const ratio = grid.width / grid.clientWidth;
  const ink = grid.getContext('2d').getImageData(Math.round(rect.x * ratio), Math.round(rect.y * ratio), Math.round(rect.width * ratio), Math.round(rect.height * ratio)).data;
  let dark = 0;
  for (let i = 0; i < ink.length; i += 4) if (ink[i] < 140 && ink[i + 1] < 140 && ink[i + 2] < 140) dark += 1;
  t.check('a plain cell paints its text in the theme colour', dark > 15, `${dark} dark pixels in ${JSON.stringify(rect)}`);

  const slider = document.getElementById('zoomSlider');
  const setZoom = async (zoom) => {
    slider.value = String(zoom);
    slider.dispatchEvent(new Event('input', { bubbles: true }));
    await frames();
  };

  // Texts shown again are copied from kept pictures, showing what drawing them shows.
  // A change of zoom drops the pictures, so the first repaint after one draws every text.
  // The headers' labels go the same way.
  const headers = [document.getElementById('columnHeaderCanvas'), document.getElementById('rowHeaderCanvas')];
  let copies = 0;
  let headerCopies = 0;
  const drawImage = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    if (this.canvas === grid) copies += 1;
    if (headers.includes(this.canvas)) headerCopies += 1;
    return drawImage.apply(this, args);
  };
  const pixelsOf = (canvas) => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const shownPixels = () => [grid, ...headers].map(pixelsOf);
  await setZoom(200);
  await setZoom(100);
  copies = 0;
  headerCopies = 0;
  const drawn = shownPixels();
  const drawnCopies = copies + headerCopies;
  for (let repaint = 0; repaint < 4; repaint += 1) {
    hook.setCellStyle(400, 0, { bold: repaint % 2 === 0 });
    await frames();
  }
  const copied = shownPixels();
  CanvasRenderingContext2D.prototype.drawImage = drawImage;
  // Bytes that differ and the largest difference, per canvas.
  const differences = drawn.map((before, canvas) => {
    let differing = 0;
    let most = 0;
    for (let i = 0; i < before.length; i += 1) {
      const difference = Math.abs(before[i] - copied[canvas][i]);
      if (difference) differing += 1;
      most = Math.max(most, difference);
    }
    return { differing, most, bytes: before.length };
  });
  t.check('the grid first draws its texts, then copies their kept pictures', drawnCopies === 0 && copies > 20, `${drawnCopies} then ${copies} copies`);
  t.check('the headers copy their labels from kept pictures too', headerCopies > 20, `${headerCopies} copies`);
  // Glyph edges may come out one level of 255 apart; a moved, blurred or wrong text differs far more.
  for (const [index, name] of ['grid', 'column headers', 'row headers'].entries()) {
    const { differing, most, bytes } = differences[index];
    t.check(`the copied texts look as the drawn texts: ${name}`, most <= 1 && differing < bytes / 1000, `${differing} bytes differ, by up to ${most}`);
  }
  for (const theme of ['light', 'dark']) {
    for (const zoom of [100, 200]) {
      document.documentElement.dataset.theme = theme;
      await setZoom(zoom);
      const corner = grid.getContext('2d').getImageData(grid.width - 3, grid.height - 3, 1, 1).data;
      t.check(`the sheet follows the ${theme} theme at ${zoom}%`, (corner[0] > 128) === (theme === 'light'), String(corner[0]));
      const name = `grid-${theme}-${zoom}`;
      const saved = await window.hostBridge.invoke('e2e_snapshot', { name }).then(() => true, (error) => String(error));
      t.check('snapshot ' + name, saved === true, String(saved));
    }
  }
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
