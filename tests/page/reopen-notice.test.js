'use strict';
// Reopening an ODS file this editor wrote, through the desktop host object
// over the stub bridge: the file (a bold value, a star and a chart saved by
// the ODS writer and read by the native import) opens with a notice that
// names what it holds that this editor opens it without, in the interface
// language. Needs the C++ build (vemra-import).
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { setLook, setZoom, settle, snapshot, useEditorBrowser } = require('./helpers/browser');
const { loadOdsInPage } = require('../js/ods-export/load-ods.js');
const { missing, importWorkbook } = require('../js/ods-export/reference-readers.js');
const { range } = require('../js/ods-export/feature-workbook.js');

const shared = useEditorBrowser();

function writtenOds() {
  const cells = [[0, 0, { v: 'Month', s: { bold: true } }], [0, 1, { v: 'Sales' }]];
  for (let row = 1; row <= 3; row++) cells.push([row, 0, { v: `M${row}` }], [row, 1, { v: row * 10 }]);
  const { ods } = loadOdsInPage();
  return ods.build(
    {
      title: 'Marks',
      sheets: [
        {
          id: 'marks',
          name: 'Marks',
          cells,
          objects: [{ id: 'object-1', type: 'shape', shape: 'star', anchor: { row: 5, col: 3 }, width: 90, height: 90 }],
          charts: [{ id: 'chart-1', type: 'column', sourceSheetId: 'marks', sourceRange: range(0, 0, 3, 1), anchor: { row: 5, col: 0 } }],
        },
      ],
    },
    'en',
  ).bytes;
}

const LOOKS = [
  ['light', 'en', 100],
  ['dark', 'en', 200],
  ['light', 'hr', 200],
  ['dark', 'hr', 100],
];
const NAMED = {
  en: 'This preview leaves out these parts of the file: cell formatting, charts and shapes.',
  hr: 'Ovaj pregled izostavlja ove dijelove datoteke: oblikovanje ćelija, grafikoni i oblici.',
};

test('reopening this editor\'s ODS names what the file holds that the editor opens it without', { skip: missing('importer') || false }, async () => {
  const document = importWorkbook(writtenOds(), 'ods');
  for (const [theme, language, zoom] of LOOKS) {
    await shared.withEditor({}, async ({ page }) => {
      await setLook(page, theme, language, 100);
      await page.evaluate((data) => {
        const reply = { token: 'token-reopen', path: '/home/ana/Marks.ods', format: 'ods', requiresCopy: true };
        window.__stubHostAnswers = { pick_workbook: () => ({ ...reply, documentBytes: new TextEncoder().encode(JSON.stringify(data)) }) };
      }, document);
      await page.focus('#gridCanvas');
      await page.keyboard.press('Control+o');
      await page.waitForFunction(() => window.__vemraFoliumSmoke.activeSheetName() === 'Marks');
      await page.waitForFunction(() => !document.getElementById('toast').classList.contains('hidden'));
      const text = await page.textContent('#toast');
      assert.ok(text.endsWith(` ${NAMED[language]}`), `${language}: ${text}`);
      await setZoom(page, zoom);
      await settle(page);
      await snapshot(page, `reopen-notice-${theme}-${language}-${zoom}`);
    });
  }
});
