// Binds the annotation commands once at start-up: comments, hyperlinks,
// symbols, and QR and bar codes.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BINDERS = ['bindCommentControls', 'bindHyperlinkControls', 'bindSymbolControl', 'bindCodeDialog'];

  parts.push(function installAnnotationBindings(app) {
    let bound = false;
    app.bindAnnotations = function () {
      if (bound) return;
      bound = true;
      for (const name of BINDERS) app[name]();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
