// Graphics runtime: the rich text of text frames. Stored markup comes from
// files and pastes, so it is read into runs of plain text with a few checked
// text styles and line breaks; nothing else (elements, attributes, addresses,
// other CSS) survives. Runs are drawn through element.style, or written back
// as markup built only from those checked values.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});
  const { readMarkup, decodeEntities, HIDDEN_CONTENT: SKIPPED } = parts.markupReader;

  // The most text a frame takes from one markup; the markup itself is read whole.
  const MAX_TEXT = 200000;
  const BLOCKS = new Set(['div', 'p', 'li', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'blockquote', 'pre', 'tr']);
  const TAG_STYLES = Object.freeze({
    b: { fontWeight: '700' },
    strong: { fontWeight: '700' },
    i: { fontStyle: 'italic' },
    em: { fontStyle: 'italic' },
    u: { textDecoration: 'underline' },
    s: { textDecoration: 'line-through' },
    strike: { textDecoration: 'line-through' },
    sub: { verticalAlign: 'sub', fontSize: '0.8em' },
    sup: { verticalAlign: 'super', fontSize: '0.8em' },
  });
  const CSS_NAMES = Object.freeze({ fontWeight: 'font-weight', fontStyle: 'font-style', textDecoration: 'text-decoration', fontFamily: 'font-family', fontSize: 'font-size', color: 'color', verticalAlign: 'vertical-align' });
  const CSS_KEYS = Object.fromEntries(Object.entries(CSS_NAMES).map(([key, name]) => [name, key]));

  // Each allowed property answers its checked value, or '' to drop it.
  const STYLE_CHECKS = Object.freeze({
    fontWeight: (value) => ({ bold: '700', 700: '700', normal: '400', 400: '400' })[value] || '',
    fontStyle: (value) => (['italic', 'normal'].includes(value) ? value : ''),
    textDecoration: (value) => (['underline', 'line-through', 'none', 'underline line-through', 'line-through underline'].includes(value) ? value : ''),
    fontFamily: (value) => {
      const name = value.replace(/["'<>]/g, '').trim();
      return /^[A-Za-z0-9 ,-]{1,80}$/.test(name) ? name : '';
    },
    fontSize: (value) => {
      const match = /^(\d{1,3}(?:\.\d{1,2})?)(px|em)$/.exec(value);
      if (!match) return '';
      const size = Number(match[1]);
      if (match[2] === 'em') return size === 0.8 ? '0.8em' : '';
      return size >= 1 && size <= 240 ? `${size}px` : '';
    },
    color: (value) => {
      if (/^#[0-9a-f]{6}$|^#[0-9a-f]{3}$/.test(value)) return value;
      const rgb = /^rgb\((\d{1,3}), ?(\d{1,3}), ?(\d{1,3})\)$/.exec(value);
      return rgb && rgb.slice(1).every((part) => Number(part) <= 255) ? `rgb(${rgb[1]}, ${rgb[2]}, ${rgb[3]})` : '';
    },
    verticalAlign: (value) => (['sub', 'super', 'baseline'].includes(value) ? value : ''),
  });

  // The checked text styles of one `style` attribute.
  function checkedStyle(declarations) {
    const style = {};
    for (const declaration of String(declarations).split(';')) {
      const colon = declaration.indexOf(':');
      if (colon < 0) continue;
      const key = CSS_KEYS[declaration.slice(0, colon).trim().toLowerCase()];
      const value = declaration.slice(colon + 1).trim().toLowerCase().replace(/\s+/g, ' ');
      const checked = key ? STYLE_CHECKS[key](key === 'fontFamily' ? declaration.slice(colon + 1).trim() : value) : '';
      if (checked) style[key] = checked;
    }
    return style;
  }

  function styleAttribute(attributes) {
    const match = /(?:^|\s)style\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+))/i.exec(attributes);
    return match ? checkedStyle(decodeEntities(match[1] ?? match[2] ?? match[3])) : {};
  }

  // Runs of the markup: {text, style} and {lineBreak: true}, neighbours of one
  // style merged. The markup is read whole by its tags; what it shows is kept
  // up to MAX_TEXT characters.
  function richTextRuns(markup) {
    const runs = [];
    const stack = [];
    let skipping = null;
    let kept = 0;
    const current = () => Object.assign({}, ...stack.map((entry) => entry.style));
    const lineBreak = () => runs.push({ lineBreak: true });
    const addText = (raw) => {
      if (skipping) return true;
      const text = decodeEntities(raw).slice(0, MAX_TEXT - kept);
      if (!text) return kept < MAX_TEXT;
      kept += text.length;
      const style = current();
      const last = runs[runs.length - 1];
      if (last && !last.lineBreak && JSON.stringify(last.style) === JSON.stringify(style)) last.text += text;
      else runs.push({ text, style });
      return kept < MAX_TEXT;
    };
    const addTag = ({ name, closing, selfClosing, attributes }) => {
      if (skipping) {
        if (closing && name === skipping) skipping = null;
        return;
      }
      if (SKIPPED.has(name)) {
        if (!closing && !selfClosing) skipping = name;
        return;
      }
      if (name === 'br') {
        lineBreak();
        return;
      }
      if (BLOCKS.has(name)) {
        // A block after text starts a new line, as an editable area writes lines.
        if (!closing && runs.length > 0 && !runs[runs.length - 1].lineBreak) lineBreak();
        return;
      }
      if (closing) {
        const index = stack.map((entry) => entry.name).lastIndexOf(name);
        if (index >= 0) stack.splice(index);
        return;
      }
      if (name === 'span' || TAG_STYLES[name] || name === 'font' || name === 'a') stack.push({ name, style: { ...(TAG_STYLES[name] || {}), ...styleAttribute(attributes) } });
    };
    readMarkup(String(markup ?? ''), { text: addText, tag: addTag });
    return runs;
  }

  const escapeText = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

  function richTextMarkup(runs) {
    return runs
      .map((run) => {
        if (run.lineBreak) return '<br>';
        const css = Object.entries(run.style).map(([key, value]) => `${CSS_NAMES[key]}: ${STYLE_CHECKS[key](value)}`).join('; ');
        return css ? `<span style="${escapeText(css)}">${escapeText(run.text)}</span>` : escapeText(run.text);
      })
      .join('');
  }

  // Stored markup reduced to text, line breaks and checked spans.
  const safeRichTextMarkup = (markup) => richTextMarkup(richTextRuns(markup));

  function renderRichText(doc, container, runs) {
    for (const run of runs) {
      if (run.lineBreak) {
        container.appendChild(doc.createElement('br'));
        continue;
      }
      const keys = Object.keys(run.style);
      if (keys.length === 0) {
        container.appendChild(doc.createTextNode(run.text));
        continue;
      }
      const span = doc.createElement('span');
      for (const key of keys) span.style[key] = run.style[key];
      span.textContent = run.text;
      container.appendChild(span);
    }
  }

  const richTextPlain = (runs) => runs.map((run) => (run.lineBreak ? '\n' : run.text)).join('');

  parts.richText = Object.freeze({ richTextRuns, richTextMarkup, safeRichTextMarkup, renderRichText, richTextPlain, checkedTextStyle: checkedStyle });
})(typeof globalThis !== 'undefined' ? globalThis : this);
