// Binds the chart and sparkline controls once the page's markup exists.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BINDERS = ['bindChartDialog', 'bindChartSelection', 'bindChartStyleGallery', 'bindChartManager', 'bindChartElementsMenu', 'bindChartFormatPanel', 'bindSparklineDialog'];

  parts.push(function installChartBindings(app) {
    app.bindChartTools = function () {
      for (const name of BINDERS) app[name]();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
