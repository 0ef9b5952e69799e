// The status bar: the selected ranges' labels, the count and sum of the values
// they hold, and whether the sheet is ready or protected. The count and sum are
// worked out again only when the selection or the workbook changed; over a
// large selection they follow just after the repaint, so a pasted or filled
// block shows before every formula in it has been computed for the sum.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const PROTECTED_TEXT = Object.freeze({ en: 'Protected', hr: 'Zaštićeno', sl: 'Zaščiteno' });
  const SUM_DIGITS = 12;
  // Lives in the rule statistics cache, which every change of the workbook clears.
  const AGGREGATE_MARK = 'status-bar|aggregate';
  // Cells a selection may hold before its count and sum wait for the repaint.
  const INLINE_AGGREGATE_CELLS = 10000;

  const inAny = (ranges, row, col) =>
    ranges.some((range) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol);

  const areaOf = (range) => (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1);

  // The stored cells inside any of the ranges, each once: by the ranges when
  // they are smaller than the sheet's stored cells, else by the stored cells.
  // Cells are read by position: keys would be built and parsed for each.
  function forEachStoredCell(sheet, ranges, visit) {
    const total = ranges.reduce((sum, range) => sum + areaOf(range), 0);
    if (total < sheet.cells.size) {
      ranges.forEach((range, index) => {
        const earlier = ranges.slice(0, index);
        for (let row = range.minRow; row <= range.maxRow; row += 1) {
          for (let col = range.minCol; col <= range.maxCol; col += 1) {
            const cell = sheet.cells.getAt(row, col);
            if (cell && !inAny(earlier, row, col)) visit(cell, row, col);
          }
        }
      });
      return;
    }
    sheet.cells.forEachCell((row, col, cell) => {
      if (inAny(ranges, row, col)) visit(cell, row, col);
    });
  }

  parts.push(function installStatusBar(app) {
    const state = app.state;
    let memo = null;

    // "Count: n   Sum: s", "Count: n", or "" when nothing is selected, in the language of the moment.
    function aggregateText({ count, sum, numbers }) {
      if (count === 0) return '';
      const counted = `${app.t('statusCount')}: ${count}`;
      if (numbers === 0) return counted;
      return `${counted}   ${app.t('statusSum')}: ${Number(sum.toPrecision(SUM_DIGITS))}`;
    }

    const aggregateKey = (sheet, ranges) => `${sheet.id}|${state.workbook.modifiedAt}|${JSON.stringify(ranges)}`;
    const aggregateKnown = (key) => memo && memo.key === key && memo.workbook === state.workbook && state.conditionalStatsCache.has(AGGREGATE_MARK);

    function selectionAggregate(sheet, ranges) {
      const key = aggregateKey(sheet, ranges);
      if (aggregateKnown(key)) return aggregateText(memo.totals);
      let count = 0;
      let numbers = 0;
      let sum = 0;
      forEachStoredCell(sheet, ranges, (cell, row, col) => {
        const value = app.displayedCellValue(sheet, row, col, cell);
        if (value === null || value === undefined || value === '') return;
        count += 1;
        if (typeof value === 'number' && Number.isFinite(value)) {
          numbers += 1;
          sum += value;
        }
      });
      memo = { key, workbook: state.workbook, totals: { count, sum, numbers } };
      state.conditionalStatsCache.set(AGGREGATE_MARK, true);
      return aggregateText(memo.totals);
    }

    function setText(id, text) {
      const element = app.document.getElementById(id);
      if (element && element.textContent !== text) element.textContent = text;
    }

    // Sealed by which key, or unsigned, for an opened or saved package.
    function evidenceText() {
      const view = app.root.VemraKovenaEvidenceUI;
      return view && typeof view.stateText === 'function' ? view.stateText(state.evidenceVerification, state.language) : '';
    }

    // What the ready field shows while nothing keeps the page busy.
    app.readyStatusText = () => (state.workbook.activeSheet().protected ? PROTECTED_TEXT[state.language] || PROTECTED_TEXT.en : app.t('ready'));

    app.statusTexts = function ({ aggregate = true } = {}) {
      const sheet = state.workbook.activeSheet();
      const ranges = app.selectedRanges();
      return {
        selection: ranges.map(app.smartRangeLabel).join(', '),
        aggregate: aggregate ? selectionAggregate(sheet, ranges) : '',
        ready: app.optional('busyStatusText') || app.readyStatusText(),
        evidence: evidenceText(),
      };
    };

    let aggregatePending = false;

    // The count and sum of the selection, its formulas computed in slices
    // first while the status bar says so; a selection changed meanwhile is
    // counted anew.
    async function showAggregateLater(sheet, ranges) {
      if (aggregatePending) return;
      aggregatePending = true;
      const key = aggregateKey(sheet, ranges);
      const selectionChanged = () => aggregateKey(state.workbook.activeSheet(), app.selectedRanges()) !== key;
      // Values all at hand: counted in slices too, but no wait to show.
      const end = app.formulasWithoutValue(sheet, ranges) ? app.beginBusy('calculatingStatus') : () => {};
      try {
        await app.computeFormulasInSlices({ sheet, ranges, stopWhen: selectionChanged });
      } catch (error) {
        // Said once; the count and sum below compute what is left at once.
        app.showToast(app.workFailureText('calculationFailed', error), 'error');
      } finally {
        aggregatePending = false;
        end();
      }
      if (selectionChanged()) app.updateStatus();
      else setText('aggregateStatus', selectionAggregate(sheet, ranges));
    }

    function largeUnknownAggregate(sheet, ranges) {
      const cells = Math.min(ranges.reduce((sum, range) => sum + areaOf(range), 0), sheet.cells.size);
      return cells > INLINE_AGGREGATE_CELLS && !aggregateKnown(aggregateKey(sheet, ranges));
    }

    app.updateStatus = function () {
      const sheet = state.workbook.activeSheet();
      const ranges = app.selectedRanges();
      const later = largeUnknownAggregate(sheet, ranges);
      const texts = app.statusTexts({ aggregate: !later });
      setText('selectionStatus', texts.selection);
      setText('aggregateStatus', texts.aggregate);
      setText('readyStatus', texts.ready);
      setText('evidenceStatus', texts.evidence);
      if (later) showAggregateLater(sheet, ranges);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
