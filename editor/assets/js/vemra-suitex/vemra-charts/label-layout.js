// Chart runtime: custom point labels, and the placement of data labels so
// that none leaves the plot or covers a marker or another label.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const { clamp } = parts.values;
  const { textWidth, LABEL_WIDTHS } = parts.labelTexts;

  const MARKER_BOX = 6.8;
  const POINT_KINDS = ['line', 'area', 'scatter'];

  const overrideOf = (overrides, seriesIndex, categoryIndex) => {
    const key = `${seriesIndex}:${categoryIndex}`;
    return Object.prototype.hasOwnProperty.call(overrides, key) ? overrides[key] : undefined;
  };

  function overridePoints(item, overrides, offset) {
    for (const point of item.points || []) {
      const text = overrideOf(overrides, item.seriesIndex, point.index);
      if (text === undefined) continue;
      const found = item.labels.find((label) => Math.abs(label.x - point.x) <= 0.5 && label.categoryIndex === point.index);
      if (found) found.text = text;
      else item.labels.push({ text, x: point.x, y: point.y - offset, anchor: 'middle', seriesIndex: item.seriesIndex, categoryIndex: point.index });
    }
  }

  function applyPointLabelOverrides(scene, chart) {
    const overrides = (chart && chart.pointLabelOverrides) || {};
    if (!Object.keys(overrides).length) return scene;
    if (scene.pie) {
      for (const slice of scene.pie.slices) {
        const text = overrideOf(overrides, 0, slice.index);
        if (text === undefined) continue;
        if (slice.label) slice.label.text = text;
        else slice.label = { text, x: slice.labelX, y: slice.labelY, anchor: 'middle', seriesIndex: 0, categoryIndex: slice.index };
      }
      return scene;
    }
    for (const item of scene.series || []) {
      if (item.kind === 'bar' || item.kind === 'column') {
        if (!('categoryIndex' in item)) {
          // A combo column series: its bars carry their labels in the series item.
          for (const bar of item.bars || []) {
            const text = overrideOf(overrides, item.seriesIndex, bar.categoryIndex);
            if (text === undefined) continue;
            const found = item.labels.find((label) => label.categoryIndex === bar.categoryIndex);
            if (found) found.text = text;
            else item.labels.push({ text, x: bar.x + bar.w / 2, y: bar.y - 7, anchor: 'middle', seriesIndex: item.seriesIndex, categoryIndex: bar.categoryIndex });
          }
          continue;
        }
        const text = overrideOf(overrides, item.seriesIndex, item.categoryIndex);
        if (text === undefined) continue;
        if (item.label) item.label.text = text;
        else item.label = { text, x: item.x + item.w / 2, y: item.y - 6, anchor: 'middle', seriesIndex: item.seriesIndex, categoryIndex: item.categoryIndex };
      } else if (POINT_KINDS.includes(item.kind)) {
        overridePoints(item, overrides, 9);
      }
    }
    return scene;
  }

  // Each series item's labels, in order; horizontal bars and fixed labels say so.
  function labelGroups(scene) {
    if (scene.pie) return scene.pie.slices.filter((slice) => slice.label).map((slice) => ({ labels: [slice.label], fixed: true }));
    return (scene.series || []).map((item) => {
      if (item.label) return { labels: [item.label], fixed: item.label.inside === true, horizontal: item.kind === 'bar' };
      return { labels: item.labels || [], fixed: false, horizontal: false };
    });
  }

  function markerBoxes(scene) {
    const boxes = [];
    for (const item of scene.series || []) {
      if (!POINT_KINDS.includes(item.kind) || item.marker === 'none') continue;
      for (const point of item.points) {
        boxes.push({ left: point.x - MARKER_BOX / 2, top: point.y - MARKER_BOX / 2, right: point.x + MARKER_BOX / 2, bottom: point.y + MARKER_BOX / 2 });
      }
    }
    return boxes;
  }

  function labelBox(x, y, anchor, width, height) {
    const left = anchor === 'start' ? x : anchor === 'end' ? x - width : x - width / 2;
    return { left, top: y - height / 2, right: left + width, bottom: y + height / 2 };
  }

  const apart = (a, b, gap) => a.right + gap <= b.left || b.right + gap <= a.left || a.bottom + gap <= b.top || b.bottom + gap <= a.top;
  const clear = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;

  function candidates(label, group, fontSize) {
    const own = { x: label.x, y: label.y, anchor: label.anchor };
    if (group.fixed) return [own];
    const s = Math.max(12, fontSize + 5);
    const move = (dx, dy, anchor = label.anchor) => ({ x: label.x + dx, y: label.y + dy, anchor });
    if (group.horizontal) return [own, move(-s, 0, 'end'), move(s, 0, 'start'), move(0, -s), move(0, s)];
    return [own, move(0, -0.75 * fontSize), move(0, -s), move(0, s), move(-s, 0), move(s, 0), move(-s, -s), move(s, -s)];
  }

  function layoutChartDataLabels(scene, options = {}) {
    const plot = scene.frame && scene.frame.plot;
    if (!plot) return scene;
    const fontSize = clamp(Number(options.fontSize) || 9, 7, 32);
    const legendOnTop = scene.frame.legend && scene.frame.legend.topBand > 0;
    const bounds = {
      left: plot.x + 2,
      right: plot.x + plot.w - 2,
      bottom: plot.y + plot.h - 2,
      top: legendOnTop ? plot.y + 2 : Math.max(plot.y - 18, scene.title ? scene.title.y + 8.5 : 2),
    };
    const height = 1.15 * fontSize;
    const gap = Math.max(2, 0.24 * fontSize);
    const markers = markerBoxes(scene);
    const placed = [];
    const groups = labelGroups(scene);
    const rounds = Math.max(0, ...groups.map((group) => group.labels.length));
    for (let round = 0; round < rounds; round += 1) {
      for (const group of groups) {
        const label = group.labels[round];
        if (!label) continue;
        const width = textWidth(label.text, fontSize, LABEL_WIDTHS) + 2;
        const spot = candidates(label, group, fontSize).find((candidate) => {
          const box = labelBox(candidate.x, candidate.y, candidate.anchor, width, height);
          if (box.left < bounds.left || box.right > bounds.right || box.top < bounds.top || box.bottom > bounds.bottom) return false;
          return markers.every((marker) => clear(box, marker)) && placed.every((other) => apart(box, other, gap));
        });
        if (!spot) {
          label.hidden = true;
          continue;
        }
        Object.assign(label, spot, { hidden: false });
        placed.push(labelBox(spot.x, spot.y, spot.anchor, width, height));
      }
    }
    return scene;
  }

  parts.labelLayout = Object.freeze({ applyPointLabelOverrides, layoutChartDataLabels });
})(typeof globalThis !== 'undefined' ? globalThis : this);
