// File > Export: the menu, Export ODS, and the prepared workbook copy that both
// the ODS export and an ODS save write from.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const ODS_UNAVAILABLE = 'ODS export is unavailable in this build.';
  const MESSAGES = Object.freeze({
    odsExported: { en: 'ODS exported.', hr: 'ODS je izvezen.', sl: 'ODS je izvožen.' },
    odsLimited: {
      en: 'ODS exported with limitations; see the export warnings.',
      hr: 'ODS je izvezen s ograničenjima; pogledajte upozorenja izvoza.',
      sl: 'ODS je izvožen z omejitvami; oglejte si opozorila izvoza.',
    },
  });

  parts.push(function installFileExports(app) {
    const state = app.state;
    const doc = app.document;
    const message = (key) => MESSAGES[key][state.language] || MESSAGES[key].en;

    function odsWriter() {
      const writer = app.root.VemraOdsExport;
      if (!writer || typeof writer.prepareDocument !== 'function') throw new Error(ODS_UNAVAILABLE);
      return writer;
    }

    // The open workbook with computed results beside its formulas and its
    // charts as pictures, made in slices: every result is computed first.
    // `document`: the workbook's document taken at the command, if any.
    app.prepareOdsDocument = async function (document) {
      const writer = odsWriter();
      await app.computeFormulasInSlices();
      const renderChart = (chart, sheet) => app.optional('printChartDataUrl', chart, state.workbook.sheetById(sheet.id)) || '';
      return app.runStepsInSlices(writer.prepareSteps(state.workbook, state.calcEngine, { renderChart, document }));
    };

    // The ODS file of a prepared document, built in slices.
    app.buildOdsFile = (document, locale) => app.runStepsInSlices(odsWriter().buildSteps(document, locale));

    app.exportOds = async function () {
      if (typeof app.host.exportOds !== 'function') {
        app.showToast(ODS_UNAVAILABLE, 'error');
        return false;
      }
      let endBusy = () => {};
      try {
        // A workbook the writer refuses is refused at once, before the wait.
        const document = state.workbook.toJSON();
        const refusal = odsWriter().limitFailure(document);
        if (refusal) throw new Error(refusal);
        // Preparing and building a large workbook's copy takes a while, as a save's does.
        endBusy = app.beginBusy('savingStatus');
        const data = await app.prepareOdsDocument(document);
        // The name the file is suggested under follows the open file, as a save's does.
        const result = await app.host.exportOds({ data, title: app.saveSuggestionTitle(), locale: state.language, buildOds: app.buildOdsFile });
        if (!result || result.canceled) return false;
        const limited = Array.isArray(result.warnings) && result.warnings.length > 0;
        app.showToast(message(limited ? 'odsLimited' : 'odsExported'));
        return true;
      } catch (error) {
        app.showToast(app.workFailureText('odsExportFailed', error), 'error');
        return false;
      } finally {
        endBusy();
      }
    };

    const EXPORTS = Object.freeze({
      pdf: () => app.optional('showPrintPreview'),
      ods: () => app.exportOds(),
      csv: () => app.optional('openCsvExportDialog'),
    });

    app.bindFileExports = function () {
      const button = doc.getElementById('fileExportButton');
      const menu = doc.getElementById('fileExportMenu');
      if (!button || !menu) return;
      app.wireControl(button, 'click', () => app.toggleRibbonPopup(menu, button));
      const pdf = menu.querySelector('[data-export-sheet="pdf"]');
      // PDF goes through the print preview, which may not be part of this page yet.
      if (pdf) pdf.disabled = typeof app.showPrintPreview !== 'function';
      menu.addEventListener('click', (event) => {
        const item = event.target.closest('[data-export-sheet]');
        if (!item || item.disabled || !menu.contains(item)) return;
        app.hideMenus();
        button.setAttribute('aria-expanded', 'false');
        const run = EXPORTS[item.getAttribute('data-export-sheet')];
        if (run) run();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
