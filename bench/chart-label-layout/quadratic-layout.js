// The peer of the data-label layout benchmark: the placement as it was, every
// label checked against every marker and every label placed before it (the
// quadratic floor). Same rule, same result; page script for both windows.
(function (root) {
  'use strict';
  const MARKER_BOX = 6.8;
  const POINT_KINDS = ['line', 'area', 'scatter'];

  function textWidth(text, size) {
    let width = 0;
    for (const char of String(text)) {
      if ('MW@#%&'.includes(char)) width += 0.85 * size;
      else if ('il.,:;! |'.includes(char)) width += 0.3 * size;
      else if (char >= '0' && char <= '9') width += 0.58 * size;
      else width += 0.62 * size;
    }
    return width;
  }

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

  function layout(scene, options = {}) {
    const plot = scene.frame && scene.frame.plot;
    if (!plot) return scene;
    const fontSize = Math.min(32, Math.max(7, Number(options.fontSize) || 9));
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
        const width = layout.labelWidth(label.text, fontSize);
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

  // A label's width as the layout sizes it (its text and a pixel each side).
  layout.labelWidth = (text, size) => textWidth(text, size) + 2;
  root.VemraQuadraticLabelLayout = layout;
})(typeof globalThis !== 'undefined' ? globalThis : this);
