// Workbook model: floating objects, comments and outline groups of a sheet,
// with the fields every later feature relies on forced or type-checked.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { readList, dropMistypedFields, boundedSize, oneOf, idOf } = parts.recordFields;

  const MAX_OBJECTS = 500;
  const MAX_COMMENTS = 5000;
  const MAX_GROUPS = 500;
  const MAX_COMMENT_TEXT = 10000;
  const MAX_AUTHOR = 120;
  const OBJECT_TYPES = ['image', 'shape', 'text', 'line', 'qr', 'barcode'];
  const OBJECT_WIDTH = Object.freeze({ min: 20, max: 1600, fallback: 180 });
  const OBJECT_HEIGHT = Object.freeze({ min: 20, max: 1200, fallback: 100 });

  const OBJECT_FIELDS = Object.freeze({
    zIndex: 'number',
    rotation: 'number',
    locked: 'logical',
    groupId: 'textOrNull',
    lockAspectRatio: 'logical',
    name: 'text',
    dataUrl: 'text',
    crop: 'object',
    inkStroke: 'object',
    text: 'textual',
    html: 'text',
    barcodeFormat: 'text',
    shape: 'text',
    shapeType: 'text',
    fillType: 'text',
    fillColor: 'text',
    lineColor: 'text',
    lineWidth: 'number',
    lineStyle: 'text',
    radius: 'number',
    textColor: 'text',
    fontFamily: 'text',
    fontSize: 'number',
    bold: 'logical',
    italic: 'logical',
    underline: 'logical',
    strike: 'logical',
    textAlign: 'text',
    verticalAlign: 'text',
    padding: 'number',
    lineKind: 'text',
    content: 'object',
    decorative: 'logical',
    accessibility: 'object',
  });

  const COMMENT_FIELDS = Object.freeze({ author: 'textual', createdAt: 'text', updatedAt: 'text', resolved: 'logical' });

  // A copy of the object's keys with its forced fields; `id` is the one it keeps.
  function buildObject(raw, id) {
    const record = dropMistypedFields(g.deepCopy(raw), OBJECT_FIELDS);
    return Object.assign(record, {
      id,
      type: oneOf(raw.type, OBJECT_TYPES, 'text'),
      anchor: g.normalizeAnchor(raw.anchor),
      width: boundedSize(raw.width, OBJECT_WIDTH.min, OBJECT_WIDTH.max, OBJECT_WIDTH.fallback),
      height: boundedSize(raw.height, OBJECT_HEIGHT.min, OBJECT_HEIGHT.max, OBJECT_HEIGHT.fallback),
    });
  }

  const readObjects = (value) =>
    readList(value, (raw) => (g.isObject(raw) ? buildObject(raw, idOf(raw.id, 'object')) : null), MAX_OBJECTS);

  const commentText = (value) => g.text(value, MAX_COMMENT_TEXT);
  const authorText = (value) => g.text(value, MAX_AUTHOR);

  function readComment(raw) {
    if (!g.isObject(raw) || !Number.isInteger(raw.row) || !Number.isInteger(raw.col)) return null;
    return Object.assign(dropMistypedFields(raw, COMMENT_FIELDS), {
      id: idOf(raw.id, 'comment'),
      row: g.clamp(raw.row, 0, g.LAST_ROW),
      col: g.clamp(raw.col, 0, g.LAST_COL),
      text: commentText(raw.text),
    });
  }

  const readComments = (value) => readList(value, readComment, MAX_COMMENTS);

  const AXES = Object.freeze({
    row: { list: 'rowGroups', kind: 'rowgroup', last: g.LAST_ROW, hidden: 'hiddenRows' },
    col: { list: 'colGroups', kind: 'colgroup', last: g.LAST_COL, hidden: 'hiddenCols' },
  });

  function readGroup(raw, axis) {
    if (!g.isObject(raw)) return null;
    const start = g.gridIndex(raw.start, axis.last);
    const end = g.gridIndex(raw.end, axis.last);
    if (end < start) return null;
    return { id: idOf(raw.id, axis.kind), start, end, collapsed: raw.collapsed === true };
  }

  const readGroups = (value, axisKey) => readList(value, (raw) => readGroup(raw, AXES[axisKey]), MAX_GROUPS);

  parts.itemRecords = Object.freeze({
    MAX_OBJECTS,
    MAX_COMMENTS,
    MAX_COMMENT_TEXT,
    MAX_GROUPS,
    AXES,
    buildObject,
    readObjects,
    commentText,
    authorText,
    readComments,
    readGroups,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
