// Accessibility layer: audit findings as messages in the interface language,
// and the report dialog that lists them (as text only: they carry object
// names and chart titles from the workbook).
(function (root) {
  'use strict';
  const parts = root.VemraAccessibilityParts;

  function catalogText(key, translate) {
    const own = typeof translate === 'function' ? translate(key) : '';
    if (typeof own === 'string' && own !== '') return own;
    const catalog = root.VemraSuitexI18n;
    return catalog ? catalog.t(key) : key;
  }

  function fillPlaceholders(text, vars) {
    const catalog = root.VemraSuitexI18n;
    return catalog ? catalog.format(text, vars) : text;
  }

  function localizedIssue(issue, translate) {
    const entry = issue || {};
    return fillPlaceholders(catalogText(String(entry.messageKey || ''), translate), entry.vars);
  }

  const SEVERITY_CLASS = { error: 'is-error', warning: 'is-warning', info: 'is-info' };

  // The dialog itself comes from the UI runtime; without it there is no report.
  function openReportDialog(report, { title, translate, emptyText } = {}) {
    const ui = root.VemraUI;
    if (!ui || typeof ui.createDialog !== 'function') return null;
    const cancelLabel = catalogText('cancel', translate);
    const dialog = ui.createDialog({
      title: title || catalogText('accessibilityIssues', translate),
      applyLabel: catalogText('ok', translate),
      cancelLabel,
      onApply: () => true,
    });
    for (const button of dialog.footer ? Array.from(dialog.footer.querySelectorAll('button')) : []) {
      if (button.textContent.trim() === cancelLabel) button.remove();
    }
    const doc = dialog.body.ownerDocument;
    const issues = report && Array.isArray(report.issues) ? report.issues : [];
    if (issues.length === 0) {
      const passed = doc.createElement('p');
      passed.className = 'vemra-a11y-report-empty';
      passed.textContent = emptyText || catalogText('accessibilityPassed', translate);
      dialog.body.appendChild(passed);
      return dialog;
    }
    const list = doc.createElement('div');
    list.className = 'vemra-a11y-report';
    list.setAttribute('role', 'list');
    for (const issue of issues) {
      const line = doc.createElement('div');
      line.className = 'vemra-a11y-issue ' + (SEVERITY_CLASS[issue.severity] || SEVERITY_CLASS.info);
      line.setAttribute('role', 'listitem');
      line.textContent = localizedIssue(issue, translate);
      list.appendChild(line);
    }
    dialog.body.appendChild(list);
    return dialog;
  }

  parts.reportDialog = Object.freeze({ localizedIssue, openReportDialog });
})(typeof globalThis !== 'undefined' ? globalThis : this);
