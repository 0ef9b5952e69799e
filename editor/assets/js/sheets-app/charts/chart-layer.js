// The chart layer over the grid: one element per chart of the active sheet,
// placed at its anchor cell, scaled by the zoom and stacked with the floating
// objects; each element's canvas is painted again when the chart, its data or
// its size changed. Also the chart's PNG snapshot for printing and ODS files.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const STACK_BASE = 12;
  const SNAPSHOT_MIN = Object.freeze({ width: 220, height: 160 });

  parts.push(function installChartLayer(app) {
    const state = app.state;
    const byId = (id) => app.document.getElementById(id);
    const charts = () => app.root.VemraCharts;
    const shownCharts = new Map();

    // Fonts that finish loading change how the charts' texts look.
    let fontLoads = 0;
    const fonts = app.document.fonts;
    if (fonts && typeof fonts.addEventListener === 'function') {
      fonts.addEventListener('loadingdone', () => {
        fontLoads += 1;
        app.scheduleRender();
      });
    }

    // The chart with its data set, in the form the painter draws.
    function embeddedChart(chart, fallbackSheet) {
      const runtime = charts();
      const scatter = runtime.chartTypeOf(chart) === 'scatter';
      const data = scatter ? app.scatterChartData(chart, fallbackSheet) : app.chartData(chart, fallbackSheet);
      return runtime.canonicalEmbeddedFromWorksheet(chart, data);
    }
    // On the sheet a chart may show a style being previewed.
    const shownEmbeddedChart = (chart, sheet) => embeddedChart(app.optional('chartAsShown', chart) || chart, sheet);

    const paintEmbedded = (canvas, embedded) => charts().paintEmbeddedChartCanvas(canvas, embedded, { locale: app.localeTag() });
    const paintChart = (canvas, chart, fallbackSheet) => paintEmbedded(canvas, embeddedChart(chart, fallbackSheet));

    // The chart on the sheet as the painter takes it, with its JSON text. It is
    // read again only when the chart record, the cells or the language changed
    // since: a scroll step moves the charts without reading their data.
    function drawingOf(shown, chart, sheet, cells) {
      const asShown = app.optional('chartAsShown', chart) || chart;
      const record = JSON.stringify(asShown);
      const kept = shown.drawing;
      if (kept && kept.cells === cells && kept.record === record && kept.sheet === sheet) return kept;
      const embedded = embeddedChart(asShown, sheet);
      shown.drawing = { cells, record, sheet, embedded, text: JSON.stringify(embedded) };
      return shown.drawing;
    }

    // Everything a chart's picture is drawn from besides the chart itself: its
    // size on the page (the box the layer gave it), the screen and the fonts.
    const frameOf = (box) => `${box.width}|${box.height}|${app.root.devicePixelRatio}|${app.localeTag()}|${fontLoads}`;

    // A canvas already showing the picture is not drawn again. One drawn before
    // the page laid it out is drawn again once it has a size.
    function paintShown(shown, chart, sheet, box, cells, always) {
      const drawing = drawingOf(shown, chart, sheet, cells);
      const frame = frameOf(box);
      const { picture, canvas } = shown;
      const same = picture && (picture.drawing === drawing || picture.drawing.text === drawing.text) && picture.frame === frame;
      if (same && !always && (picture.sized || canvas.clientWidth === 0)) return;
      paintEmbedded(canvas, drawing.embedded);
      shown.picture = { drawing, frame, sized: canvas.clientWidth > 0 };
    }

    app.drawChartCanvas = (canvas, chart) => paintChart(canvas, chart, state.workbook.activeSheet());

    // A floating item's box on the grid in view pixels: its anchor cell plus offsets, scaled by the zoom.
    app.floatingBox = function (anchor, width, height) {
      const at = anchor || { row: 0, col: 0, offsetX: 0, offsetY: 0 };
      const zoom = state.zoom;
      return {
        left: app.displayXForCol(at.col) + (Number(at.offsetX) || 0) * zoom,
        top: app.displayYForRow(at.row) + (Number(at.offsetY) || 0) * zoom,
        width: width * zoom,
        height: height * zoom,
      };
    };

    // The boxes of floating items ({anchor, width, height}). A box reads the
    // scroll position, which lays the page out once anything moved: a layer
    // reads all its boxes before it moves any item, so that happens once per
    // repaint, not once per item.
    app.floatingBoxes = (items) => items.map((item) => app.floatingBox(item.anchor, item.width, item.height));

    function chartElement(chart) {
      let shown = shownCharts.get(chart.id);
      if (shown) return shown;
      const element = app.document.createElement('div');
      element.className = 'sheet-chart';
      element.dataset.chartId = chart.id;
      element.setAttribute('role', 'img');
      const canvas = app.document.createElement('canvas');
      canvas.className = 'sheet-chart-canvas';
      element.appendChild(canvas);
      app.optional('decorateChartElement', element);
      shown = { element, canvas, picture: null, drawing: null, placed: {} };
      shownCharts.set(chart.id, shown);
      return shown;
    }

    // Writes only the style properties that changed: a scroll step moves a
    // chart along one axis, and every write is parsed again.
    function place(shown, style) {
      for (const key in style) {
        if (shown.placed[key] === style[key]) continue;
        shown.element.style[key] = style[key];
        shown.placed[key] = style[key];
      }
    }

    function forget(id) {
      const shown = shownCharts.get(id);
      if (shown) shown.element.remove();
      shownCharts.delete(id);
    }

    // Every chart near the view is placed and, when its picture changed,
    // painted. With `only` (a chart id, while that chart is dragged) that
    // chart is painted anew (unless `repaint` is false: a move shifts the
    // picture it has) and the others only when they have never been.
    app.renderCharts = function (only = null, { repaint = true } = {}) {
      const layer = byId('chartLayer');
      const grid = byId('gridCanvas');
      if (!layer || !grid || !charts() || typeof charts().paintEmbeddedChartCanvas !== 'function') return;
      const sheet = state.workbook.activeSheet();
      const placed = new Map();
      const sheetCharts = sheet.charts || [];
      const boxes = app.floatingBoxes(sheetCharts);
      sheetCharts.forEach((chart, index) => {
        const box = boxes[index];
        if (!app.nearGridView(box)) return;
        const shown = chartElement(chart);
        const { element } = shown;
        place(shown, {
          left: `${box.left}px`,
          top: `${box.top}px`,
          width: `${box.width}px`,
          height: `${box.height}px`,
          zIndex: String(STACK_BASE + (Number(chart.zIndex) || 0)),
        });
        element.classList.toggle('active', state.activeChartId === chart.id);
        app.setChangedAttribute(element, 'aria-label', chart.title || app.t('chart'));
        if (element.parentNode !== layer) layer.appendChild(element);
        placed.set(chart.id, only === null || (only === chart.id && repaint) || shown.picture === null ? { shown, chart, box } : null);
      });
      for (const id of [...shownCharts.keys()]) if (!placed.has(id)) forget(id);
      // Painting reads the canvas's box: all boxes are set first, so a repaint lays the page out once at most.
      const cells = `${app.shownCellsRevision()}|${app.localeTag()}`;
      for (const painting of placed.values()) if (painting) paintShown(painting.shown, painting.chart, sheet, painting.box, cells, painting.chart.id === only);
      app.optional('renderChartFormatPanel');
    };

    // A canvas of the given size out of sight while `use` runs.
    function withHiddenCanvas(width, height, use) {
      const canvas = app.document.createElement('canvas');
      canvas.className = 'chart-snapshot-canvas';
      Object.assign(canvas.style, { width: `${width}px`, height: `${height}px` });
      app.document.body.appendChild(canvas);
      try {
        return use(canvas);
      } finally {
        canvas.remove();
      }
    }

    app.printChartDataUrl = function (chart, sheet) {
      const width = Math.max(SNAPSHOT_MIN.width, Number(chart.width) || 0);
      const height = Math.max(SNAPSHOT_MIN.height, Number(chart.height) || 0);
      try {
        return withHiddenCanvas(width, height, (canvas) => (paintChart(canvas, chart, sheet || state.workbook.activeSheet()) ? canvas.toDataURL('image/png') : ''));
      } catch {
        return '';
      }
    };

    // What the chart on the sheet shows, as its scene lays it out.
    function sceneOf(id) {
      const shown = shownCharts.get(String(id));
      const sheet = state.workbook.activeSheet();
      const chart = (sheet.charts || []).find((entry) => entry.id === String(id));
      if (!shown || !chart) return null;
      const runtime = charts();
      const data = runtime.chartTypeOf(chart) === 'scatter' ? app.scatterChartData(chart, sheet) : app.chartData(chart, sheet);
      const embedded = runtime.canonicalEmbeddedFromWorksheet(chart, data);
      return { chart, data, scene: runtime.placedChartScene(embedded, shown.canvas.clientWidth, shown.canvas.clientHeight, { locale: app.localeTag() }) };
    }

    function sceneTexts(scene) {
      const labels = [];
      const add = (label) => label && !label.hidden && label.text && labels.push(label.text);
      for (const item of scene.series || []) {
        add(item.label);
        (item.labels || []).forEach(add);
      }
      if (scene.pie) scene.pie.slices.forEach((slice) => add(slice.label));
      const axes = [scene.valueAxis, scene.xAxis, scene.yAxis, scene.primaryAxis, scene.secondaryAxis].filter(Boolean);
      return {
        title: scene.title ? scene.title.text : '',
        legend: (scene.legend || []).map((item) => item.label),
        categories: (scene.categories || scene.radar?.spokes || []).filter((entry) => entry.visible !== false).map((entry) => entry.label),
        axisLabels: axes.map((axis) => axis.major.map((tick) => tick.label)),
        dataLabels: labels,
      };
    }

    app.defineSmokeMembers({
      chartCount: () => (state.workbook.activeSheet().charts || []).length,
      chartElements: () =>
        [...byId('chartLayer').querySelectorAll('.sheet-chart')].map((element) => {
          const rect = element.getBoundingClientRect();
          return {
            id: element.dataset.chartId,
            x: rect.x,
            y: rect.y,
            width: rect.width,
            height: rect.height,
            zIndex: Number(element.style.zIndex),
            active: element.classList.contains('active'),
          };
        }),
      // The chart's canvas on the sheet and the picture its record and data paint now, as PNG addresses.
      chartPictures(id) {
        const shown = shownCharts.get(String(id));
        const sheet = state.workbook.activeSheet();
        const chart = (sheet.charts || []).find((entry) => entry.id === String(id));
        if (!shown || !chart) return null;
        const { canvas } = shown;
        const current = withHiddenCanvas(canvas.clientWidth, canvas.clientHeight, (fresh) => {
          paintEmbedded(fresh, shownEmbeddedChart(chart, sheet));
          return fresh.toDataURL('image/png');
        });
        return { shown: canvas.toDataURL('image/png'), current };
      },
      chartText(id) {
        const found = sceneOf(id);
        return found ? app.smokeCopy(sceneTexts(found.scene)) : null;
      },
      chartDiagnostics(id) {
        const found = sceneOf(id);
        if (!found) return null;
        const { scene, data, chart } = found;
        return app.smokeCopy({
          snapshot: app.printChartDataUrl(chart, state.workbook.activeSheet()).slice(0, 22),
          type: scene.type,
          categories: data.categories,
          series: data.series.map((entry) => ({ name: entry.name, values: entry.values })),
          plot: scene.frame.plot,
          legendItems: (scene.legend || []).length,
          hiddenLabels: [...(scene.series || []).flatMap((item) => [item.label, ...(item.labels || [])]), ...(scene.pie ? scene.pie.slices.map((slice) => slice.label) : [])].filter((label) => label && label.hidden).length,
        });
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
