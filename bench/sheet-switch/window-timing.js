// Page script of the real-window sheet-switch benchmark: keeps the editor
// object reachable, installs the summary workbook (or three empty sheets of the
// same names) as an opened file is, with nothing computed but the first view
// of Data, and times tab selections to the end of the repaint that shows the
// sheet (past the one that shows "Calculating…"). Loaded before the page's own
// scripts, after ../summary-switch-workbook.js.
(function (root) {
  'use strict';

  let editor = null;
  (root.VemraSheetsAppParts || (root.VemraSheetsAppParts = [])).push((app) => (editor = app));

  const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

  // A tab's command and the repaint it asks for, run at once: frames come
  // late under Xvfb on a busy machine, so the repaint does not wait for one.
  // A repaint that first shows the busy state runs again, as the next frame would.
  function switchTo(name) {
    const sheet = editor.state.workbook.sheets.find((each) => each.name === name);
    const start = performance.now();
    editor.selectSheetTab(sheet.id);
    editor.render();
    if (editor.state.renderScheduled) editor.render();
    return performance.now() - start;
  }

  function measure(filled, switches) {
    const workbooks = root.VemraSummarySwitchWorkbook;
    const sheets = filled ? workbooks.buildSheets() : { Data: [], Lookup: [], Summary: [] };
    editor.installWorkbook(workbooks.modelOf(sheets));
    editor.render();
    const first = switchTo('Summary');
    const firstBack = switchTo('Data');
    const there = [];
    const back = [];
    for (let round = 0; round < switches; round += 1) {
      there.push(switchTo('Summary'));
      back.push(switchTo('Data'));
    }
    switchTo('Summary');
    const shown = editor.state.calcEngine.evaluateCell(editor.state.workbook.activeSheet(), 7, 1);
    return { first, firstBack, there: median(there), back: median(back), shown };
  }

  root.VemraSheetSwitchBench = Object.freeze({ measure });
})(window);
