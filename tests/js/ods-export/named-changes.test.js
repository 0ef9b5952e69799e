'use strict';
// One workbook per feature, written as ODS and read back by LibreOffice Calc
// (saved again as flat ODS, what it holds of the file): a feature it keeps
// is not named in the list the writer returns beside the bytes, and one it
// loses or shows otherwise is named. A change to the writer that keeps or
// drops a feature without the list following fails here.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadOdsInPage, readArchive, sheet, workbook } = require('./load-ods.js');
const { PNG_URL, range } = require('./feature-workbook.js');
const { missing, officeFlatOds } = require('./reference-readers.js');

const { ods, zip } = loadOdsInPage();

const data = () => [[0, 0, { v: 'Month' }], [0, 1, { v: 'Sales' }], [1, 0, { v: 'Jan' }], [1, 1, { v: 4 }], [2, 0, { v: 'Feb' }], [2, 1, { v: 7 }]];
const one = (fields, extra = {}) => ({ ...workbook(sheet({ id: 'data', name: 'Data', cells: data(), ...fields })), ...extra });
const shape = (fields) => ({ id: 'object-1', type: 'shape', shape: 'star', fillColor: '#e3aa54', anchor: { row: 4, col: 3 }, width: 120, height: 80, ...fields });
const chart = (fields) => ({ id: 'chart-1', type: 'column', title: 'Sales', sourceSheetId: 'data', sourceRange: range(0, 0, 2, 1), anchor: { row: 4, col: 3 }, exportDataUrl: PNG_URL, ...fields });

// The named style's element (its properties) in LibreOffice's text.
const styleOf = (flat, name) => (new RegExp(`<style:style style:name="${name}"[^>]*>[\\s\\S]*?</style:style>`).exec(flat) || [''])[0];
// The cell holding the text, as LibreOffice wrote it.
function cellHolding(flat, text) {
  const at = flat.indexOf(`>${text}<`);
  return at < 0 ? '' : flat.slice(flat.lastIndexOf('<table:table-cell', at), flat.indexOf('</table:table-cell>', at));
}
// The style names a text's spans carry in the cell holding it.
const spanStyles = (cell) => [...cell.matchAll(/<text:span text:style-name="([^"]+)"/g)].map((m) => m[1]);
// Whether the cell holding the text shows it raised (super) or lowered (sub).
const shownAs = (flat, text, position) =>
  spanStyles(cellHolding(flat, text)).some((name) => new RegExp(`style:text-position="${position}`).test(styleOf(flat, name)));
// The header and footer of the master page the sheet's table style names
// (LibreOffice writes built-in master pages too, before or after it).
function pageOfSheet(flat, sheetName) {
  const table = new RegExp(`<table:table table:name="${sheetName}" table:style-name="([^"]+)"`).exec(flat);
  const master = table && /style:master-page-name="([^"]+)"/.exec(styleOf(flat, table[1]));
  const page = master ? (new RegExp(`<style:master-page style:name="${master[1]}"[^>]*>[\\s\\S]*?</style:master-page>`).exec(flat) || [''])[0] : '';
  const part = (tag) => (new RegExp(`<style:${tag}(?:\\s[^>]*)?>[\\s\\S]*?</style:${tag}>`).exec(page) || [''])[0];
  return { header: part('header'), footer: part('footer') };
}
const turnOf = (flat) => {
  const found = /draw:transform="rotate \(([-0-9.e]+)\)/.exec(flat);
  return found ? (((-Number(found[1]) * 180) / Math.PI) % 360 + 360) % 360 : 0;
};

