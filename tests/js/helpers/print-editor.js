'use strict';
// The composed editor with its active sheet and a way to patch that sheet's page layout.
const { createEditorApp } = require('./editor-app.js');

function printEditor() {
  const { app, toasts } = createEditorApp();
  const workbook = app.state.workbook;
  const sheet = workbook.activeSheet();
  return { app, toasts, workbook, sheet, layout: (patch) => workbook.setPageLayout(sheet, patch) };
}

module.exports = { printEditor };
