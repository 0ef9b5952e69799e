// Coloured references in the formula bar and the in-cell editor: a mirror laid
// over each field shows its text in coloured pieces while the field's own text
// turns transparent (its caret and selection stay visible).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const COLORED = 'zep-reference-colored';
  const MIRRORS = Object.freeze([
    { field: 'formulaInput', className: 'zep-formula-reference-mirror', cell: false },
    { field: 'cellEditor', className: 'zep-cell-reference-mirror', cell: true },
  ]);
  const TEXT_STYLE = ['fontFamily', 'fontSize', 'fontWeight', 'fontStyle', 'lineHeight', 'letterSpacing', 'textAlign', 'tabSize'];
  const BOX_STYLE = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft', 'borderTopWidth', 'borderRightWidth', 'borderBottomWidth', 'borderLeftWidth', 'whiteSpace', 'boxSizing'];

  parts.push(function installFormulaReferenceMirrors(app) {
    const state = app.state;
    const doc = app.document;
    const mirrors = new Map();
    // The text each mirror shows, so a repaint rebuilds its pieces only after a change.
    const shownTexts = new Map();

    // The mirror beside its field, made on first use.
    function mirrorFor(spec, field) {
      let mirror = mirrors.get(spec.field);
      if (mirror && mirror.parentNode === field.parentNode) return mirror;
      mirror = doc.createElement('div');
      mirror.className = `${spec.className} hidden`;
      mirror.setAttribute('aria-hidden', 'true');
      field.insertAdjacentElement('afterend', mirror);
      mirrors.set(spec.field, mirror);
      return mirror;
    }

    function copyLayout(field, mirror) {
      const style = app.root.getComputedStyle(field);
      for (const name of [...TEXT_STYLE, ...BOX_STYLE]) mirror.style[name] = style[name];
      Object.assign(mirror.style, {
        left: `${field.offsetLeft}px`,
        top: `${field.offsetTop}px`,
        width: `${field.offsetWidth}px`,
        height: `${field.offsetHeight}px`,
      });
      mirror.scrollLeft = field.scrollLeft;
      mirror.scrollTop = field.scrollTop;
    }

    function fill(mirror, pieces) {
      mirror.replaceChildren(...pieces.map((piece) => {
        const span = doc.createElement('span');
        span.textContent = piece.text;
        if (piece.color) span.style.color = piece.color;
        return span;
      }));
      // A trailing line break needs a character after it to take its line.
      mirror.append(doc.createTextNode('\u200b'));
    }

    function refresh(spec) {
      const field = doc.getElementById(spec.field);
      const module = app.root.VemraFormulaReferences;
      if (!field || !field.parentNode) return;
      const live = !spec.cell || state.editing;
      const tokens = live && module ? module.scan(field.value) : [];
      const mirror = mirrors.get(spec.field) || (tokens.length ? mirrorFor(spec, field) : null);
      field.classList.toggle(COLORED, tokens.length > 0);
      if (!mirror) return;
      mirror.classList.toggle('hidden', tokens.length === 0);
      if (!tokens.length) {
        shownTexts.delete(spec.field);
        return;
      }
      if (shownTexts.get(spec.field) !== field.value) {
        fill(mirror, module.fragments(field.value, tokens));
        shownTexts.set(spec.field, field.value);
      }
      copyLayout(field, mirror);
    }

    app.refreshFormulaReferenceVisuals = function () {
      for (const spec of MIRRORS) refresh(spec);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
