// Chart runtime: custom point labels, and the placement of data labels so
// that none leaves the plot or covers a marker or another label.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const { clamp } = parts.values;
  const { textWidth, LABEL_WIDTHS } = parts.labelTexts;

  const MARKER_BOX = 6.8;
  // Side of the cells markers are counted in, and how far inside a box a cell must lie to count as covered.
  const MARKER_CELL = 4;
  const EDGE_SLACK = 1e-6;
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

  // The labels placed so far, in square buckets over the plot: a new label is
  // checked only against those near it, so placing n labels costs about n
  // checks, not n × n. Boxes are [left, top, right, bottom].
  function placedLabels(area, bucket) {
    const columns = Math.max(1, Math.ceil((area.right - area.left) / bucket) + 1);
    const rows = Math.max(1, Math.ceil((area.bottom - area.top) / bucket) + 1);
    const buckets = new Array(columns * rows);
    const column = (x) => Math.min(columns - 1, Math.max(0, Math.floor((x - area.left) / bucket)));
    const row = (y) => Math.min(rows - 1, Math.max(0, Math.floor((y - area.top) / bucket)));
    return {
      add(box) {
        const [x0, x1, y1] = [column(box[0]), column(box[2]), row(box[3])];
        for (let y = row(box[1]); y <= y1; y += 1) {
          for (let x = x0; x <= x1; x += 1) (buckets[y * columns + x] || (buckets[y * columns + x] = [])).push(box);
        }
      },
      // True when a placed label lies closer than `gap` to the box.
      crowds(left, top, right, bottom, gap) {
        const x0 = column(left - gap);
        const x1 = column(right + gap);
        const y1 = row(bottom + gap);
        for (let y = row(top - gap); y <= y1; y += 1) {
          for (let x = x0; x <= x1; x += 1) {
            const list = buckets[y * columns + x];
            if (!list) continue;
            for (const other of list) {
              if (!(right + gap <= other[0] || other[2] + gap <= left || bottom + gap <= other[1] || other[3] + gap <= top)) return true;
            }
          }
        }
        return false;
      },
    };
  }

  // The markers of a scene on a grid of small cells: a box whose inner cells
  // hold a marker centre overlaps a marker for sure (a running count answers
  // that for any block of cells in four reads); only the cells along its edge
  // are looked at marker by marker. A crowded plot so costs no more per label
  // than a sparse one.
  function markerField(scene, area) {
    const half = MARKER_BOX / 2;
    const left = area.left - half - 1;
    const top = area.top - half - 1;
    const columns = Math.max(1, Math.ceil((area.right + half + 1 - left) / MARKER_CELL));
    const rows = Math.max(1, Math.ceil((area.bottom + half + 1 - top) / MARKER_CELL));
    const marked = (scene.series || []).filter((item) => POINT_KINDS.includes(item.kind) && item.marker !== 'none');
    const total = marked.reduce((sum, item) => sum + item.points.length, 0);
    const xs = new Float64Array(total);
    const ys = new Float64Array(total);
    const cells = new Int32Array(total);
    let count = 0;
    for (const item of marked) {
      for (const point of item.points) {
        const column = Math.floor((point.x - left) / MARKER_CELL);
        const row = Math.floor((point.y - top) / MARKER_CELL);
        if (!(column >= 0 && column < columns && row >= 0 && row < rows)) continue;
        xs[count] = point.x;
        ys[count] = point.y;
        cells[count] = row * columns + column;
        count += 1;
      }
    }
    // The markers sorted by cell (`starts` gives each cell's first), and the running count over the cells.
    const starts = new Int32Array(columns * rows + 1);
    for (let i = 0; i < count; i += 1) starts[cells[i] + 1] += 1;
    const width = columns + 1;
    const sums = new Int32Array(width * (rows + 1));
    for (let row = 0; row < rows; row += 1) {
      let line = 0;
      for (let column = 0; column < columns; column += 1) {
        line += starts[row * columns + column + 1];
        sums[(row + 1) * width + column + 1] = sums[row * width + column + 1] + line;
      }
    }
    for (let cell = 0; cell < columns * rows; cell += 1) starts[cell + 1] += starts[cell];
    const sortedX = new Float64Array(count);
    const sortedY = new Float64Array(count);
    const next = starts.slice(0, columns * rows);
    for (let i = 0; i < count; i += 1) {
      const at = next[cells[i]]++;
      sortedX[at] = xs[i];
      sortedY[at] = ys[i];
    }
    const column = (x) => Math.min(columns - 1, Math.max(0, Math.floor((x - left) / MARKER_CELL)));
    const row = (y) => Math.min(rows - 1, Math.max(0, Math.floor((y - top) / MARKER_CELL)));
    // True when the box overlaps a marker: a marker centre lies strictly inside the box grown by half a marker.
    return function covers(boxLeft, boxTop, boxRight, boxBottom) {
      if (count === 0) return false;
      const c0 = column(boxLeft - half);
      const c1 = column(boxRight + half);
      const r0 = row(boxTop - half);
      const r1 = row(boxBottom + half);
      // The cells wholly inside, with room for rounding.
      const i0 = Math.max(c0, Math.ceil((boxLeft - half + EDGE_SLACK - left) / MARKER_CELL));
      const i1 = Math.min(c1, Math.floor((boxRight + half - EDGE_SLACK - left) / MARKER_CELL) - 1);
      const j0 = Math.max(r0, Math.ceil((boxTop - half + EDGE_SLACK - top) / MARKER_CELL));
      const j1 = Math.min(r1, Math.floor((boxBottom + half - EDGE_SLACK - top) / MARKER_CELL) - 1);
      const inner = i0 <= i1 && j0 <= j1;
      if (inner && sums[(j1 + 1) * width + i1 + 1] - sums[j0 * width + i1 + 1] - sums[(j1 + 1) * width + i0] + sums[j0 * width + i0] > 0) return true;
      for (let y = r0; y <= r1; y += 1) {
        for (let x = c0; x <= c1; x += 1) {
          if (inner && x >= i0 && x <= i1 && y >= j0 && y <= j1) continue;
          const cell = y * columns + x;
          for (let at = starts[cell]; at < starts[cell + 1]; at += 1) {
            const mx = sortedX[at];
            const my = sortedY[at];
            if (!(boxRight <= mx - half || mx + half <= boxLeft || boxBottom <= my - half || my + half <= boxTop)) return true;
          }
        }
      }
      return false;
    };
  }

  // The places a label tries, in order, as offsets from its own place and the
  // anchor they take (null: its own): bar labels sideways first, others upward.
  function candidateMoves(fontSize) {
    const s = Math.max(12, fontSize + 5);
    return {
      fixed: [[0, 0, null]],
      horizontal: [[0, 0, null], [-s, 0, 'end'], [s, 0, 'start'], [0, -s, null], [0, s, null]],
      other: [[0, 0, null], [0, -0.75 * fontSize, null], [0, -s, null], [0, s, null], [-s, 0, null], [s, 0, null], [-s, -s, null], [s, -s, null]],
    };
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
    const coversMarker = markerField(scene, bounds);
    // Buckets about a label high: a check looks into a few of them.
    const placed = placedLabels(bounds, Math.max(MARKER_BOX, height + gap));
    const moves = candidateMoves(fontSize);
    const groups = labelGroups(scene);
    let rounds = 0;
    for (const group of groups) rounds = Math.max(rounds, group.labels.length);
    for (let round = 0; round < rounds; round += 1) {
      for (const group of groups) {
        const label = group.labels[round];
        if (!label) continue;
        const width = textWidth(label.text, fontSize, LABEL_WIDTHS) + 2;
        const tries = group.fixed ? moves.fixed : group.horizontal ? moves.horizontal : moves.other;
        let spot = null;
        for (let index = 0; index < tries.length && !spot; index += 1) {
          const move = tries[index];
          const x = index === 0 ? label.x : label.x + move[0];
          const y = index === 0 ? label.y : label.y + move[1];
          const anchor = move[2] || label.anchor;
          const left = anchor === 'start' ? x : anchor === 'end' ? x - width : x - width / 2;
          const top = y - height / 2;
          const right = left + width;
          const bottom = y + height / 2;
          if (left < bounds.left || right > bounds.right || top < bounds.top || bottom > bounds.bottom) continue;
          if (coversMarker(left, top, right, bottom) || placed.crowds(left, top, right, bottom, gap)) continue;
          spot = { x, y, anchor, box: [left, top, right, bottom] };
        }
        if (!spot) {
          label.hidden = true;
          continue;
        }
        Object.assign(label, { x: spot.x, y: spot.y, anchor: spot.anchor, hidden: false });
        placed.add(spot.box);
      }
    }
    return scene;
  }

  parts.labelLayout = Object.freeze({ applyPointLabelOverrides, layoutChartDataLabels });
})(typeof globalThis !== 'undefined' ? globalThis : this);
