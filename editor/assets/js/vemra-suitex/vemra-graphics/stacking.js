// Graphics runtime: the one stacking order of a sheet's charts and floating
// objects, and the four arrange commands over it.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});
  const { finite } = parts.geometry;

  const ARRANGE = Object.freeze(['front', 'forward', 'backward', 'back']);
  const KIND_RANK = Object.freeze({ chart: 0, object: 1 });

  const zValue = (record) => finite(record && record.zIndex);
  const layerKey = (kind, id) => `${kind}:${id}`;

  // Charts and objects by `zIndex`; on equal numbers charts first, then list order.
  function stackLayers(charts, objects) {
    const layers = [
      ...(charts || []).map((record, index) => ({ kind: 'chart', id: record.id, record, index })),
      ...(objects || []).map((record, index) => ({ kind: 'object', id: record.id, record, index })),
    ];
    return layers.sort((a, b) => zValue(a.record) - zValue(b.record) || KIND_RANK[a.kind] - KIND_RANK[b.kind] || a.index - b.index);
  }

  const nextZ = (charts, objects) => 1 + Math.max(0, ...[...(charts || []), ...(objects || [])].map(zValue));

  // Each selected layer swaps with the unselected neighbour on the far side of
  // `step`; forward works from the top down, backward from the bottom up.
  function swapPass(order, selected, from, to, step) {
    for (let index = from; index !== to; index += step) {
      const neighbour = index - step;
      if (selected(order[index]) && !selected(order[neighbour])) [order[index], order[neighbour]] = [order[neighbour], order[index]];
    }
  }

  // The layers in their new order after `command`, or null when it changes nothing.
  function arrangeLayers(layers, selectedKeys, command) {
    const selected = (layer) => selectedKeys.has(layerKey(layer.kind, layer.id));
    let order;
    if (command === 'front') order = [...layers.filter((layer) => !selected(layer)), ...layers.filter(selected)];
    else if (command === 'back') order = [...layers.filter(selected), ...layers.filter((layer) => !selected(layer))];
    else if (command === 'forward') {
      order = [...layers];
      swapPass(order, selected, order.length - 2, -1, -1);
    } else if (command === 'backward') {
      order = [...layers];
      swapPass(order, selected, 1, order.length, 1);
    } else return null;
    return order.every((layer, index) => layer === layers[index]) ? null : order;
  }

  parts.stacking = Object.freeze({ ARRANGE, zValue, layerKey, stackLayers, nextZ, arrangeLayers });
})(typeof globalThis !== 'undefined' ? globalThis : this);
