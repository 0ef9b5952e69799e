// The grid's keyboard map as one ordered table: the first row that applies to
// a key press names the action. Plain values in, an action out, so the order
// of the rows can be checked without a page.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const ARROWS = Object.freeze({ ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] });
  const DELETE_KEYS = new Set(['Delete', 'Backspace']);
  const STYLE_SHORTCUTS = Object.freeze({ b: 'bold', i: 'italic', u: 'underline' });

  const command = (key) => key.ctrlKey || key.metaKey;
  const letter = (key) => String(key.key || '').toLowerCase();
  const plainCommand = (key, wanted) => command(key) && !key.altKey && letter(key) === wanted;
  // WebKitGTK reports Shift+Tab (the X key ISO_Left_Tab) as an unidentified key with the Tab code.
  const isTab = (key) => key.key === 'Tab' || (key.key === 'Unidentified' && key.code === 'Tab');
  const isArrow = (key) => Object.prototype.hasOwnProperty.call(ARROWS, key.key);
  const printable = (key) => [...String(key.key || '')].length === 1 && !command(key) && !key.altKey;
  // Actions on the active cell or the cell selection. A selected object, chart
  // or pivot control lies over the cells: keys that do nothing to it leave
  // the cells behind it alone too, and are taken all the same (Tab would
  // otherwise take the focus away from the selection).
  const CELL_ACTIONS = new Set(['move', 'tab', 'page', 'goFirstCell', 'goLastCell', 'selectAll', 'type', 'editCell', 'openValidationList', 'contextMenu']);
  const floatingSelected = (c) => Boolean(c.objectsSelected || c.chartSelected || c.pivotSelected);

  // Rows: [test(key, context), action or function(key, context) → action].
  // context: {helpInstalled, blockingDialog, textEntry, richText, pivotSelected,
  // objectsSelected, cropping, chartSelected, listValidation}.
  const ROWS = [
    [(key, c) => key.key === 'F1' && c.helpInstalled, { name: 'help' }],
    [(key, c) => c.blockingDialog, null],
    [(key, c) => c.textEntry, null],
    [(key, c) => c.richText, (key) => (key.key === 'Escape' ? { name: 'endTextFrameEdit' } : null)],
    [(key, c) => c.pivotSelected && DELETE_KEYS.has(key.key), { name: 'deletePivotControl' }],
    [(key, c) => c.pivotSelected && key.key === 'Escape', { name: 'deselectPivotControl' }],
    [(key, c) => c.objectsSelected && DELETE_KEYS.has(key.key), { name: 'deleteActiveObject' }],
    [(key, c) => c.cropping && key.key === 'Escape', { name: 'endCropping' }],
    [(key, c) => c.objectsSelected && key.key === 'Escape', { name: 'deselectObjects' }],
    [(key, c) => c.chartSelected && DELETE_KEYS.has(key.key), { name: 'deleteChart' }],
    [(key, c) => c.chartSelected && key.key === 'Escape', { name: 'deselectChart' }],
    [(key) => plainCommand(key, 'z') && !key.shiftKey, { name: 'undo' }],
    [(key) => plainCommand(key, 'y') || (plainCommand(key, 'z') && key.shiftKey), { name: 'redo' }],
    [(key) => plainCommand(key, 'c'), { name: 'copy' }],
    [(key) => plainCommand(key, 'x'), { name: 'cut' }],
    [(key) => plainCommand(key, 'v') && key.shiftKey, { name: 'pasteSpecial' }],
    [(key) => plainCommand(key, 'v'), { name: 'paste' }],
    [(key) => plainCommand(key, 'a'), { name: 'selectAll' }],
    [(key) => plainCommand(key, 'f'), { name: 'find' }],
    [(key) => plainCommand(key, 'h'), { name: 'replace' }],
    [(key) => plainCommand(key, 'p'), { name: 'printPreview' }],
    [(key) => command(key) && !key.altKey && !key.shiftKey && Object.prototype.hasOwnProperty.call(STYLE_SHORTCUTS, letter(key)), (key) => ({ name: 'toggleStyle', key: STYLE_SHORTCUTS[letter(key)] })],
    [(key, c) => key.altKey && key.key === 'ArrowDown' && c.listValidation, { name: 'openValidationList' }],
    [(key) => key.key === 'ContextMenu' || (key.key === 'F10' && key.shiftKey), { name: 'contextMenu' }],
    [(key) => key.key === 'F2', { name: 'editCell' }],
    [(key) => DELETE_KEYS.has(key.key), { name: 'clearContents' }],
    [(key) => command(key) && key.key === 'Home', { name: 'goFirstCell' }],
    [(key) => command(key) && key.key === 'End', { name: 'goLastCell' }],
    [(key) => key.key === 'Enter', (key) => ({ name: 'move', rows: key.shiftKey ? -1 : 1, cols: 0 })],
    [isTab, (key) => ({ name: 'tab', back: key.shiftKey })],
    [isArrow, (key) => ({ name: 'move', rows: ARROWS[key.key][0], cols: ARROWS[key.key][1], extend: key.shiftKey })],
    [(key) => key.key === 'PageDown' || key.key === 'PageUp', (key) => ({ name: 'page', direction: key.key === 'PageDown' ? 1 : -1, extend: key.shiftKey })],
    [printable, (key) => ({ name: 'type', text: key.key })],
  ];

  function firstAction(key, context) {
    for (const [applies, action] of ROWS) {
      if (!applies(key, context)) continue;
      return typeof action === 'function' ? action(key, context) : action;
    }
    return null;
  }

  // The action for a key press, or null when the grid leaves the key alone.
  function gridKeyAction(key, context = {}) {
    const action = firstAction(key, context);
    return action && floatingSelected(context) && CELL_ACTIONS.has(action.name) ? { name: 'nothing' } : action;
  }

  // Rows a page step moves: at least one, else the rows of 22 px that fit the scroll area.
  const pageRows = (height, zoom) => Math.max(1, Math.floor(height / (22 * zoom)));

  parts.push(function installGridKeyTable(app) {
    app.gridKeyAction = gridKeyAction;
    app.pageRows = pageRows;
    app.isTabKey = isTab;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
