// The ribbon's table commands, the Table tab and the Data tab's Data Tools
// and Outline groups, with the dialogs they open.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installTableRangeBindings(app) {
    const state = app.state;
    const activeTableId = () => {
      const table = app.tableForActiveCell();
      return table ? table.id : null;
    };

    const COMMANDS = Object.freeze([
      ['createTableButton', () => app.showTableDialog(null)],
      ['manageTablesButton', () => app.showTableManager()],
      ['convertTableButton', () => app.convertActiveTableToRange(null)],
      ['contextTableEditButton', () => {
        const id = activeTableId();
        if (id) app.showTableDialog(id);
        else app.showToast(app.t('tableNotActive'), 'error');
      }],
      ['contextTableRangeButton', () => app.convertActiveTableToRange(null)],
      ['textToColumnsButton', () => app.showTextToColumns()],
      ['transposeButton', () => app.transposeSelection()],
      ['deleteEmptyRowsButton', () => app.deleteEmptyRows()],
      ['deleteDuplicateRowsButton', () => app.deleteDuplicateRows()],
      ['groupButton', () => app.groupSelection()],
      ['ungroupButton', () => app.ungroupSelection()],
    ]);

    let bound = false;
    app.bindTablesAndRangeTools = function () {
      if (bound) return;
      bound = true;
      for (const [id, command] of COMMANDS) app.wireControl(id, 'click', command);
      app.bindTableDialog();
      app.bindTableManager();
      app.bindTextToColumns();
    };

    app.defineSmokeMembers({
      tableCount: () => state.workbook.sheets.reduce((sum, sheet) => sum + (sheet.tables || []).length, 0),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
