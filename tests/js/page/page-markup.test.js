'use strict';
// The editor page's markup: the ids and attributes the code finds controls by.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { repoRoot } = require('../helpers/page-scripts.js');

const html = fs.readFileSync(path.join(repoRoot, 'editor', 'index-kovena.html'), 'utf8');

// Every start tag with its attributes, in document order (our own markup: no
// comments hold tags, attribute values are quoted).
function startTags(text) {
  const withoutComments = text.replace(/<!--[\s\S]*?-->/g, '');
  const tags = [];
  for (const match of withoutComments.matchAll(/<([a-zA-Z][\w-]*)((?:\s+[\w:-]+(?:="[^"]*")?)*)\s*\/?>/g)) {
    const attributes = {};
    for (const attribute of match[2].matchAll(/([\w:-]+)(?:="([^"]*)")?/g)) attributes[attribute[1]] = attribute[2] === undefined ? '' : attribute[2];
    tags.push({ name: match[1].toLowerCase(), attributes, index: match.index });
  }
  return tags;
}

const tags = startTags(html);
const byId = new Map(tags.filter((tag) => tag.attributes.id).map((tag) => [tag.attributes.id, tag]));
const classesOf = (tag) => (tag.attributes.class || '').split(/\s+/).filter(Boolean);

test('element ids are unique', () => {
  const ids = tags.map((tag) => tag.attributes.id).filter(Boolean);
  const repeated = ids.filter((id, index) => ids.indexOf(id) !== index);
  assert.deepEqual(repeated, []);
});

test('fifteen tabs in strip order, each with exactly one panel; Home active; hidden and contextual tabs marked', () => {
  const tabs = tags.filter((tag) => tag.attributes['data-tab'] !== undefined && tag.attributes.role === 'tab');
  assert.deepEqual(tabs.map((tab) => tab.attributes['data-tab']), [
    'file', 'home', 'insert', 'draw', 'pageLayout', 'formulas', 'data', 'review', 'activity', 'view', 'help',
    'table', 'picture', 'object', 'chart',
  ]);
  const panels = tags.filter((tag) => classesOf(tag).includes('ribbon-panel'));
  assert.deepEqual(panels.map((panel) => panel.attributes['data-panel']), tabs.map((tab) => tab.attributes['data-tab']));
  assert.deepEqual(panels.filter((panel) => classesOf(panel).includes('active')).map((panel) => panel.attributes['data-panel']), ['home']);
  assert.deepEqual(tabs.filter((tab) => tab.attributes.hidden !== undefined).map((tab) => tab.attributes['data-tab']), ['activity', 'help']);
  for (const kind of ['table', 'picture', 'object', 'chart']) {
    for (const tag of [tabs, panels].map((list) => list.find((item) => (item.attributes['data-tab'] || item.attributes['data-panel']) === kind))) {
      assert.ok(classesOf(tag).includes('contextual-hidden') && tag.attributes['aria-hidden'] === 'true', kind);
    }
  }
});

test('every dialog has its role, its title and a close button', () => {
  const dialogIds = [
    'sheetMoveCopyModal', 'sheetUnhideModal', 'conditionalModal', 'conditionalRulesModal', 'evaluateFormulaModal',
    'watchWindowModal', 'goalSeekModal', 'whatIfDataTableDialog', 'scenarioDialog', 'solverModal', 'dataValidationModal',
    'defineNameModal', 'nameManagerModal', 'tableModal', 'tableManagerModal', 'sparklineModal', 'chartManagerModal',
    'advancedSortModal', 'advancedFilterModal', 'textToColumnsModal', 'pivotControlModal', 'protectionModal',
    'commentsModal', 'commentEditorModal', 'hyperlinkModal', 'codeModal', 'promptModal', 'aboutModal', 'pageSetupModal',
    'printPreviewModal', 'printSheetsModal', 'moreBordersModal', 'customFillListsModal', 'csvExportModal',
  ];
  for (const id of dialogIds) {
    const outer = byId.get(id);
    assert.ok(outer, `${id} exists`);
    const card = outer.name === 'dialog' || classesOf(outer).includes('dialog-card')
      ? outer
      : tags.find((tag) => tag.index > outer.index && classesOf(tag).includes('dialog-card'));
    if (outer.name !== 'dialog') {
      assert.equal(card.attributes.role, 'dialog', id);
      assert.equal(card.attributes['aria-modal'], id === 'watchWindowModal' ? 'false' : 'true', id);
    }
    if (classesOf(outer).includes('modal')) assert.ok(classesOf(outer).includes('hidden'), `${id} starts hidden`);
    const title = byId.get(card.attributes['aria-labelledby']);
    assert.ok(title && title.attributes['data-i18n'], `${id} has a localised title`);
  }
});

test('context menus, side panels and the bars carry their ids', () => {
  const menus = ['gridContextMenu', 'headerContextMenu', 'pasteSpecialMenu', 'bordersMenu', 'sortFilterMenu',
    'cellsRowsInsertMenu', 'cellsRowsDeleteMenu', 'cellsRowsVisibilityMenu', 'functionCategoryMenu', 'shapeMenu',
    'lineMenu', 'objectContextMenu', 'sheetContextMenu'];
  for (const id of menus) assert.ok(classesOf(byId.get(id)).includes('context-menu'), id);
  assert.equal(tags.filter((tag) => tag.attributes['data-shape-type']).length, 17);
  for (const id of ['findPanel', 'filterPanel', 'sheetsHelpPanel', 'pivotModal', 'chartFormatPanel', 'gridShell',
    'selectAllCorner', 'columnHeaderCanvas', 'rowHeaderCanvas', 'gridViewport', 'scrollArea', 'virtualExtent',
    'scrollColPrev', 'scrollColNext', 'scrollRowPrev', 'scrollRowNext', 'sheetContent', 'validationNotice', 'gridCanvas',
    'chartLayer', 'pivotControlLayer', 'objectLayer', 'cellEditor', 'commentHoverCard', 'nameBox', 'formulaInput',
    'formulaErrorHelpButton', 'formulaAutocomplete', 'formulaFunctionHint', 'formulaErrorHelp', 'firstSheetButton',
    'sheetTabs', 'addSheetButton', 'sheetTabColorInput', 'readyStatus', 'selectionStatus', 'aggregateStatus',
    'zoomOutButton', 'zoomSlider', 'zoomLabel', 'zoomInButton', 'toast', 'feedbackLink', 'chartRibbonStyleMenu']) {
    assert.ok(byId.has(id), id);
  }
  assert.equal(byId.get('sheetTabColorInput').attributes.value, '#027d6b');
  assert.deepEqual(['min', 'max', 'step', 'value'].map((key) => byId.get('zoomSlider').attributes[key]), ['50', '200', '5', '100']);
});

test('the markup has no inline handlers and no script addresses', () => {
  for (const tag of tags) {
    for (const [name, value] of Object.entries(tag.attributes)) {
      assert.ok(!/^on/i.test(name), `${tag.name} has ${name}`);
      assert.ok(!/^\s*javascript:/i.test(value), `${tag.name} ${name}`);
    }
  }
});

test('three inline scripts, the last marked as the start command', () => {
  const inline = tags.filter((tag) => tag.name === 'script' && tag.attributes.src === undefined);
  assert.equal(inline.length, 3);
  assert.equal(inline[2].attributes['data-vemra-kovena-startup'], '0.41');
});

test('every icon the markup names has a drawing', () => {
  const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');
  const { VemraIcons } = loadScripts(pageScripts('editor/assets/js/icons'));
  const names = [...new Set(tags.map((tag) => tag.attributes['data-lucide']).filter((name) => name !== undefined))];
  assert.deepEqual(names.filter((name) => !VemraIcons.has(name)), []);
});
