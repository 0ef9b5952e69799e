// Graphics runtime: groups, what a selection of floating objects allows, the
// state of each object command, and the handles drawn around a selection.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});
  const { HANDLES } = parts.geometry;

  const groupOf = (object) => (object && typeof object.groupId === 'string' && object.groupId ? object.groupId : '');

  // The group id two or more objects get, or '' for fewer.
  function groupObjects(objects, now = Date.now()) {
    return (objects || []).length >= 2 ? `group-${Math.floor(now).toString(36)}` : '';
  }

  // Every object of `all` that shares a group with one of `selected`.
  function ungroupObjects(all, selected) {
    const groups = new Set((selected || []).map(groupOf).filter(Boolean));
    return (all || []).filter((object) => groups.has(groupOf(object)));
  }

  const groupMembers = (all, object) => (groupOf(object) ? (all || []).filter((entry) => groupOf(entry) === groupOf(object)) : [object]);

  function selectionCapabilities(selected, { canEdit = true } = {}) {
    const list = selected || [];
    const locked = list.some((object) => object.locked === true);
    const editable = canEdit && list.length > 0 && !locked;
    const single = list.length === 1 ? list[0] : null;
    return Object.freeze({
      count: list.length,
      locked,
      allLocked: list.length > 0 && list.every((object) => object.locked === true),
      canTransform: editable,
      canGroup: editable && list.length >= 2,
      canUngroup: editable && list.some((object) => groupOf(object)),
      canDelete: editable,
      canDuplicate: canEdit && list.length > 0,
      canLock: canEdit && list.length > 0,
      singleText: Boolean(single && single.type === 'text'),
      singlePicture: Boolean(single && single.type === 'image'),
    });
  }

  // Each command's {enabled, hidden}; `arrange` says which arrange commands would change the order.
  function objectCommandState(selected, { canEdit = true, arrange = {} } = {}) {
    const can = selectionCapabilities(selected, { canEdit });
    const editable = can.canTransform;
    const state = (enabled, hidden = false) => Object.freeze({ enabled: Boolean(enabled) && !hidden, hidden });
    return Object.freeze({
      editText: state(editable, !can.singleText),
      crop: state(editable, !can.singlePicture),
      duplicate: state(can.canDuplicate),
      lock: state(can.canLock),
      locked: can.allLocked,
      front: state(editable && arrange.front),
      forward: state(editable && arrange.forward),
      backward: state(editable && arrange.backward),
      back: state(editable && arrange.back),
      group: state(can.canGroup),
      ungroup: state(can.canUngroup),
      rotate: state(editable),
      delete: state(can.canDelete),
    });
  }

  // Eight resize handles and the rotation handle inside `container` (the
  // selection's box); each handle carries its name in data-handle.
  function renderSelectionHandles(container, { rotateLabel = 'Rotate', handles = HANDLES, rotate = true } = {}) {
    const doc = container.ownerDocument;
    const made = [];
    for (const name of handles) {
      const handle = doc.createElement('span');
      handle.className = `vemra-graphics-handle vemra-graphics-handle-${name}`;
      handle.dataset.handle = name;
      container.appendChild(handle);
      made.push(handle);
    }
    if (rotate) {
      const handle = doc.createElement('span');
      handle.className = 'vemra-graphics-handle vemra-graphics-rotate';
      handle.dataset.handle = 'rotate';
      handle.title = rotateLabel;
      handle.setAttribute('aria-label', rotateLabel);
      container.appendChild(handle);
      made.push(handle);
    }
    return made;
  }

  parts.selection = Object.freeze({ groupOf, groupObjects, ungroupObjects, groupMembers, selectionCapabilities, objectCommandState, renderSelectionHandles });
})(typeof globalThis !== 'undefined' ? globalThis : this);
