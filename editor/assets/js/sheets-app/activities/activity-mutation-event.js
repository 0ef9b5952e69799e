// Tells the activity runtime about every recorded step, when it is running.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EVENT_NAME = 'vemra:activity-mutation';

  // The active cell's raw text as the user would type it.
  function rawText(cell) {
    if (!cell) return '';
    if (typeof cell.f === 'string' && cell.f) return cell.f;
    if (typeof cell.v === 'boolean') return cell.v ? 'TRUE' : 'FALSE';
    return cell.v === undefined || cell.v === null ? '' : String(cell.v);
  }

  function entryKind(text) {
    const trimmed = text.trim();
    if (trimmed.startsWith('=')) return 'formula';
    return trimmed ? 'value' : 'blank';
  }

  parts.push(function installActivityMutationEvent(app) {
    const state = app.state;

    app.announceActivityMutation = function (command) {
      if (!app.root.VemraTallomyActivityBridge) return;
      try {
        const sheet = state.workbook.activeSheet();
        const active = { row: state.activeCell.row, col: state.activeCell.col };
        const range = app.engines.model.normalizeRange(state.selection);
        const cell = sheet ? state.workbook.getCell(sheet, active.row, active.col) : null;
        app.dispatchPageEvent(EVENT_NAME, {
          label: String(command.label || command.type || 'change'),
          time: Number.isFinite(command.time) ? command.time : Date.now(),
          sheetName: sheet ? sheet.name : '',
          activeCell: active,
          range: { minRow: range.minRow, maxRow: range.maxRow, minCol: range.minCol, maxCol: range.maxCol },
          entryKind: entryKind(rawText(cell)),
        });
      } catch {
        // The activity runtime never interrupts an edit.
      }
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
