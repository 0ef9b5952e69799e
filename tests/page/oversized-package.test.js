'use strict';
// A package whose workbook entry declares more than a workbook may hold,
// opened with Ctrl+O through the desktop host object over the stub bridge:
// refused before it is read, by the file's name in the interface language,
// and the open workbook stays as it was.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { hook, setLook, settle, snapshot, useEditorBrowser } = require('./helpers/browser');

const shared = useEditorBrowser();

const LOOKS = [
  ['light', 'en', 1, 'The file “Ocjene 2026.vtaly” is too large to open: its workbook is larger than 128 MB.'],
  ['dark', 'hr', 2, 'Datoteka „Ocjene 2026.vtaly” prevelika je za otvaranje: njezina radna knjiga veća je od 128 MB.'],
];

// The host answers the file dialog with a small package whose directory says
// its workbook entry holds one byte more than an entry may.
function answerOversizedPackage() {
  const core = window.VemraPackageCore;
  const bytes = core.buildStored([{ name: 'manifest.json', data: '{}' }, { name: 'workbook.json', data: '{}' }]);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const name = (at) => new TextDecoder().decode(bytes.subarray(at + 46, at + 59));
  let central = bytes.length - 4;
  while (view.getUint32(central, true) !== 0x02014b50 || name(central) !== 'workbook.json') central -= 1;
  view.setUint32(central + 24, core.MAX_ENTRY + 1, true);
  window.__stubHostAnswers = {
    pick_workbook: () => ({ token: 'big', path: '/home/ana/Ocjene 2026.vtaly', format: 'vtaly', requiresCopy: false, packageBytes: bytes }),
  };
}

test('a package declaring a workbook past the bounds is refused by its name in English and Croatian, and the open workbook is kept', async () => {
  for (const [theme, language, deviceScaleFactor, shown] of LOOKS) {
    await shared.withEditor({ deviceScaleFactor }, async ({ page }) => {
      await setLook(page, theme, language, 100);
      await hook(page, 'setRangeValues', [['Ana', 5]], 0, 0);
      const before = await hook(page, 'workbook');
      assert.match(JSON.stringify(before), /"Ana"/);
      await page.evaluate(answerOversizedPackage);
      await page.focus('#gridCanvas');
      await page.keyboard.press('Control+o');
      await page.waitForFunction(() => document.getElementById('toast').textContent !== '');
      const toast = await page.evaluate(() => {
        const node = document.getElementById('toast');
        return { text: node.textContent, error: node.classList.contains('error'), hidden: node.classList.contains('hidden') };
      });
      assert.deepEqual(toast, { text: shown, error: true, hidden: false }, language);
      assert.deepEqual(await hook(page, 'workbook'), before, 'the open workbook is kept');
      await settle(page);
      await snapshot(page, `oversized-package-${theme}-${language}-${deviceScaleFactor * 100}`);
    });
  }
});
