// Review > Check Accessibility: the active sheet's floating objects and charts
// audited by the shared accessibility helpers, with the page's language check
// first, in the shared report dialog.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const isRecord = (value) => value !== null && typeof value === 'object';
  const textOf = (value) => (typeof value === 'string' ? value.trim() : '');

  // An object's own `decorative` flag overrides what its accessibility record says.
  function objectItem(object) {
    const accessibility = isRecord(object.accessibility) ? object.accessibility : {};
    if (typeof object.decorative !== 'boolean') return { ...object, accessibility };
    return { ...object, accessibility: { ...accessibility, decorative: object.decorative } };
  }

  // A chart as an object of type chart, named by its title, else its name.
  function chartItem(chart) {
    return { ...chart, type: 'chart', title: textOf(chart.title) || textOf(chart.name) };
  }

  // The items of a sheet to audit, objects first, then charts.
  function sheetAccessibilityItems(sheet) {
    const list = (value) => (Array.isArray(value) ? value.filter(isRecord) : []);
    return [...list(sheet.objects).map(objectItem), ...list(sheet.charts).map(chartItem)];
  }

  parts.push(function installSheetAccessibilityCheck(app) {
    const state = app.state;

    app.sheetAccessibilityItems = sheetAccessibilityItems;

    // Returns the dialog, or null when the helpers or the dialog runtime are missing.
    app.runSheetAccessibilityCheck = function () {
      const a11y = app.root.VemraAccessibility;
      if (!a11y || typeof a11y.auditObjects !== 'function') return null;
      const sheet = state.workbook.activeSheet();
      const pageLanguage = app.document && app.document.documentElement ? app.document.documentElement.lang : '';
      const language = a11y.auditLanguage(textOf(pageLanguage) || state.language);
      const objects = a11y.auditObjects(sheetAccessibilityItems(sheet), { requireDescription: true });
      const report = a11y.summarize([...language, ...objects.issues]);
      return a11y.openReportDialog(report, {
        title: `${app.t('sheetAccessibilityTitle')} · ${sheet.name}`,
        translate: (key) => app.t(key),
        emptyText: app.t('sheetAccessibilityPassed'),
      });
    };

    app.bindSheetAccessibilityCheck = function () {
      app.wireControl('accessibilityCheckButton', 'click', () => app.runSheetAccessibilityCheck());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
