// Trace Precedents, Trace Dependents and Remove Arrows: arrows from the active
// cell to the cells and ranges its formula reads, or to the formulas that read
// it. The arrows are a picture of one moment: they stay until traced again or
// removed, whatever changes afterwards.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const GRAPH_LIMIT = 100000;
  const LINE_WIDTH = 2;
  const INSET = 2;
  const HEAD = { length: 10, width: 10 };
  const DASH = [5, 3];

  parts.push(function installFormulaAuditArrows(app) {
    const state = app.state;
    const engine = () => state.calcEngine;

    const hasFormula = (cell) => Boolean(cell) && app.isFormulaText(cell.f);
    const countText = (key, count) => `${count} ${app.pluralText(key, count)}`;

    function activeOrigin() {
      const sheet = state.workbook.activeSheet();
      return { sheet, sheetId: sheet.id, row: state.activeCell.row, col: state.activeCell.col };
    }

    function showOverlay(mode, origin, targets) {
      state.formulaAuditOverlay = { mode, origin: { sheetId: origin.sheetId, row: origin.row, col: origin.col }, targets };
      app.scheduleRender();
    }

    app.removeFormulaArrows = function () {
      state.formulaAuditOverlay = null;
      app.scheduleRender();
    };

    app.tracePrecedents = function () {
      const origin = activeOrigin();
      if (!hasFormula(state.workbook.getCell(origin.sheet, origin.row, origin.col))) {
        app.removeFormulaArrows();
        app.showToast(app.t('formulaAuditNoFormula'), 'info');
        return false;
      }
      const found = engine().precedentsForFormula(origin.sheet, origin.row, origin.col);
      const targets = [
        ...found.direct.map((cell) => ({ sheetId: cell.sheet.id, row: cell.row, col: cell.col })),
        ...found.ranges.map((entry) => ({ sheetId: entry.sheet.id, range: { ...entry.range } })),
      ];
      showOverlay('precedents', origin, targets);
      app.showToast(targets.length ? countText('precedentCount', targets.length) : app.t('formulaAuditNoPrecedents'), 'info');
      return true;
    };

    app.traceDependents = function () {
      const origin = activeOrigin();
      const built = engine().buildDependencyGraph(GRAPH_LIMIT);
      const targets = engine().dependentsForCell(origin.sheet, origin.row, origin.col).map((cell) => ({ sheetId: cell.sheet.id, row: cell.row, col: cell.col }));
      showOverlay('dependents', origin, targets);
      const count = targets.length ? countText('dependentCount', targets.length) : app.t('formulaAuditNoDependents');
      // One notice holds both: a later one would hide the warning about a partial graph.
      if (built.truncated) app.showToast(`${app.t('formulaAuditLimit')} ${count}`, 'warning');
      else app.showToast(count, 'info');
      return true;
    };

    const centre = (rect) => ({ x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 });
    const visible = (rect, view) => rect.x < view.width && rect.y < view.height && rect.x + rect.width > 0 && rect.y + rect.height > 0;

    function arrowHead(ctx, from, to) {
      const angle = Math.atan2(to.y - from.y, to.x - from.x);
      const back = { x: to.x - HEAD.length * Math.cos(angle), y: to.y - HEAD.length * Math.sin(angle) };
      const side = { x: (HEAD.width / 2) * Math.sin(angle), y: -(HEAD.width / 2) * Math.cos(angle) };
      ctx.beginPath();
      ctx.moveTo(to.x, to.y);
      ctx.lineTo(back.x + side.x, back.y + side.y);
      ctx.lineTo(back.x - side.x, back.y - side.y);
      ctx.closePath();
      ctx.fill();
    }

    function paintTarget(ctx, overlay, from, rect) {
      ctx.setLineDash([]);
      ctx.strokeRect(rect.x + INSET, rect.y + INSET, Math.max(0, rect.width - 2 * INSET), Math.max(0, rect.height - 2 * INSET));
      const to = centre(rect);
      ctx.setLineDash(overlay.mode === 'dependents' ? DASH : []);
      ctx.beginPath();
      ctx.moveTo(from.x, from.y);
      ctx.lineTo(to.x, to.y);
      ctx.stroke();
      if (from.x !== to.x || from.y !== to.y) arrowHead(ctx, from, to);
    }

    app.drawFormulaAuditOverlay = function (ctx, view) {
      const overlay = state.formulaAuditOverlay;
      const sheet = state.workbook.activeSheet();
      if (!overlay || overlay.origin.sheetId !== sheet.id) return;
      const color = app.canvasColors().selection;
      const from = centre(app.cellRect(overlay.origin.row, overlay.origin.col));
      ctx.save();
      ctx.strokeStyle = color;
      ctx.fillStyle = color;
      ctx.lineWidth = LINE_WIDTH;
      for (const target of overlay.targets) {
        if (target.sheetId !== sheet.id) continue;
        const rect = target.range ? app.rangeRect(target.range) : app.cellRect(target.row, target.col);
        if (visible(rect, view)) paintTarget(ctx, overlay, from, rect);
      }
      ctx.restore();
    };

    const TRACE_ITEMS = Object.freeze([
      ['tracePrecedentsButton', () => app.tracePrecedents()],
      ['traceDependentsButton', () => app.traceDependents()],
      ['removeFormulaArrowsButton', () => app.removeFormulaArrows()],
    ]);

    let bound = false;
    app.bindFormulaAuditing = function () {
      if (bound) return;
      bound = true;
      const menu = app.document.getElementById('formulaTraceMenu');
      app.wireControl('formulaTraceMenuButton', 'click', (event, button) => app.toggleRibbonPopup(menu, button));
      for (const [id, run] of TRACE_ITEMS) {
        app.wireControl(id, 'click', () => {
          app.hideMenus();
          run();
        });
      }
      app.wireControl('calculateButton', 'click', () => app.calculateWorkbookNow());
    };

    app.defineSmokeMembers({
      formulaAudit: () =>
        app.smokeCopy({
          overlay: state.formulaAuditOverlay,
          evaluation: state.formulaEvaluationState,
          watched: state.watchedCells,
        }),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