// [what, document, the feature it is named as, whether LibreOffice kept it
// ({ flat: LibreOffice's text, own: our entries' texts }), and where the writer
// names it for an older reader that loses it, which one]. A feature named but
// kept by a newer reader loses no work; one lost and not named is the fault.
const CASES = [
  ['a line break in a text cell', one({ cells: [[0, 0, { v: 'first\nsecond' }]] }), 'formatting',
    ({ flat }) => /first(?:<text:line-break\/>|<\/text:p>\s*<text:p>)second/.test(flat)],
  ['a hidden sheet', { ...workbook(sheet({ id: 'a', name: 'Shown', cells: [[0, 0, { v: 1 }]] }), sheet({ id: 'b', name: 'Kept', hidden: true, cells: [[0, 0, { v: 2 }]] })) }, 'hidden',
    ({ flat }) => {
      const style = /<table:table table:name="Kept" table:style-name="([^"]+)"/.exec(flat);
      return Boolean(style) && /table:display="false"/.test(styleOf(flat, style[1]));
    }],
  ['a star turned by 30 degrees', one({ objects: [shape({ rotation: 30 })] }), 'shapes', ({ flat }) => Math.abs(turnOf(flat) - 30) < 0.01],
  ['a picture turned by 300 degrees', one({ objects: [{ id: 'object-1', type: 'image', dataUrl: PNG_URL, anchor: { row: 4, col: 3 }, width: 60, height: 40, rotation: 300 }] }), 'pictures',
    ({ flat }) => Math.abs(turnOf(flat) - 300) < 0.01],
  // LibreOffice keeps no view settings when it runs without a window: the file's own settings are read.
  ['gridlines off', one({ showGridlines: false }), 'view',
    ({ own }) => /<config:config-item-map-entry config:name="Data">(?:(?!<\/config:config-item-map-entry>).)*<config:config-item config:name="ShowGrid" config:type="boolean">false</.test(own['settings.xml'])],
  ['a double border', one({ cells: [[0, 0, { v: 'Total', s: { borderBottom: { style: 'double', color: '#000000' } } }]] }), 'formatting',
    // LibreOffice may move the cell's style to its column.
    ({ flat }) => /<style:table-cell-properties fo:border-bottom="[^"]*double/.test(flat)],
  ['superscript text', one({ cells: [[0, 0, { v: 'm2', s: { script: 'super' } }]] }), 'scripts', ({ flat }) => shownAs(flat, 'm2', 'super')],
  ['a subscript number', one({ cells: [[0, 0, { v: 42, s: { script: 'sub' } }]] }), 'scripts', ({ flat }) => shownAs(flat, '42', 'sub')],
  ['header and footer codes', one({ pageLayout: { header: { center: '&BPage &P of &N' }, footer: { right: '&A, &D' } } }), 'pageSetup',
    ({ flat }) => {
      const { header, footer } = pageOfSheet(flat, 'Data');
      const bold = spanStyles(header).some((name) => /fo:font-weight="bold"/.test(styleOf(flat, name)));
      return bold && /<text:page-number[^>]*>/.test(header) && /<text:page-count/.test(header) && /<text:sheet-name/.test(footer) && /<text:date/.test(footer) && !/&amp;[PNAD]/.test(header + footer);
    }],
  ['a validation rule with its default error texts', one({ dataValidations: [{ range: range(1, 1, 2, 1), type: 'whole', operator: 'between', formula1: '1', formula2: '10' }] }), 'validation',
    ({ flat }) => /<table:error-message[^>]*table:display="true"/.test(flat)],
  ['a resolved comment', one({ comments: [{ id: 'comment-1', row: 1, col: 1, text: 'Checked', author: 'Ana', resolved: true }] }), 'resolvedComments',
    ({ flat }) => /<office:annotation[\s\S]*?Checked/.test(flat)],
  ['the creation date', one({}, { createdAt: '2021-05-06T07:08:09.000Z' }), 'properties', ({ flat }) => /<meta:creation-date>2021-05-06T07:08:09/.test(flat)],
  ['the title', one({}, { title: 'Marks of 2B' }), 'properties', ({ flat }) => /<dc:title>Marks of 2B<\/dc:title>/.test(flat)],
  ['a gradient fill', one({ objects: [shape({ fillType: 'gradient', fillColor1: '#ff0000', fillColor2: '#0000ff', gradientStops: [{ color: '#ff0000', offset: 0 }, { color: '#0000ff', offset: 100 }] })] }), 'fills',
    ({ flat }) => /draw:fill="gradient"/.test(flat)],
  ['a picture fill', one({ objects: [shape({ fillType: 'image', fillImageDataUrl: PNG_URL })] }), 'fills', ({ flat }) => /draw:fill="bitmap"/.test(flat)],
  ['a shadow', one({ objects: [shape({ effectShadow: 'strong' })] }), 'effects', ({ flat }) => /draw:shadow="visible"/.test(flat),
    'LibreOffice 7.4 (Debian 12) draws no shadow of it'],
  ['a glow', one({ objects: [shape({ effectGlow: 'medium' })] }), 'effects', ({ flat }) => /glow-radius="[0-9.]*[1-9]/.test(flat)],
  ['a cropped picture', one({ objects: [{ id: 'object-1', type: 'image', dataUrl: PNG_URL, anchor: { row: 4, col: 3 }, width: 60, height: 40, crop: { left: 20, top: 0, right: 0, bottom: 10 } }] }), 'pictureCrop',
    ({ flat }) => /fo:clip="rect\([^)]*[1-9]/.test(flat)],
  ['chart axis titles', one({ charts: [chart({ xAxisTitle: 'Month', yAxisTitle: 'Euro' })] }), 'chartDetails',
    ({ flat }) => /<chart:axis [^>]*>\s*<chart:title/.test(flat)],
  ['chart data labels', one({ charts: [chart({ dataLabelMode: 'value' })] }), 'chartDetails', ({ flat }) => /chart:data-label-number="value"/.test(flat)],
  ['a trendline', one({ charts: [chart({ type: 'line', trendlineTypes: ['linear'] })] }), 'chartDetails', ({ flat }) => /<chart:regression-curve/.test(flat)],
  ['chart axis limits', one({ charts: [chart({ yAxisMinimum: 2, yAxisMaximum: 9 })] }), 'chartDetails', ({ flat }) => /chart:maximum="9"/.test(flat)],
  ['a dashed series', one({ charts: [chart({ type: 'line', seriesLineStyle: 'dash' })] }), 'chartDetails',
    ({ flat }) => /<chart:series [\s\S]*?<\/chart:series>/.test(flat) && /draw:stroke="dash"/.test(flat)],
  ['a tab colour', one({ tabColor: '#13875a' }), 'view', ({ flat }) => /tab-color="#13875a"/i.test(flat)],
  ['a link to a cell of the workbook', one({ cells: [[0, 0, { v: 'See totals', link: '#Data!B2' }]] }), 'hyperlinks', ({ flat }) => /xlink:href="#Data/.test(flat)],
  ['a scenario', one({ scenarios: [{ id: 'scenario-1', name: 'Best', cells: [{ row: 1, col: 1, value: 9 }] }] }), 'whatIf', ({ flat }) => /<table:scenario/.test(flat)],
  // The file has no form for a Solver model.
  ['a Solver model', one({ solverModel: { objective: { row: 1, col: 1 }, goal: 'max', variables: [range(2, 1, 2, 1)] } }), 'whatIf', () => false],
  ['a protected structure', one({}, { properties: { structurePasswordHash: 'ab12' } }), 'protection', ({ flat }) => /table:structure-protected="true"/.test(flat)],
  ['document properties besides the author', one({}, { properties: { author: 'Ana', subject: 'Maths' } }), 'properties', ({ flat }) => /<dc:subject>Maths<\/dc:subject>/.test(flat)],
  // A named range has no form for a description.
  ['a description of a defined name', one({}, { namedRanges: [{ name: 'Rate', sheetId: 'data', scope: 'workbook', range: range(1, 1, 1, 1), description: 'The monthly rate' }] }), 'nameDescriptions',
    ({ flat }) => /The monthly rate/.test(flat)],
];

const skip = missing('soffice') || false;

test('what LibreOffice loses of each feature is named, and what it keeps is not', { skip }, async () => {
  const built = {};
  const own = {};
  for (const [index, [, document]] of CASES.entries()) {
    built[`case${index}`] = ods.build(document, 'en');
    own[`case${index}`] = (await readArchive(zip, built[`case${index}`].bytes)).texts;
  }
  const flats = officeFlatOds(Object.fromEntries(Object.entries(built).map(([name, result]) => [name, result.bytes])));
  const wrong = [];
  for (const [index, [what, , feature, kept, olderReaderLoses]] of CASES.entries()) {
    const name = `case${index}`;
    const lost = [...built[name].lost];
    const keeps = kept({ flat: flats[name], own: own[name] });
    const expected = keeps && !olderReaderLoses ? [] : [feature];
    if (JSON.stringify(lost) !== JSON.stringify(expected)) {
      wrong.push(`${what}: LibreOffice ${keeps ? 'keeps' : 'loses'} it, the writer names [${lost.join(', ')}]`);
    }
  }
  assert.deepEqual(wrong, []);
});
