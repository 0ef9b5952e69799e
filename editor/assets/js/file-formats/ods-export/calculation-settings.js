// ODS writer: the calculation settings of content.xml. Without them a reader
// takes the format's defaults, which read a criterion such as "a*" or "a.b"
// as a regular expression and tell "abc" from "ABC"; these say how this
// editor's formulas match text, so criteria and comparisons give the same
// results there.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});

  function calculationSettingsXml() {
    const rules = root.VemraFormulaEngine.CRITERIA_RULES;
    return (
      `<table:calculation-settings table:case-sensitive="${!rules.ignoreCase}"` +
      ` table:search-criteria-must-apply-to-whole-cell="${rules.wholeCell}"` +
      // A name is a defined name only, never a column or row label found nearby.
      ' table:automatic-find-labels="false"' +
      ` table:use-regular-expressions="${rules.regularExpressions}" table:use-wildcards="${rules.wildcards}"/>`
    );
  }

  parts.calculationSettings = Object.freeze({ calculationSettingsXml });
})(typeof globalThis !== 'undefined' ? globalThis : this);
