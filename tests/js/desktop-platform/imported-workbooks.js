'use strict';
// Small XLSX and ODS files written by hand, as other programs write them,
// that both our importer and LibreOffice read, and the workbook the editor
// opens of what our importer makes of them.
const core = require('../../../editor/assets/js/vemra-suitex/vemra-package-core.js');
const { WorkbookModel, conformSheetNames } = require('../../../engine/workbook-model.js');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { parseCellRef } = require('../../../engine/formula-engine.js');

const XLSX_MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const RELATIONSHIPS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const PACKAGE_RELATIONSHIPS = 'http://schemas.openxmlformats.org/package/2006/relationships';
const SHEET_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml';

const xml = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

// sheets: [name, inside of sheetData]; options: workbookPr's date1904 as
// written, the insides of <definedNames>, <metadata> and <styleSheet>.
function xlsxBytes(sheets, { date1904 = null, definedNames = '', metadata = '', styles = '' } = {}) {
  const overrides = [
    '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>',
    ...sheets.map((_, at) => `<Override PartName="/xl/worksheets/sheet${at + 1}.xml" ContentType="${SHEET_TYPE}"/>`),
  ];
  const relationships = sheets.map((_, at) => `<Relationship Id="rId${at + 1}" Type="${RELATIONSHIPS}/worksheet" Target="worksheets/sheet${at + 1}.xml"/>`);
  const entries = [];
  if (metadata) {
    overrides.push('<Override PartName="/xl/metadata.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheetMetadata+xml"/>');
    relationships.push(`<Relationship Id="rIdM" Type="${RELATIONSHIPS}/sheetMetadata" Target="metadata.xml"/>`);
    entries.push({ name: 'xl/metadata.xml', data: `<metadata xmlns="${XLSX_MAIN}" xmlns:xda="http://schemas.microsoft.com/office/spreadsheetml/2017/dynamicarray">${metadata}</metadata>` });
  }
  if (styles) {
    overrides.push('<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>');
    relationships.push(`<Relationship Id="rIdS" Type="${RELATIONSHIPS}/styles" Target="styles.xml"/>`);
    entries.push({ name: 'xl/styles.xml', data: `<styleSheet xmlns="${XLSX_MAIN}">${styles}</styleSheet>` });
  }
  const properties = date1904 === null ? '' : `<workbookPr date1904="${xml(date1904)}"/>`;
  const names = definedNames ? `<definedNames>${definedNames}</definedNames>` : '';
  return core.buildStored([
    {
      name: '[Content_Types].xml',
      data: `<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>${overrides.join('')}</Types>`,
    },
    { name: '_rels/.rels', data: `<Relationships xmlns="${PACKAGE_RELATIONSHIPS}"><Relationship Id="rId1" Type="${RELATIONSHIPS}/officeDocument" Target="xl/workbook.xml"/></Relationships>` },
    {
      name: 'xl/workbook.xml',
      data: `<workbook xmlns="${XLSX_MAIN}" xmlns:r="${RELATIONSHIPS}">${properties}<sheets>${sheets.map(([name], at) => `<sheet name="${xml(name)}" sheetId="${at + 1}" r:id="rId${at + 1}"/>`).join('')}</sheets>${names}</workbook>`,
    },
    { name: 'xl/_rels/workbook.xml.rels', data: `<Relationships xmlns="${PACKAGE_RELATIONSHIPS}">${relationships.join('')}</Relationships>` },
    ...sheets.map(([, data], at) => ({ name: `xl/worksheets/sheet${at + 1}.xml`, data: `<worksheet xmlns="${XLSX_MAIN}"><sheetData>${data}</sheetData></worksheet>` })),
    ...entries,
  ]);
}

// tables: [name, inside of the table]
function odsBytes(tables) {
  const content =
    '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2">' +
    `<office:body><office:spreadsheet>${tables.map(([name, data]) => `<table:table table:name="${xml(name)}">${data}</table:table>`).join('')}</office:spreadsheet></office:body></office:document-content>`;
  return core.buildStored([
    { name: 'mimetype', data: 'application/vnd.oasis.opendocument.spreadsheet' },
    {
      name: 'META-INF/manifest.xml',
      data: '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2"><manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/><manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>',
    },
    { name: 'content.xml', data: content },
  ]);
}

// The workbook as the editor opens it, with a reader of values by sheet and A1 text.
function opened(document) {
  conformSheetNames(document);
  const model = new WorkbookModel(document);
  const engine = new CalculationEngine(model);
  const sheet = (name) => model.sheets.find((candidate) => candidate.name === name);
  return {
    model,
    engine,
    sheet,
    value: (name, address) => {
      const { row, col } = parseCellRef(address);
      return engine.evaluateCell(sheet(name), row, col);
    },
    put: (name, address, raw) => {
      const { row, col } = parseCellRef(address);
      model.setRaw(sheet(name), row, col, raw);
      engine.invalidateCell(sheet(name), row, col, { formulaChanged: true });
    },
  };
}

module.exports = { xml, xlsxBytes, odsBytes, opened };
