// The object layer over the grid: one element per floating object of the
// active sheet, stacked with the charts by `zIndex`, with the selection marks,
// handles and the quick toolbar. What an object shows inside its box is drawn
// by the renderer registered for its type.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const STACK_BASE = 12;
  // Above every chart and object a sheet can hold.
  const SELECTION_BOX_LEVEL = 100000;
  const TOOLBAR_GAP = 8;
  const SAFE_PICTURE = /^data:image\/(png|jpeg|gif|webp|bmp);base64,[A-Za-z0-9+/=]+$/;
  // QR and bar codes are drawn as SVG; an <img> runs no script and loads nothing from it.
  const CODE_PICTURE = /^data:image\/svg\+xml;base64,[A-Za-z0-9+/=]+$/;
  const CODE_TYPES = new Set(['qr', 'barcode']);
  const showsPicture = (object) =>
    typeof object.dataUrl === 'string' && (SAFE_PICTURE.test(object.dataUrl) || (CODE_TYPES.has(object.type) && CODE_PICTURE.test(object.dataUrl)));

  // Until a type's own renderer lands: a picture shows its image, any other type its text.
  function drawPlainObject(element, object) {
    const doc = element.ownerDocument;
    if (showsPicture(object)) {
      const image = doc.createElement('img');
      image.className = 'sheet-object-picture';
      image.alt = object.name || '';
      image.src = object.dataUrl;
      element.appendChild(image);
      return;
    }
    const text = doc.createElement('div');
    text.className = 'sheet-object-text';
    text.textContent = typeof object.text === 'string' ? object.text : '';
    element.appendChild(text);
  }

  parts.push(function installObjectLayer(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const graphics = () => app.root.VemraGraphics;
    const shown = new Map();
    const renderers = new Map();

    // A later part draws its type's content: `draw(element, object, {zoom})`.
    // Objects already shown are drawn again; with none shown (the parts register
    // theirs as the page loads) there is nothing to repaint.
    app.registerSheetObjectRenderer = function (type, draw) {
      renderers.set(type, draw);
      if (shown.size === 0) return;
      for (const entry of shown.values()) entry.signature = '';
      app.scheduleRender();
    };

    const rendererFor = (object) => renderers.get(object.type) || drawPlainObject;

    // A later part may give a single selected object its own handles instead of
    // the resize handles: `draw(element, object)` returns true when it drew them
    // into a child of class sheet-object-own-handles.
    const ownHandleDrawers = [];
    app.registerOwnObjectHandles = (draw) => ownHandleDrawers.push(draw);
    const drawOwnHandles = (element, object) => ownHandleDrawers.some((draw) => draw(element, object));

    function elementFor(object) {
      let entry = shown.get(object.id);
      if (entry) return entry;
      const element = doc.createElement('div');
      element.className = 'sheet-object';
      element.dataset.objectId = object.id;
      const content = doc.createElement('div');
      content.className = 'sheet-object-content';
      element.appendChild(content);
      entry = { element, content, signature: '' };
      shown.set(object.id, entry);
      return entry;
    }

    // The content is drawn again only when the record, the zoom or the theme changed:
    // colours an object does not set are taken from the theme when it is drawn.
    function drawContent(entry, object) {
      const { anchor, zIndex, ...drawn } = object;
      const signature = `${doc.documentElement.getAttribute('data-theme')}|${state.zoom}|${JSON.stringify(drawn)}`;
      // A frame being edited keeps its editor; the edit's end draws it afresh.
      if (signature === entry.signature || (state.textFrameEditState && state.textFrameEditState.id === object.id)) return;
      entry.content.replaceChildren();
      rendererFor(object)(entry.content, object, { zoom: state.zoom });
      // Beside the content, not in it: a printed object draws the content alone.
      for (const old of entry.element.querySelectorAll(':scope > .sheet-object-stroke-hit')) old.remove();
      const strokeHit = app.optional('objectStrokeHitArea', object, state.zoom);
      if (strokeHit) entry.content.after(strokeHit);
      entry.element.classList.toggle('pressed-on-stroke', Boolean(strokeHit));
      // Only a drawing that finished counts: one that failed is tried again at the next repaint.
      entry.signature = signature;
    }

    function placeElement(entry, object, box, selected) {
      const { element } = entry;
      Object.assign(element.style, {
        left: `${box.left}px`,
        top: `${box.top}px`,
        width: `${box.width}px`,
        height: `${box.height}px`,
        zIndex: String(STACK_BASE + graphics().zValue(object)),
        transform: object.rotation ? `rotate(${Number(object.rotation)}deg)` : '',
      });
      element.classList.toggle('selected', selected);
      element.classList.toggle('primary', selected && state.activeObjectId === object.id);
      element.classList.toggle('locked', object.locked === true);
      element.setAttribute('role', 'img');
      element.setAttribute('aria-label', object.name || object.text || app.t('object'));
    }

    function clearHandles(element) {
      for (const handle of element.querySelectorAll(':scope > .vemra-graphics-handle')) handle.remove();
    }

    function selectionBox(layer, boxes) {
      let box = layer.querySelector(':scope > .sheet-object-selection-box');
      if (!boxes) {
        if (box) box.remove();
        return null;
      }
      if (!box) {
        box = doc.createElement('div');
        box.className = 'sheet-object-selection-box';
        graphics().renderSelectionHandles(box, { rotateLabel: app.t('rotate') });
        layer.appendChild(box);
      }
      const union = graphics().selectionBounds(boxes);
      Object.assign(box.style, { left: `${union.left}px`, top: `${union.top}px`, width: `${union.width}px`, height: `${union.height}px`, zIndex: String(SELECTION_BOX_LEVEL) });
      return box;
    }

    app.renderObjects = function () {
      const layer = byId('objectLayer');
      const grid = byId('gridCanvas');
      if (!layer || !grid || !graphics()) return;
      const sheet = state.workbook.activeSheet();
      const objects = sheet.objects || [];
      app.optional('syncSheetConnectors');
      const selected = app.selectedSheetObjects();
      const canEdit = app.canEditFloatingObjects();
      const single = selected.length === 1 && selected[0].locked !== true && canEdit ? selected[0] : null;
      const boxes = graphics().stackLayers([], objects).map(({ record }) => ({ object: record, box: app.sheetObjectScreenBox(record) }));
      const placed = new Set();
      const selectedBoxes = [];
      for (const { object, box } of boxes) {
        const isSelected = state.selectedObjectIds.has(object.id);
        if (isSelected) selectedBoxes.push(graphics().visualObjectBounds(box, object.rotation));
        if (!app.nearGridView(graphics().visualObjectBounds(box, object.rotation))) continue;
        const entry = elementFor(object);
        drawContent(entry, object);
        placeElement(entry, object, box, isSelected);
        const ownHandles = single === object && drawOwnHandles(entry.element, object);
        if (!ownHandles) for (const own of entry.element.querySelectorAll(':scope > .sheet-object-own-handles')) own.remove();
        const wantsHandles = single === object && !ownHandles;
        const hasHandles = Boolean(entry.element.querySelector(':scope > .vemra-graphics-handle'));
        if (wantsHandles && !hasHandles) graphics().renderSelectionHandles(entry.element, { rotateLabel: app.t('rotate') });
        if (!wantsHandles && hasHandles) clearHandles(entry.element);
        if (entry.element.parentNode !== layer) layer.appendChild(entry.element);
        placed.add(object.id);
      }
      for (const [id, entry] of [...shown]) {
        if (placed.has(id)) continue;
        entry.element.remove();
        shown.delete(id);
      }
      const multiple = selected.length > 1 && canEdit && selected.every((object) => object.locked !== true);
      selectionBox(layer, multiple ? selectedBoxes : null);
      app.optional('renderObjectQuickToolbar', layer, selectedBoxes.length > 0 ? graphics().selectionBounds(selectedBoxes) : null);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
