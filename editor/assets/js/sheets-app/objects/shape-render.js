// How shapes and text frames look on the sheet: the shape's SVG with its
// label, the frame's box with its checked rich text, and the effects of any
// object that carries them.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const VERTICAL = Object.freeze({ top: 'flex-start', middle: 'center', center: 'center', bottom: 'flex-end', justify: 'space-between' });
  const ALIGNS = new Set(['left', 'center', 'right', 'justify']);
  const BORDER_STYLES = Object.freeze({ dash: 'dashed', dashed: 'dashed', dot: 'dotted', dotted: 'dotted' });

  parts.push(function installShapeRender(app) {
    const doc = app.document;
    const graphics = () => app.root.VemraGraphics;
    // The page's colours for what has none of its own; printed objects take
    // the light appearance.
    const themeOf = (look) => {
      if (look && look.light) return undefined;
      const style = app.root.getComputedStyle ? app.root.getComputedStyle(doc.documentElement) : null;
      const light = graphics().LIGHT_THEME;
      const value = (name, fallback) => (style && style.getPropertyValue(name).trim()) || fallback;
      return { panel: value('--panel', light.panel), lineStrong: value('--line-strong', light.lineStrong), text: value('--text', light.text) };
    };

    // The typography shared by a shape's label and a frame's text.
    function applyTypography(element, object, drawn, { align, valign, zoom }) {
      const padding = graphics().objectPadding(object) * zoom;
      const decorations = [object.underline && 'underline', object.strike && 'line-through'].filter(Boolean);
      Object.assign(element.style, {
        color: drawn.textColor,
        fontFamily: drawn.fontFamily,
        fontSize: `${drawn.fontSize * zoom}px`,
        fontWeight: object.bold ? '700' : '400',
        fontStyle: object.italic ? 'italic' : 'normal',
        textDecoration: decorations.join(' ') || 'none',
        textAlign: ALIGNS.has(object.textAlign) ? object.textAlign : align,
        justifyContent: VERTICAL[object.verticalAlign] || VERTICAL[valign],
        padding: `${padding}px`,
      });
    }

    function shapeContent(object, zoom, look) {
      const wrap = doc.createElement('div');
      wrap.className = 'sheet-shape';
      wrap.appendChild(graphics().shapeElementMarkup(doc, object, { zoom }));
      if (typeof object.text === 'string' && object.text) {
        const label = doc.createElement('div');
        label.className = 'sheet-shape-label';
        applyTypography(label, object, graphics().objectLook(object, themeOf(look)), { align: 'center', valign: 'middle', zoom });
        const line = doc.createElement('div');
        line.textContent = object.text;
        label.appendChild(line);
        wrap.appendChild(label);
      }
      return wrap;
    }

    function frameBackground(element, fill) {
      if (fill.kind === 'solid') element.style.backgroundColor = fill.color;
      if (fill.kind === 'gradient') {
        const stops = fill.stops.map((stop) => `${stop.color} ${stop.offset}%`).join(', ');
        element.style.backgroundImage =
          fill.gradientType === 'linear' ? `linear-gradient(${fill.angle}deg, ${stops})` : `radial-gradient(circle at ${fill.centerX}% ${fill.centerY}%, ${stops})`;
      }
      if (fill.kind === 'image') {
        element.style.backgroundImage = graphics().pictureCssUrl(fill.dataUrl);
        element.style.backgroundSize = fill.fit;
        element.style.backgroundPosition = 'center';
        element.style.backgroundRepeat = 'no-repeat';
      }
    }

    // The frame's text: the checked rich text when it has any, else the plain text.
    app.fillTextFrameContent = function (element, object) {
      element.replaceChildren();
      const runs = typeof object.html === 'string' && object.html ? graphics().richTextRuns(object.html) : [];
      if (runs.length > 0) graphics().renderRichText(doc, element, runs);
      else element.textContent = typeof object.text === 'string' ? object.text : app.t('textFrameDefault');
    };

    function frameContent(object, zoom, look) {
      const box = doc.createElement('div');
      box.className = 'sheet-text-frame';
      const drawn = graphics().objectLook(object, themeOf(look));
      frameBackground(box, drawn.fill);
      box.style.border = drawn.lineWidth > 0 ? `${drawn.lineWidth * zoom}px ${BORDER_STYLES[drawn.lineStyle] || 'solid'} ${drawn.lineColor}` : 'none';
      applyTypography(box, object, drawn, { align: 'left', valign: 'top', zoom });
      const text = doc.createElement('div');
      text.className = 'sheet-text-frame-text';
      app.fillTextFrameContent(text, object);
      box.appendChild(text);
      return box;
    }

    const builders = new Map();

    // An object's drawn content; types without their own drawing answer null.
    // `light` draws it in the light appearance whatever the page's (for printing).
    app.objectHtml = function (object, { zoom = app.state.zoom, light = false } = {}) {
      const build = builders.get(object && object.type);
      return build ? build(object, zoom, { light }) : null;
    };

    // Stored frame markup reduced to text, line breaks and checked text styles
    // (nothing of it without the graphics runtime: callers then show the plain text).
    app.textFrameSafeHtml = (html) => (graphics() ? graphics().safeRichTextMarkup(html) : '');

    // Draws an object's content with its effects into its content element; the
    // object layer and printed pages both draw this way.
    app.drawObjectContent = function (element, object, { zoom, light = false }) {
      const content = app.objectHtml(object, { zoom, light });
      if (content) element.appendChild(content);
      graphics().applyObjectEffectStyles(element, object, zoom);
      return Boolean(content);
    };

    // A later part adds the content of its object types: `build(object, zoom, {light})` gives an element.
    app.registerObjectContent = function (types, build) {
      for (const type of types) {
        builders.set(type, build);
        app.registerSheetObjectRenderer(type, (element, object, options) => app.drawObjectContent(element, object, options));
      }
    };

    app.defineSmokeMembers({ textFrameSafeHtml: (html) => app.textFrameSafeHtml(html) });

    app.registerObjectContent(['shape'], shapeContent);
    app.registerObjectContent(['text'], frameContent);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
