// ODS writer: builds an OpenDocument spreadsheet (ODF 1.3) from a prepared
// workbook document, every entry stored through the page's ZIP layer.
// Composes the part files under ods-export/ (loaded before this file by the
// page, required here in Node).
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports && !(root.VemraOdsExportParts && root.VemraOdsExportParts.prepare)) {
    if (!root.VemraPackageCore) require('../vemra-suitex/vemra-package-core.js');
    if (!root.VemraWorkSteps) require('../sheets-app/shell/work-steps.js');
    if (!(root.VemraPlatformParts && root.VemraPlatformParts.fileTypes)) require('../vemra-suitex/vemra-platform/file-types.js');
    if (!root.VemraHeaderFooterCodes) require('./header-footer-codes.js');
    if (!root.VemraFormulaResults) require('./formula-results.js');
    if (!root.VemraFormulaEngine) require('../../../../engine/formula-engine.js');
    if (!root.VemraGraphics) require('../vemra-suitex/vemra-graphics.js');
    for (const part of [
      'xml-text', 'of-formula', 'style-registry', 'serial-texts', 'cell-values', 'sheet-table', 'header-footer', 'page-styles', 'view-settings',
      'calculation-settings', 'reference-source', 'named-ranges', 'sheet-filter', 'validations', 'conditional-formats', 'text-frame', 'drawings', 'export-warnings',
      'prepare-copy',
    ]) {
      require(`./ods-export/${part}.js`);
    }
    if (!root.VemraOdsChart) require('./ods-chart.js');
  }
  const api = factory(root);
  root.VemraOdsExport = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  if (!root.VemraPackageCore || typeof root.VemraPackageCore.buildStored !== 'function') {
    throw new Error('Vemra package core is required.');
  }
  const parts = root.VemraOdsExportParts;
  const { xmlText, isObject } = parts.xml;
  const { createStyleRegistry, DRAWING_DEFINITIONS_XML } = parts.styles;
  const { tablePieces } = parts.table;
  const { pageStyleXml } = parts.pageStyles;
  const { createHeaderFooterWriter } = parts.headerFooter;
  const { viewSettingsXml } = parts.viewSettings;
  const { calculationSettingsXml } = parts.calculationSettings;
  const { namedRangesXml } = parts.namedRanges;
  const { warningsFor } = parts.warnings;
  const { databaseRangesXml } = parts.filter;
  const { sheetValidations } = parts.validations;
  const { createConditionalStyles, conditionalFormatsXml } = parts.conditional;
  const { createDrawingWriter } = parts.drawings;
  const { base64Bytes } = root.VemraPlatformParts.fileTypes;

  const MIME = 'application/vnd.oasis.opendocument.spreadsheet';
  const GENERATOR = 'Vemra Tallomy ZEP';
  const XML_DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>';
  const NO_WORKBOOK = 'ODS export requires a workbook.';
  const NAMESPACES = parts.xml.namespaceAttributes(['office', 'style', 'text', 'table', 'draw', 'fo', 'of', 'number', 'svg', 'xlink', 'dc', 'calcext']);
  const META_NAMESPACES =
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/"';

  // content.xml up to its tables, and after them.
  function contentHead(automaticStyles, validations) {
    return (
      `${XML_DECLARATION}<office:document-content ${NAMESPACES} office:version="1.3">` +
      `<office:scripts/><office:automatic-styles>${automaticStyles}</office:automatic-styles>` +
      `<office:body><office:spreadsheet>${calculationSettingsXml()}` +
      (validations ? `<table:content-validations>${validations}</table:content-validations>` : '')
    );
  }

  const contentTail = (afterTables) => `${afterTables}</office:spreadsheet></office:body></office:document-content>`;

  function stylesXml(pageLayouts, masterPages, conditionalStyles) {
    return (
      `${XML_DECLARATION}<office:document-styles ${NAMESPACES} office:version="1.3">` +
      `<office:styles>${DRAWING_DEFINITIONS_XML}${conditionalStyles}</office:styles>` +
      `<office:automatic-styles>${pageLayouts}</office:automatic-styles>` +
      `<office:master-styles>${masterPages}</office:master-styles>` +
      '</office:document-styles>'
    );
  }

  const titleOf = (document) => (typeof document.title === 'string' && document.title ? document.title : 'Workbook');

  // An ISO date-time text as the meta part writes it, or '' for anything else.
  function creationDate(value) {
    const time = typeof value === 'string' ? Date.parse(value) : NaN;
    return Number.isFinite(time) ? new Date(time).toISOString().slice(0, 19) : '';
  }

  function metaXml(document) {
    const properties = isObject(document.properties) ? document.properties : {};
    // The author made the workbook: readers show the creator as the one who last changed it.
    const name = typeof properties.author === 'string' && properties.author ? xmlText(properties.author) : '';
    const author = name ? `<meta:initial-creator>${name}</meta:initial-creator><dc:creator>${name}</dc:creator>` : '';
    const created = creationDate(document.createdAt);
    return (
      `${XML_DECLARATION}<office:document-meta ${META_NAMESPACES} office:version="1.3"><office:meta>` +
      `<meta:generator>${GENERATOR}</meta:generator><dc:title>${xmlText(titleOf(document))}</dc:title>${author}` +
      (created ? `<meta:creation-date>${created}</meta:creation-date>` : '') +
      '</office:meta></office:document-meta>'
    );
  }

  function manifestXml(extra) {
    const entry = (path, type) => `<manifest:file-entry manifest:full-path="${path}" manifest:media-type="${type}"/>`;
    return (
      `${XML_DECLARATION}<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">` +
      `<manifest:file-entry manifest:full-path="/" manifest:version="1.3" manifest:media-type="${MIME}"/>` +
      ['content.xml', 'styles.xml', 'meta.xml', 'settings.xml'].map((path) => entry(path, 'text/xml')).join('') +
      extra.map(([path, type]) => entry(xmlText(path), type)).join('') +
      '</manifest:manifest>'
    );
  }

  // Steps (a generator yielding between small pieces of work) whose result is
  // the built file: content.xml is written and encoded a few rows at a time.
  function* buildSteps(document, language) {
    if (!isObject(document) || !Array.isArray(document.sheets) || document.sheets.length === 0) throw new Error(NO_WORKBOOK);
    const { warnings, lost } = yield* parts.warnings.reviewSteps(document, language);
    const registry = createStyleRegistry();
    const names = namedRangesXml(document);
    const sheets = document.sheets;
    const sheetNames = sheets.filter((sheet) => isObject(sheet) && typeof sheet.name === 'string').map((sheet) => sheet.name);
    const conditionalStyles = createConditionalStyles();
    const drawings = createDrawingWriter(sheets, base64Bytes);
    const headerFooter = createHeaderFooterWriter();
    const encoder = new TextEncoder();
    const tables = [];
    let validations = '';
    let cellCount = 0;
    const pageStyles = [];
    for (let position = 0; position < sheets.length; position++) {
      const source = isObject(sheets[position]) ? sheets[position] : {};
      const rules = sheetValidations(source, position, sheetNames);
      validations += rules.xml;
      const steps = tablePieces(source, position, registry, {
        validations: rules.areas,
        drawings: drawings.sheetDrawings(source),
        afterRowsXml: conditionalFormatsXml(source, conditionalStyles) + (names.bySheetId.get(source.id) || ''),
      });
      for (;;) {
        const step = steps.next();
        if (step.done) {
          cellCount += step.value;
          break;
        }
        if (typeof step.value === 'string') tables.push(encoder.encode(step.value));
        yield null;
      }
      pageStyles.push(pageStyleXml(source.pageLayout, position, { hidden: source.hidden, name: source.name, title: titleOf(document), headerFooter }));
    }
    const automaticStyles =
      registry.automaticStylesXml() + pageStyles.map((styles) => styles.tableStyle).join('') + drawings.automaticStylesXml();
    const content = root.VemraWorkSteps.joinBytes([
      encoder.encode(contentHead(automaticStyles, validations)),
      ...tables,
      encoder.encode(contentTail(names.workbook + databaseRangesXml(sheets))),
    ]);
    yield null;
    const bytes = root.VemraPackageCore.buildStored([
      { name: 'mimetype', data: MIME },
      { name: 'content.xml', data: content },
      {
        name: 'styles.xml',
        data: stylesXml(
          headerFooter.automaticStylesXml() + pageStyles.map((styles) => styles.pageLayout).join(''),
          pageStyles.map((styles) => styles.masterPage).join(''),
          conditionalStyles.xml(),
        ),
      },
      { name: 'meta.xml', data: metaXml(document) },
      { name: 'settings.xml', data: viewSettingsXml(document) },
      ...drawings.entries(),
      { name: 'META-INF/manifest.xml', data: manifestXml(drawings.manifest()) },
    ]);
    const counts = drawings.counts();
    return {
      bytes,
      warnings,
      lost,
      sheetCount: sheets.length,
      cellCount,
      ...counts,
    };
  }

  // The file built at once.
  const build = (document, language) => root.VemraWorkSteps.runNow(buildSteps(document, language));

  return Object.freeze({
    MIME,
    build,
    buildSteps,
    warningsFor,
    lostFeatures: parts.warnings.lostFeatures,
    filterSpec: parts.filter.filterSpec,
    supportedVisualConditional: parts.conditional.supportedVisualConditional,
    ofFormula: parts.ofFormula.ofFormula,
    pageStyleXml,
    viewSettingsXml,
    prepareDocument: parts.prepare.prepareDocument,
    prepareSteps: parts.prepare.prepareSteps,
    limitFailure: parts.table.limitFailure,
    hostLimitFailure: parts.prepare.hostLimitFailure,
    HOST_LIMITS: parts.prepare.HOST_LIMITS,
  });
});
