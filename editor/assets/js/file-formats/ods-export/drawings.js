// ODS writer: the floating content of sheets. Pictures become archive
// entries, shapes ODF can draw natively become drawing elements, and charts
// become chart objects (with their snapshot as replacement) or pictures.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { MAX_ROW_INDEX, MAX_COL_INDEX, xmlText, paragraphXml, pxToCm, colorOf, isObject, listOf } = parts.xml;
  const { frameParagraphsXml, textPropertiesXml } = parts.textFrame;

  const PICTURE_TYPES = new Set(['image', 'qr', 'barcode', 'chart']);
  const PICTURE_DATA = /^data:image\/(png|jpeg|gif);base64,([A-Za-z0-9+/=\s]+)$/i;
  const EXTENSIONS = { png: ['.png', 'image/png'], jpeg: ['.jpg', 'image/jpeg'], gif: ['.gif', 'image/gif'] };
  const LINE_KINDS = new Set(['line', 'straight', 'arrow']);
  const RECTANGLES = new Set(['rectangle', 'rect', 'roundedrectangle', 'roundrect']);
  const ROUNDED = new Set(['roundedrectangle', 'roundrect']);
  const ELLIPSES = new Set(['ellipse', 'circle', 'oval']);
  const POLYGON_POINTS = Object.freeze({
    triangle: '50,0 100,100 0,100',
    diamond: '50,0 100,50 50,100 0,50',
    pentagon: '50,0 100,38 81,100 19,100 0,38',
    hexagon: '25,0 75,0 100,50 75,100 25,100 0,50',
    octagon: '30,0 70,0 100,30 100,70 70,100 30,100 0,70 0,30',
    parallelogram: '20,0 100,0 80,100 0,100',
    trapezoid: '20,0 80,0 100,100 0,100',
    chevron: '0,0 55,0 100,50 55,100 0,100 45,50',
    cross: '35,0 65,0 65,35 100,35 100,65 65,65 65,100 35,100 35,65 0,65 0,35 35,35',
    star: '50,0 61,35 98,35 68,57 79,95 50,72 21,95 32,57 2,35 39,35',
    'arrow-right': '0,25 60,25 60,0 100,50 60,100 60,75 0,75',
    'arrow-left': '40,0 40,25 100,25 100,75 40,75 40,100 0,50',
    'arrow-up': '50,0 100,40 75,40 75,100 25,100 25,40 0,40',
    'arrow-down': '25,0 75,0 75,60 100,60 50,100 0,60 25,60',
  });
  const SIZES = Object.freeze({
    picture: { min: 20, max: 3000, width: 180, height: 100 },
    chart: { min: 20, max: 3000, width: 440, height: 280 },
    native: { min: 15, max: 3000, width: 180, height: 90 },
  });
  const OBJECT_LINK = 'xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad"';

  const clamp = (value, min, max) => Math.min(max, Math.max(min, value));
  const numberOr = (value, fallback) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);
  const sizeOr = (value, fallback) => (typeof value === 'number' && Number.isFinite(value) && value !== 0 ? value : fallback);

  // { extension, mediaType, base64 } of an object's picture, or null.
  function pictureData(object) {
    if (!isObject(object) || !PICTURE_TYPES.has(object.type) || typeof object.dataUrl !== 'string') return null;
    const match = PICTURE_DATA.exec(object.dataUrl);
    if (!match) return null;
    const [extension, mediaType] = EXTENSIONS[match[1].toLowerCase()];
    return { extension, mediaType, base64: match[2].replace(/\s+/g, '') };
  }

  // text, line, rect, ellipse or polygon; null for what ODF cannot draw natively.
  function nativeKind(object) {
    if (!isObject(object)) return null;
    if (object.type === 'text') return 'text';
    if (object.type === 'line') return object.lineKind === undefined || object.lineKind === null || LINE_KINDS.has(object.lineKind) ? 'line' : null;
    if (object.type !== 'shape') return null;
    const shape = shapeName(object);
    if (RECTANGLES.has(shape)) return 'rect';
    if (ELLIPSES.has(shape)) return 'ellipse';
    return Object.prototype.hasOwnProperty.call(POLYGON_POINTS, shape) ? 'polygon' : null;
  }

  function shapeName(object) {
    const given = typeof object.shape === 'string' && object.shape ? object.shape : typeof object.shapeType === 'string' && object.shapeType ? object.shapeType : 'rectangle';
    return given.toLowerCase();
  }

  // A chart as the object it is drawn as: its snapshot, title and stacking.
  const chartAsObject = (chart) => ({
    type: 'chart',
    chart,
    anchor: chart.anchor,
    zIndex: chart.zIndex,
    width: chart.width,
    height: chart.height,
    dataUrl: typeof chart.exportDataUrl === 'string' ? chart.exportDataUrl : '',
    name: [chart.title, chart.name].find((text) => typeof text === 'string' && text) || 'Chart',
  });

  function stackedDrawings(sheet) {
    const drawn = [...listOf(sheet.objects).filter(isObject), ...listOf(sheet.charts).filter(isObject).map(chartAsObject)];
    const order = (item) => numberOr(item.zIndex, 0);
    return drawn.map((item, index) => ({ item, index })).sort((a, b) => order(a.item) - order(b.item) || a.index - b.index).map((entry) => entry.item);
  }

  const sourceSheetOf = (chart, sheet, sheets) => listOf(sheets).find((other) => isObject(other) && other.id === chart.sourceSheetId) || sheet;

  // What the warning list says about a sheet's drawings.
  function drawingCounts(sheet, sheets) {
    const chartApi = root.VemraOdsChart;
    const counts = { editable: 0, linked: 0, detailsLeftOut: 0, snapshots: 0, others: 0, unsupported: 0 };
    for (const chart of listOf(sheet.charts).filter(isObject)) {
      const source = sourceSheetOf(chart, sheet, sheets);
      if (chartApi && chartApi.canEdit(chart, source)) {
        counts.editable++;
        if (chartApi.linkInfo(chart, source)) counts.linked++;
        if (chartApi.dropsDetails(chart)) counts.detailsLeftOut++;
        continue;
      }
      counts.others++;
      if (pictureData(chartAsObject(chart))) counts.snapshots++;
    }
    counts.unsupported = unsupportedObjects(sheet).length;
    return counts;
  }

  // The sheet's objects the file can hold neither as a picture nor as a drawing.
  const unsupportedObjects = (sheet) => listOf(sheet.objects).filter((object) => !pictureData(object) && !nativeKind(object));

  function anchorOf(object) {
    const anchor = isObject(object.anchor) ? object.anchor : {};
    const row = anchor.row === undefined || anchor.row === null ? 0 : anchor.row;
    const col = anchor.col === undefined || anchor.col === null ? 0 : anchor.col;
    if (!Number.isInteger(row) || !Number.isInteger(col) || row < 0 || col < 0 || row > MAX_ROW_INDEX || col > MAX_COL_INDEX) return null;
    return { row, col, x: Math.max(0, numberOr(anchor.offsetX, 0)), y: Math.max(0, numberOr(anchor.offsetY, 0)) };
  }

  // Degrees clockwise in 0..360, 0 for an object that is not turned.
  function turnOf(object) {
    const degrees = numberOr(object.rotation, 0) % 360;
    return degrees < 0 ? degrees + 360 : degrees;
  }

  // A point turned clockwise (y downwards) by `radians` about (cx, cy).
  const turnedPoint = (x, y, cx, cy, radians) => ({
    x: cx + (x - cx) * Math.cos(radians) - (y - cy) * Math.sin(radians),
    y: cy + (x - cx) * Math.sin(radians) + (y - cy) * Math.cos(radians),
  });

  // Where a box of the size goes: its corner, or for a turned object the
  // turn about its centre and where its corner lands (a reader turns the
  // box about its own corner first).
  function positionXml(degrees, anchor, width, height) {
    if (!degrees) return `svg:x="${pxToCm(anchor.x)}" svg:y="${pxToCm(anchor.y)}"`;
    const radians = (degrees * Math.PI) / 180;
    const corner = turnedPoint(anchor.x, anchor.y, anchor.x + width / 2, anchor.y + height / 2, radians);
    return `draw:transform="rotate (${Number((-radians).toFixed(6))}) translate (${pxToCm(corner.x)} ${pxToCm(corner.y)})"`;
  }

  function placement(object, anchor, sizes) {
    const width = clamp(sizeOr(object.width, sizes.width), sizes.min, sizes.max);
    const height = clamp(sizeOr(object.height, sizes.height), sizes.min, sizes.max);
    const z = Math.max(0, Math.trunc(numberOr(object.zIndex, 0)));
    return {
      size: `svg:width="${pxToCm(width)}" svg:height="${pxToCm(height)}"`,
      position: `text:anchor-type="paragraph" ${positionXml(turnOf(object), anchor, width, height)} draw:z-index="${z}"`,
      // A line turns by its end points instead.
      unturned: `text:anchor-type="paragraph" ${positionXml(0, anchor)} draw:z-index="${z}"`,
    };
  }

  // What of an object the file cannot show: fills other than a plain colour,
  // effects and a picture's crop, by the feature names of the list (none
  // for an object the file leaves out whole).
  function changedLooks(object) {
    const graphics = root.VemraGraphics;
    const changed = [];
    if (!pictureData(object) && !nativeKind(object)) return changed;
    const kind = nativeKind(object);
    if (kind && kind !== 'line' && (object.fillType === 'gradient' || object.fillType === 'image')) changed.push('fills');
    if (graphics) {
      const effects = graphics.objectEffectStyles(object);
      if (effects.filter || effects.reflection) changed.push('effects');
      if (object.type === 'image' && pictureData(object) && object.crop) {
        const insets = graphics.normalizeCropInsets(object.crop);
        if (Object.values(insets).some((inset) => inset > 0)) changed.push('pictureCrop');
      }
    }
    return changed;
  }

  // The fill a file can draw: a gradient by its first colour, no picture
  // (both named as changed fills).
  function fillXml(fill) {
    const color = fill.kind === 'solid' ? fill.color : fill.kind === 'gradient' ? fill.stops[0].color : '';
    return color ? ` draw:fill="solid" draw:fill-color="${colorOf(color)}"` : ' draw:fill="none"';
  }

  // The object as the sheet draws it: its own settings, else the defaults it is drawn with.
  function graphicStyle(object, kind) {
    const look = root.VemraGraphics.objectLook(object);
    const { lineWidth, lineStyle } = look;
    const stroke = lineWidth === 0 ? 'none' : ['dash', 'dashed', 'dot', 'dotted'].includes(lineStyle) ? 'dash' : 'solid';
    let graphic = fillXml(look.fill);
    graphic += ` draw:stroke="${stroke}"`;
    if (stroke !== 'none') {
      graphic += ` svg:stroke-color="${colorOf(look.lineColor)}" svg:stroke-width="${pxToCm(Math.max(1, lineWidth))}"`;
    }
    if (stroke === 'dash') graphic += ` draw:stroke-dash="${lineStyle.startsWith('dot') ? 'VemraDot' : 'VemraDash'}"`;
    if (kind === 'line' && object.lineKind === 'arrow' && stroke !== 'none') {
      graphic += ` draw:marker-end="VemraArrow" draw:marker-end-width="${pxToCm(Math.max(8, 4 * lineWidth))}" draw:marker-end-center="false"`;
    }
    if (kind === 'text') {
      const align = object.verticalAlign === 'middle' || object.verticalAlign === 'center' ? 'middle' : object.verticalAlign === 'bottom' ? 'bottom' : 'top';
      const padding = pxToCm(root.VemraGraphics.objectPadding(object));
      graphic += ` draw:textarea-vertical-align="${align}"`;
      for (const side of ['left', 'right', 'top', 'bottom']) graphic += ` fo:padding-${side}="${padding}"`;
    }
    if (kind === 'line') return `<style:graphic-properties${graphic}/>`;
    const text = textPropertiesXml({
      family: look.fontFamily,
      size: Number(clamp(look.fontSize * 0.75, 3, 180).toFixed(2)),
      bold: object.bold === true,
      italic: object.italic === true,
      underline: object.underline === true,
      strike: object.strike === true,
      color: colorOf(look.textColor),
    });
    const paragraph = ['left', 'center', 'right', 'justify'].includes(object.textAlign) ? `<style:paragraph-properties fo:text-align="${object.textAlign}"/>` : '';
    return `<style:graphic-properties${graphic}/>${paragraph}${text}`;
  }

  function drawingName(object, fallback) {
    if (typeof object.name === 'string' && object.name) return object.name;
    return typeof object.type === 'string' && object.type ? object.type : fallback;
  }

  // Collects pictures, chart objects and styles across the workbook's sheets.
  function createDrawingWriter(sheets, base64Bytes) {
    const chartApi = root.VemraOdsChart;
    const entries = [];
    const manifest = [];
    const styles = { graphic: new Map(), text: new Map(), xml: '' };
    const counts = { embeddedImages: 0, editableCharts: 0, linkedCharts: 0, chartSnapshots: 0 };

    function namedStyle(map, prefix, family, body) {
      let name = map.get(body);
      if (!name) {
        name = `${prefix}${map.size + 1}`;
        map.set(body, name);
        styles.xml += `<style:style style:name="${name}" style:family="${family}">${body}</style:style>`;
      }
      return name;
    }
    const textStyleName = (style) => namedStyle(styles.text, 'rt', 'text', textPropertiesXml(style));

    function addPicture(data) {
      const path = `Pictures/vemra-${++counts.embeddedImages}${data.extension}`;
      entries.push({ name: path, data: base64Bytes(data.base64) });
      manifest.push([path, data.mediaType]);
      return path;
    }

    const imageXml = (path) => `<draw:image xlink:href="${path}" ${OBJECT_LINK}/>`;

    function pictureXml(object, anchor, data) {
      const place = placement(object, anchor, SIZES.picture);
      return `<draw:frame draw:name="${xmlText(drawingName(object, 'Image'))}" ${place.size} ${place.position}>${imageXml(addPicture(data))}</draw:frame>`;
    }

    function chartObjectXml(object, anchor, built) {
      const folder = `Object ${++counts.editableCharts}`;
      if (built.linkedRange) counts.linkedCharts++;
      entries.push({ name: `${folder}/content.xml`, data: built.content }, { name: `${folder}/styles.xml`, data: built.styles });
      manifest.push([`${folder}/`, 'application/vnd.oasis.opendocument.chart'], [`${folder}/content.xml`, 'text/xml'], [`${folder}/styles.xml`, 'text/xml']);
      const place = placement(object, anchor, SIZES.chart);
      const notify = built.linkedRange ? ` draw:notify-on-update-of-ranges="${xmlText(built.linkedRange)}"` : '';
      const snapshot = pictureData(object);
      const replacement = snapshot ? imageXml(addPicture(snapshot)) : '';
      return (
        `<draw:frame draw:name="${xmlText(object.name)}" ${place.size} ${place.position}>` +
        `<draw:object${notify} xlink:href="./${folder}" ${OBJECT_LINK}/>${replacement}</draw:frame>`
      );
    }

    function nativeXml(object, anchor, kind) {
      const place = placement(object, anchor, SIZES.native);
      const style = namedStyle(styles.graphic, 'gr', 'graphic', graphicStyle(object, kind));
      const named = `draw:name="${xmlText(drawingName(object, 'Drawing'))}" draw:style-name="${style}"`;
      const common = `${named} ${place.position}`;
      const label = typeof object.text === 'string' && object.text ? paragraphXml(object.text) : '';
      if (kind === 'text') {
        return `<draw:frame ${common} ${place.size}><draw:text-box>${frameParagraphsXml(object, textStyleName)}</draw:text-box></draw:frame>`;
      }
      if (kind === 'line') {
        // The ends the sheet draws the line between, turned about its box's centre.
        const { w, h, points } = root.VemraGraphics.lineStroke(object);
        const radians = (turnOf(object) * Math.PI) / 180;
        const [first, last] = [points[0], points[points.length - 1]];
        const [cx, cy] = [anchor.x + w / 2, anchor.y + h / 2];
        const start = turnedPoint(anchor.x + first.x, anchor.y + first.y, cx, cy, radians);
        const end = turnedPoint(anchor.x + last.x, anchor.y + last.y, cx, cy, radians);
        return `<draw:line ${named} ${place.unturned} svg:x1="${pxToCm(start.x)}" svg:y1="${pxToCm(start.y)}" svg:x2="${pxToCm(end.x)}" svg:y2="${pxToCm(end.y)}"/>`;
      }
      if (kind === 'polygon') {
        const points = POLYGON_POINTS[shapeName(object)] || POLYGON_POINTS.triangle;
        return `<draw:polygon ${common} ${place.size} svg:viewBox="0 0 100 100" draw:points="${points}">${label}</draw:polygon>`;
      }
      const corner = kind === 'rect' && ROUNDED.has(shapeName(object)) ? ' draw:corner-radius="0.18cm"' : '';
      const element = kind === 'rect' ? 'draw:rect' : 'draw:ellipse';
      return `<${element} ${common} ${place.size}${corner}>${label}</${element}>`;
    }

    // The sheet's drawings by anchor cell ("row:col" -> XML), in stacking order.
    function sheetDrawings(sheet) {
      const byCell = new Map();
      for (const object of stackedDrawings(sheet)) {
        let built = null;
        if (object.type === 'chart' && chartApi) built = chartApi.build(object.chart, sourceSheetOf(object.chart, sheet, sheets));
        const data = built ? null : pictureData(object);
        const kind = built || data ? null : nativeKind(object);
        if (!built && !data && !kind) continue;
        const anchor = anchorOf(object);
        if (!anchor) continue;
        let xml;
        if (built) xml = chartObjectXml(object, anchor, built);
        else if (data) {
          xml = pictureXml(object, anchor, data);
          if (object.type === 'chart') counts.chartSnapshots++;
        } else xml = nativeXml(object, anchor, kind);
        const key = `${anchor.row}:${anchor.col}`;
        byCell.set(key, (byCell.get(key) || '') + xml);
      }
      return byCell;
    }

    return Object.freeze({
      sheetDrawings,
      entries: () => entries,
      manifest: () => manifest,
      automaticStylesXml: () => styles.xml,
      counts: () => ({ ...counts }),
    });
  }

  parts.drawings = Object.freeze({ createDrawingWriter, drawingCounts, unsupportedObjects, changedLooks, pictureData, nativeKind });
})(typeof globalThis !== 'undefined' ? globalThis : this);
