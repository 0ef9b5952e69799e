'use strict';
// An opened package goes to the package layer with the host's digests of its
// stored entries, which stay out of the file the editor keeps.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const PLATFORM_SCRIPTS = ['editor/assets/js/file-formats/workbook-features.js', 'editor/assets/js/file-formats/xlsx-limitations.js', 'editor/assets/js/vemra-desktop-platform/'];
const platformPage = (globals = {}) => loadScripts(pageScripts(...PLATFORM_SCRIPTS), globals);
// A file the host opened as a copy, with the document its importer made.
const importedFile = (format, document) => ({
  format,
  path: `/home/ana/marks.${format}`,
  requiresCopy: true,
  token: 't',
  documentBytes: new TextEncoder().encode(JSON.stringify({ sheets: [{ name: 'S', cells: [] }], ...document })),
});

function openFlowWith(layer) {
  const page = platformPage();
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
  const page = loadScripts([...CHART_SCRIPTS, ...MODEL_SCRIPTS, ...pageScripts(...PLATFORM_SCRIPTS)], {});
  const notices = { open: 'Opened as a copy.', sheetNames: 'Sheet names were changed.' };
  const flow = page.VemraDesktopPlatformParts.openFlow.createOpenFlow({ state: {}, layer: null, schema: null, texts: () => notices });
  // The host sends the imported document as the bytes of its JSON text.
  const imported = (names, more = {}) => ({
    format: 'ods',
    path: '/home/ana/marks.ods',
    requiresCopy: true,
    token: 't',
    documentBytes: new TextEncoder().encode(JSON.stringify({ sheets: names.map((name) => ({ name, cells: [] })), ...more })),
  });
  const renamed = await flow.finish(imported(['S', 's', '']), false);
  assert.deepEqual(Array.from(renamed.data.sheets, (sheet) => sheet.name), ['S', 's 2', 'Sheet3']);
  assert.deepEqual(Array.from(renamed.warnings), ['Opened as a copy.', 'Sheet names were changed.']);
  const kept = await flow.finish(imported(['Marks', 'Notes']), false);
  assert.deepEqual(Array.from(kept.data.sheets, (sheet) => sheet.name), ['Marks', 'Notes']);
  assert.deepEqual(Array.from(kept.warnings), ['Opened as a copy.']);
  // The host's import gave the names already; it says so, and the page words it.
  const renamedByHost = await flow.finish(imported(['S', 's 2'], { importedSheetNamesChanged: true }), false);
  assert.deepEqual(Array.from(renamedByHost.data.sheets, (sheet) => sheet.name), ['S', 's 2']);
  assert.deepEqual(Array.from(renamedByHost.warnings), ['Opened as a copy.', 'Sheet names were changed.']);
});

