'use strict';
// Real pointer and keyboard input on the grid, at the points the automation
// hook gives for cells.

async function cellPoint(page, row, col) {
  const rect = await page.evaluate(([r, c]) => window.__vemraFoliumSmoke.cellRect(r, c), [row, col]);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  return { x: box.left + rect.x + rect.width / 2, y: box.top + rect.y + rect.height / 2 };
}

// Clicks the cell, then types the text (if any) and Enter.
async function typeInto(page, row, col, text) {
  const point = await cellPoint(page, row, col);
  await page.mouse.click(point.x, point.y);
  if (text) {
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
  }
}

module.exports = { cellPoint, typeInto };
