'use strict';
// An opened package goes to the package layer with the host's digests of its
// stored entries, which stay out of the file the editor keeps.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

function openFlowWith(layer) {
  const page = loadScripts(pageScripts('editor/assets/js/workbook-features.js', 'editor/assets/js/vemra-desktop-platform/'), {});
  const schema = { migrate: (key, content) => ({ content }) };
  const state = {};
  const flow = page.VemraDesktopPlatformParts.openFlow.createOpenFlow({ state, layer, schema, texts: () => ({ open: 'Opened as a copy.' }) });
  return { flow, state };
}

test('the host\'s digests of a package\'s stored entries reach the inspection, not the kept file', async () => {
  const inspected = [];
  const layer = {
    inspect: async (...args) => {
      inspected.push(args);
      return { manifest: {}, content: { sheets: [] }, authorship: {}, verification: { status: 'verified' } };
    },
  };
  const { flow, state } = openFlowWith(layer);
  const packageBytes = new Uint8Array([80, 75, 5, 6]);
  const storedDigests = [{ offset: 30, sha256: 'a'.repeat(64), size: 70000 }];
  const reply = { format: 'vtaly', path: '/home/ana/essay.vtaly', requiresCopy: false, token: 't', packageBytes, storedDigests };
  const opened = await flow.finish(reply, false);
  assert.equal(inspected.length, 1);
  assert.deepEqual(Array.from(inspected[0][0]), Array.from(packageBytes));
  assert.deepEqual(Object.keys(inspected[0][1]), ['storedDigests']);
  assert.equal(inspected[0][1].storedDigests, storedDigests, 'the reply\'s own list');
  assert.equal('storedDigests' in state.file, false);
  assert.equal('storedDigests' in opened, false);

  const { packageBytes: bytes, token, path, format } = reply;
  await flow.finish({ format, path, requiresCopy: false, token, packageBytes: bytes }, false);
  assert.equal(inspected[1][1].storedDigests, undefined, 'a reply without digests gives none');
});

test('an imported workbook reaches the editor with sheet names the model keeps, and says so', async () => {
  const { CHART_SCRIPTS } = require('../charts-record/load-charts.js');
  const { MODEL_SCRIPTS } = require('../workbook-model/load-model.js');
  const page = loadScripts([...CHART_SCRIPTS, ...MODEL_SCRIPTS, ...pageScripts('editor/assets/js/workbook-features.js', 'editor/assets/js/vemra-desktop-platform/')], {});
  const notices = { open: 'Opened as a copy.', sheetNames: 'Sheet names were changed.' };
  const flow = page.VemraDesktopPlatformParts.openFlow.createOpenFlow({ state: {}, layer: null, schema: null, texts: () => notices });
  const imported = (names) => ({ format: 'ods', path: '/home/ana/marks.ods', requiresCopy: true, token: 't', data: { sheets: names.map((name) => ({ name, cells: [] })) } });
  const renamed = await flow.finish(imported(['S', 's', '']), false);
  assert.deepEqual(renamed.data.sheets.map((sheet) => sheet.name), ['S', 's 2', 'Sheet3']);
  assert.deepEqual(Array.from(renamed.warnings), ['Opened as a copy.', 'Sheet names were changed.']);
  const kept = await flow.finish(imported(['Marks', 'Notes']), false);
  assert.deepEqual(kept.data.sheets.map((sheet) => sheet.name), ['Marks', 'Notes']);
  assert.deepEqual(Array.from(kept.warnings), ['Opened as a copy.']);
  // The host's import gave the names already; it says so, and the page words it.
  const byHost = imported(['S', 's 2']);
  byHost.data.importedSheetNamesChanged = true;
  const renamedByHost = await flow.finish(byHost, false);
  assert.deepEqual(renamedByHost.data.sheets.map((sheet) => sheet.name), ['S', 's 2']);
  assert.deepEqual(Array.from(renamedByHost.warnings), ['Opened as a copy.', 'Sheet names were changed.']);
});

test('the defined names an import could not keep are named in the language of the page, the first ten and a count of the rest', async () => {
  const page = loadScripts(pageScripts('editor/assets/js/workbook-features.js', 'editor/assets/js/vemra-desktop-platform/'), {});
  const { TEXTS } = page.VemraDesktopPlatformParts.notices;
  const withNames = (left) => ({ format: 'xlsx', path: '/home/ana/marks.xlsx', requiresCopy: true, token: 't', data: { sheets: [{ name: 'S', cells: [] }], importedNamesLeftOut: left } });
  const ten = Array.from({ length: 10 }, (_, n) => `N${n + 1}`);
  const cases = [
    ['en', { count: 2, names: ['Größe', 'Both'] }, 'These defined names of the file could not be kept, and formulas that use them show #NAME?: Größe, Both.'],
    ['en', { count: 12, names: ten }, `These defined names of the file could not be kept, and formulas that use them show #NAME?: ${ten.join(', ')} and 2 more.`],
    ['hr', { count: 11, names: ten }, `Ovi definirani nazivi iz datoteke nisu se mogli zadržati, pa formule koje ih koriste prikazuju #NAME?: ${ten.join(', ')} i još 1.`],
    ['sl', { count: 1, names: ['$&'] }, 'Teh definiranih imen iz datoteke ni bilo mogoče ohraniti, zato formule, ki jih uporabljajo, prikazujejo #NAME?: $&.'],
  ];
  for (const [language, left, notice] of cases) {
    const flow = page.VemraDesktopPlatformParts.openFlow.createOpenFlow({ state: {}, layer: null, schema: null, texts: () => TEXTS[language] });
    const opened = await flow.finish(withNames(left), false);
    assert.deepEqual(Array.from(opened.warnings), [TEXTS[language].open, notice], language);
  }
  const flow = page.VemraDesktopPlatformParts.openFlow.createOpenFlow({ state: {}, layer: null, schema: null, texts: () => TEXTS.en });
  assert.deepEqual(Array.from((await flow.finish(withNames(undefined), false)).warnings), [TEXTS.en.open]);
});