test('the defined names an import could not keep are named in the language of the page, the first ten and a count of the rest', async () => {
  const page = platformPage();
  const { TEXTS } = page.VemraDesktopPlatformParts.notices;
  const withNames = (left) => importedFile('xlsx', { importedNamesLeftOut: left });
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

test('the formulas whose cells keep the file\'s values are named after the names left out, the first ten and a count of the rest', async () => {
  const page = platformPage();
  const { TEXTS } = page.VemraDesktopPlatformParts.notices;
  const opened = (document) => importedFile('ods', document);
  const ten = Array.from({ length: 10 }, (_, n) => `S!B${n + 1} (=A1)`);
  const cases = [
    ['en', { importedFormulasAsValues: { count: 1, formulas: ['S!D1 (=A1:A2)'] } }, ['These formulas of the file would fill other cells here than in the file, so their cells keep the values the file shows, without the formulas: S!D1 (=A1:A2).']],
    ['hr', { importedFormulasAsValues: { count: 13, formulas: ten } }, [`Ove formule iz datoteke ovdje bi ispunile druge ćelije nego u datoteci, pa njihove ćelije zadržavaju vrijednosti koje datoteka prikazuje, bez formula: ${ten.join(', ')} i još 3.`]],
    [
      'sl',
      { importedNamesLeftOut: { count: 1, names: ['Whole'] }, importedFormulasAsValues: { count: 1, formulas: ['S!M5 (=A1:A3*2)'] } },
      [
        'Teh definiranih imen iz datoteke ni bilo mogoče ohraniti, zato formule, ki jih uporabljajo, prikazujejo #NAME?: Whole.',
        'Te formule iz datoteke bi tukaj zapolnile druge celice kot v datoteki, zato njihove celice ohranijo vrednosti, ki jih prikazuje datoteka, brez formul: S!M5 (=A1:A3*2).',
      ],
    ],
    ['en', { importedFormulasAsValues: { count: 2, formulas: [] } }, []],
  ];
  for (const [language, document, notices] of cases) {
    const flow = page.VemraDesktopPlatformParts.openFlow.createOpenFlow({ state: {}, layer: null, schema: null, texts: () => TEXTS[language] });
    assert.deepEqual(Array.from((await flow.finish(opened(document), false)).warnings), [TEXTS[language].open, ...notices], language);
  }
});

test('what the file holds that the import leaves out is named as the save questions name it, before the names and formulas', async () => {
  const page = platformPage();
  const { TEXTS } = page.VemraDesktopPlatformParts.notices;
  const opened = (document) => importedFile('ods', document);
  const names = { importedNamesLeftOut: { count: 1, names: ['Whole'] } };
  const cases = [
    ['en', { importedPartsLeftOut: ['shapes', 'formatting'] }, ['This preview leaves out these parts of the file: cell formatting and shapes.']],
    ['hr', { importedPartsLeftOut: ['charts', 'merges', 'properties'], ...names }, ['Ovaj pregled izostavlja ove dijelove datoteke: spojene ćelije, grafikoni i svojstva dokumenta.', TEXTS.hr.namesLeftOut.replace('{names}', 'Whole')]],
    ['sl', { importedPartsLeftOut: ['comments'] }, ['Ta predogled izpusti te dele datoteke: komentarji.']],
    // A part a newer import names and this page does not know is left unnamed.
    ['en', { importedPartsLeftOut: ['holograms', 7] }, []],
    ['en', { importedPartsLeftOut: [] }, []],
  ];
  for (const [language, document, notices] of cases) {
    const flow = page.VemraDesktopPlatformParts.openFlow.createOpenFlow({ state: {}, layer: null, schema: null, texts: () => TEXTS[language] });
    assert.deepEqual(Array.from((await flow.finish(opened(document), false)).warnings), [TEXTS[language].open, ...notices], language);
  }
});

// The document text as the host writes it: each sheet's cells opened and
// closed on line breaks, their records parted by more every `perLine`.
function hostDocumentText(document, perLine) {
  const sheetText = ({ cells, ...rest }) => {
    const lines = [];
    for (let at = 0; at < cells.length; at += perLine) lines.push((at > 0 ? ',' : '') + cells.slice(at, at + perLine).map((cell) => JSON.stringify(cell)).join(','));
    return JSON.stringify({ cells: '\u0000', ...rest }).replace('"\\u0000"', () => `[\n${lines.join('\n')}\n]`);
  };
  return JSON.stringify({ ...document, sheets: '\u0000' }).replace('"\\u0000"', () => `[${document.sheets.map(sheetText).join(',')}]`);
}

test('a large imported document is parsed a line of records at a time, with a pause for input between, into the document it writes', async () => {
  const formula = "=IF('Semester scores'!$A$1>0,ROUND(A1*'Semester scores'!$B$1+B1*'Semester scores'!$C$1,2),SUM('Semester scores'!$D$1:$D$9)-C1)";
  const document = {
    activeSheetId: 'import-1',
    sheets: [
      { cells: Array.from({ length: 34000 }, (_, n) => [Math.floor(n / 10), n % 10, n % 7 === 0 ? { v: 'a\n],[b,\n]' } : { f: formula }]), id: 'import-1', name: 'Results' },
      { cells: [], id: 'import-2', name: ']' },
      { cells: [[0, 0, { v: 1 }]], id: 'import-3', name: 'Last' },
    ],
    title: 'Book\n]',
  };
  const text = hostDocumentText(document, 8192);
  assert.ok(text.length > 4 * 1024 * 1024, 'large enough to pause');
  assert.equal(text.split('\n').length, 11, 'five lines of records on Results, an empty one on ], one on Last');
  const events = [];
  // Every step of the parse ends a slice, so each is followed by a pause.
  let clock = 0;
  const page = platformPage({
    Date: { now: () => (clock += 1000) },
    setTimeout: (resolve) => {
      events.push('pause');
      return setTimeout(resolve, 0);
    },
    JSON: { ...JSON, parse: (value) => (events.push('parse'), JSON.parse(value)) },
  });
  const flow = page.VemraDesktopPlatformParts.openFlow.createOpenFlow({ state: {}, layer: null, schema: null, texts: () => ({ open: 'Opened as a copy.' }) });
  const opened = await flow.finish({ format: 'xlsx', path: '/home/ana/results.xlsx', requiresCopy: true, token: 't', documentBytes: new TextEncoder().encode(text) }, false);
  assert.deepEqual(JSON.parse(JSON.stringify(opened.data)), document);
  // The bytes taken and decoded, the frame parsed, then each line of records after a pause.
  assert.deepEqual(events, ['pause', 'pause', 'parse', ...Array.from({ length: 6 }, () => ['pause', 'parse']).flat(), 'pause']);
});

// A package whose workbook entry declares more than a workbook may hold is
// refused by the archive's directory, before any of it is inflated, and the
// refusal names the file; other refusals pass as they came.
test('a package declaring a workbook past the bounds is refused by its file name before it is read', async () => {
  const core = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-package-core.js'), { DecompressionStream }).VemraPackageCore;
  const bytes = core.buildStored([{ name: 'workbook.json', data: '{}' }]);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const central = bytes.findIndex((_, at) => at + 4 <= bytes.length && view.getUint32(at, true) === 0x02014b50);
  view.setUint32(central + 24, core.MAX_ENTRY + 1, true);
  const page = platformPage();
  page.VemraPackageCore = core;
  const read = [];
  const layer = { inspect: async (given) => read.push(await (await core.open(given)).read('workbook.json')) };
  const schema = { migrate: (key, content) => ({ content }) };
  const flow = page.VemraDesktopPlatformParts.openFlow.createOpenFlow({ state: {}, layer, schema, texts: () => ({}) });
  const reply = { format: 'vtaly', path: '/home/ana/Big “marks”.vtaly', requiresCopy: false, token: 't', packageBytes: bytes };
  await assert.rejects(flow.finish(reply, false), { message: 'The file “Big “marks”.vtaly” is too large to open.' });
  assert.deepEqual(read, []);
  const other = page.VemraDesktopPlatformParts.openFlow.createOpenFlow({ state: {}, layer: { inspect: async () => { throw new Error('Invalid ZIP package.'); } }, schema, texts: () => ({}) });
  await assert.rejects(other.finish(reply, false), { message: 'Invalid ZIP package.' });
});
