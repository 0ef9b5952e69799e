// The filter panel's list of values, of up to 1,000 rows: only the rows around
// the visible part exist, two spacers stand for the rest, and scrolling moves
// that window. Rows staying in the window are kept, so a focused box keeps the
// focus while Tab scrolls the list.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // The height of a .filter-value-item in sheets.css.
  const ROW_HEIGHT = 22;
  // Rows kept above the first visible one, and rows built in all (the list shows at most nine).
  const ROWS_ABOVE = 10;
  const WINDOW_ROWS = 40;

  parts.push(function installFilterValueList(app) {
    const doc = app.document;

    // A window over `list`: buildRow(entry, position, count) makes the row of one entry.
    app.filterValueWindow = function (list, buildRow) {
      let entries = [];
      let rows = new Map();
      let above = null;
      let below = null;

      const spacer = () => app.buildElement('div', { className: 'filter-value-spacer', attributes: { 'aria-hidden': 'true' } });

      function place() {
        const first = Math.max(0, Math.min(Math.floor(list.scrollTop / ROW_HEIGHT) - ROWS_ABOVE, entries.length - WINDOW_ROWS));
        const last = Math.min(entries.length, first + WINDOW_ROWS);
        for (const [position, row] of rows) {
          if (position < first || position >= last) {
            row.remove();
            rows.delete(position);
          }
        }
        const kept = [...rows.keys()];
        const keptFirst = kept.length ? Math.min(...kept) : last;
        const keptLast = kept.length ? Math.max(...kept) : last - 1;
        const build = (from, to) => {
          const made = doc.createDocumentFragment();
          for (let position = from; position < to; position += 1) {
            const row = buildRow(entries[position], position, entries.length);
            rows.set(position, row);
            made.append(row);
          }
          return made;
        };
        above.after(build(first, keptFirst));
        below.before(build(keptLast + 1, last));
        above.style.height = `${first * ROW_HEIGHT}px`;
        below.style.height = `${(entries.length - last) * ROW_HEIGHT}px`;
      }

      list.addEventListener('scroll', () => {
        if (above && above.parentNode === list) place();
      });

      return Object.freeze({
        // Shows the entries from `scrollTop` (0: the top), or `empty` when there are none.
        show(shown, empty, scrollTop = 0) {
          entries = shown;
          rows = new Map();
          if (!entries.length) {
            above = null;
            list.replaceChildren(empty);
            return;
          }
          above = spacer();
          below = spacer();
          list.replaceChildren(above, below);
          below.style.height = `${entries.length * ROW_HEIGHT}px`;
          list.scrollTop = scrollTop;
          place();
        },
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
