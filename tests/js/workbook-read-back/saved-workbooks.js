'use strict';
// A workbook saved by the editor's own ODS and XLSX writers, as the page
// loads them, and what the save question decides from the writing and the
// read-back list. Shared by the save cross-checks.
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const WorkbookModelApi = require('../../../engine/workbook-model.js');
const { loadScripts } = require('../helpers/page-scripts.js');
const { loadOdsInPage } = require('../ods-export/load-ods.js');
const { exportXlsx } = require('../ods-export/reference-readers.js');

const { WorkbookModel } = WorkbookModelApi;
const page = loadScripts(
  [
    'editor/assets/js/file-formats/workbook-features.js',
    'editor/assets/js/file-formats/workbook-read-back.js',
    'editor/assets/js/sheets-app/shell/work-steps.js',
    'editor/assets/js/file-formats/formula-results.js',
    'editor/assets/js/file-formats/xlsx-copy.js',
    'editor/assets/js/file-formats/xlsx-limitations.js',
  ],
  { VemraWorkbookModel: WorkbookModelApi, VemraFormulaEngine: require('../../../engine/formula-engine.js') },
);
const readBack = page.VemraWorkbookReadBack;
const { xlsxLostFeatures } = page.VemraDesktopPlatformParts.xlsxLimitations;
const { ods } = loadOdsInPage();

// The workbook the editor loads from a document, sheet names made valid.
function loaded(document) {
  WorkbookModelApi.conformSheetNames(document);
  return new WorkbookModel(JSON.parse(JSON.stringify(document)));
}

// { bytes, writerLost }: the file and what its writer says it leaves out.
function written(model, format) {
  const engine = new CalculationEngine(model);
  if (format === 'xlsx') return { bytes: exportXlsx(page.VemraXlsxCopy.prepare(model, engine)), writerLost: xlsxLostFeatures(model.toJSON()) };
  const built = ods.build(ods.prepareDocument(model, engine), 'en');
  return { bytes: built.bytes, writerLost: built.lost };
}

// What a reopen here leaves out beyond what the file itself lost.
function notReopened(model, writerLost) {
  return readBack.leftOut(model.toJSON()).filter((name) => !writerLost.includes(name));
}

// What the save question names: what the file leaves out and what this
// editor reopens it without besides.
function questionNames(model, format) {
  const { writerLost } = written(model, format);
  return [...writerLost, ...notReopened(model, writerLost)];
}

module.exports = { WorkbookModel, readBack, ods, loaded, written, notReopened, questionNames };
