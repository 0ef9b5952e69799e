'use strict';
// Opening a workbook another program wrote, through the desktop host object
// over the stub bridge: the notice says which sheet names changed, which
// defined names could not be kept and which formulas left their values in
// their cells instead, in the interface language.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { setLook, setZoom, settle, snapshot, useEditorBrowser } = require('./helpers/browser');

const shared = useEditorBrowser();

// What the import hands over for a file with a sheet named "a:b", twelve
// names it could not keep and two array formulas whose cells keep their values.
const REPLY = {
  token: 'token-import',
  path: '/home/ana/marks.xlsx',
  format: 'xlsx',
  requiresCopy: true,
  data: {
    title: 'marks',
    sheets: [
      { id: 'import-1', name: 'a_b', cells: [[0, 0, { v: 12 }]] },
      { id: 'import-2', name: 'Sum', cells: [[0, 0, { f: '=a_b!A1*Rate' }], [0, 1, { v: 12 }], [0, 2, { v: 12 }]] },
    ],
    namedRanges: [{ name: 'Rate', sheetId: 'import-1', scope: 'workbook', formula: '=0.5' }],
    importedSheetNamesChanged: true,
    importedNamesLeftOut: { count: 12, names: ['Größe', 'Relative', 'Both', 'Gone', 'Elsewhere', 'VALUES', 'Empty', 'Mixed', 'B2', 'Other'] },
    importedFormulasAsValues: { count: 2, formulas: ['Sum!B1 (=a_b!A1)', 'Sum!D4 (=A1:A3*2)'] },
  },
};

const LOOKS = [
  ['light', 'en', 100],
  ['dark', 'en', 200],
  ['light', 'hr', 200],
  ['dark', 'hr', 100],
];

test('the open notice names the sheet names changed, the defined names left out and the formulas kept as values, in English and Croatian', async () => {
  for (const [theme, language, zoom] of LOOKS) {
    await shared.withEditor({}, async ({ page }) => {
      await setLook(page, theme, language, 100);
      // The host sends the imported document as the bytes of its JSON text.
      await page.evaluate(({ data, ...reply }) => {
        window.__stubHostAnswers = { pick_workbook: () => ({ ...reply, documentBytes: new TextEncoder().encode(JSON.stringify(data)) }) };
      }, REPLY);
      await page.focus('#gridCanvas');
      await page.keyboard.press('Control+o');
      await page.waitForFunction(() => window.__vemraFoliumSmoke.activeSheetName() === 'a_b');
      await page.waitForFunction(() => !document.getElementById('toast').classList.contains('hidden'));
      assert.equal(await page.evaluate(() => window.__vemraFoliumSmoke.evaluateCell('Sum', 0, 0)), 6, 'the name kept computes');
      const text = await page.textContent('#toast');
      const names = 'Größe, Relative, Both, Gone, Elsewhere, VALUES, Empty, Mixed, B2, Other';
      const formulas = 'Sum!B1 \\(=a_b!A1\\), Sum!D4 \\(=A1:A3\\*2\\)';
      if (language === 'en') {
        assert.match(text, /used twice or held characters a sheet name cannot have, and were changed\./);
        assert.match(text, new RegExp(`formulas that use them show #NAME\\?: ${names} and 2 more\\.`));
        assert.match(text, new RegExp(`keep the values the file shows, without the formulas: ${formulas}\\.$`));
      } else {
        assert.match(text, /ponovljeni ili su sadržavali znakove koje naziv lista ne smije imati, pa su promijenjeni\./);
        assert.match(text, new RegExp(`prikazuju #NAME\\?: ${names} i još 2\\.`));
        assert.match(text, new RegExp(`vrijednosti koje datoteka prikazuje, bez formula: ${formulas}\\.$`));
      }
      // Opening resets the zoom of the sheet.
      await setZoom(page, zoom);
      await settle(page);
      await snapshot(page, `import-notices-${theme}-${language}-${zoom}`);
    });
  }
});
