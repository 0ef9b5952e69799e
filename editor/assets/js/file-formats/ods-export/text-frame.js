// ODS writer: a text frame's rich markup as ODF paragraphs. The markup is
// read as a plain stream of tags and text (never parsed into a document);
// active and embedded elements go with their content, and only a small set
// of character styles survives.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { xmlText, paragraphXml, colorOf } = parts.xml;

  const MAX_MARKUP = 200000;
  const REMOVED_OPEN = /<(script|style|iframe|object|svg)\b[^>]*>/gi;
  const TOKEN = /<!--[\s\S]*?(?:-->|$)|<\/?([A-Za-z][A-Za-z0-9]*)\b((?:[^<>"']|"[^"<]*"|'[^'<]*')*)>|[^<]+|</g;
  const STYLED = new Set(['span', 'b', 'strong', 'em', 'i', 'u', 's', 'strike', 'del', 'div', 'p', 'li']);
  const BLOCKS = new Set(['div', 'p', 'li']);
  const HAS_TAG = /<[A-Za-z/!]/;
  const MEDIA = /<(?:img|svg|table|video|audio|iframe|object)\b/i;
  const NAMED = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0' };
  const FONT_FAMILY = /^[A-Za-z0-9 ,.'"-]{1,90}$/;

  const hasMarkup = (html) => typeof html === 'string' && HAS_TAG.test(html);
  const hasEmbeddedMedia = (html) => typeof html === 'string' && MEDIA.test(html.slice(0, MAX_MARKUP));

  function decode(text) {
    return text.replace(/&(#x[0-9a-f]+|#\d+|[a-z]+);/gi, (whole, name) => {
      if (name[0] !== '#') return Object.prototype.hasOwnProperty.call(NAMED, name.toLowerCase()) ? NAMED[name.toLowerCase()] : whole;
      const code = name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
      const valid = code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff) && code > 0;
      return valid ? String.fromCodePoint(code) : '';
    });
  }

  // Drops active and embedded elements with their content, in one pass: each
  // opening tag jumps to the first matching close (or the end).
  function withoutActiveElements(markup) {
    const lower = markup.toLowerCase();
    let out = '';
    let from = 0;
    REMOVED_OPEN.lastIndex = 0;
    let match;
    while ((match = REMOVED_OPEN.exec(markup)) !== null) {
      out += markup.slice(from, match.index);
      const close = lower.indexOf(`</${match[1].toLowerCase()}`, REMOVED_OPEN.lastIndex);
      const after = close < 0 ? markup.length : lower.indexOf('>', close);
      from = after < 0 ? markup.length : after + 1;
      REMOVED_OPEN.lastIndex = from;
    }
    return out + markup.slice(from);
  }

  function styleAttribute(attributes) {
    const match = /\bstyle\s*=\s*(?:"([^"]*)"|'([^']*)')/i.exec(attributes);
    const declarations = {};
    if (!match) return declarations;
    for (const item of (match[1] ?? match[2]).split(';')) {
      const at = item.indexOf(':');
      if (at > 0) declarations[item.slice(0, at).trim().toLowerCase()] = decode(item.slice(at + 1).trim());
    }
    return declarations;
  }

  function derivedStyle(current, tag, attributes) {
    const style = { ...current };
    if (tag === 'b' || tag === 'strong') style.bold = true;
    if (tag === 'em' || tag === 'i') style.italic = true;
    if (tag === 'u') style.underline = true;
    if (tag === 's' || tag === 'strike' || tag === 'del') style.strike = true;
    const css = styleAttribute(attributes);
    const weight = String(css['font-weight'] || '').toLowerCase();
    if (weight === 'bold' || (/^\d+$/.test(weight) && Number(weight) >= 600 && Number(weight) <= 900)) style.bold = true;
    if (String(css['font-style'] || '').toLowerCase() === 'italic') style.italic = true;
    const decoration = String(css['text-decoration'] || '').toLowerCase();
    if (decoration.includes('underline')) style.underline = true;
    if (decoration.includes('line-through')) style.strike = true;
    if (colorOf(css.color)) style.color = colorOf(css.color);
    const family = css['font-family'];
    if (family && FONT_FAMILY.test(family)) style.family = family.replace(/["']/g, '');
    const size = /^(\d+(?:\.\d+)?)(px|pt)$/i.exec(css['font-size'] || '');
    if (size) {
      const points = Number(size[1]) * (size[2].toLowerCase() === 'px' ? 0.75 : 1);
      if (points >= 3 && points <= 180) style.size = Math.round(points * 100) / 100;
    }
    return style;
  }

  // Text with line breaks and tabs as ODF elements (spaces as inline text does).
  function runBody(text) {
    return text
      .split(/\r\n|\n|\r/)
      .map((line) => paragraphXml(line).slice('<text:p>'.length, -'</text:p>'.length))
      .join('<text:line-break/>');
  }

  // Paragraph XML of a frame; `textStyleName(style)` names a non-empty style.
  function frameParagraphsXml(frame, textStyleName) {
    if (!hasMarkup(frame.html)) return paragraphXml(typeof frame.text === 'string' ? frame.text : '');
    const markup = withoutActiveElements(frame.html.slice(0, MAX_MARKUP));
    const paragraphs = [];
    let current = '';
    let hasContent = false;
    const stack = [{ tag: '', style: {} }];
    const end = () => {
      paragraphs.push(`<text:p>${current}</text:p>`);
      current = '';
      hasContent = false;
    };
    const append = (body, style) => {
      const name = Object.keys(style).length ? textStyleName(style) : '';
      current += name ? `<text:span text:style-name="${name}">${body}</text:span>` : body;
      hasContent = true;
    };
    for (const token of markup.match(TOKEN) || []) {
      if (token.startsWith('<!--')) continue;
      const tag = /^<\/?([A-Za-z][A-Za-z0-9]*)/.exec(token);
      if (!tag) {
        const text = decode(token === '<' ? '<' : token);
        if (text) append(runBody(text), stack[stack.length - 1].style);
        continue;
      }
      const name = tag[1].toLowerCase();
      if (token[1] === '/') {
        if (BLOCKS.has(name)) end();
        const at = stack.map((entry) => entry.tag).lastIndexOf(name);
        if (at > 0) stack.length = at;
        continue;
      }
      if (name === 'br') {
        append('<text:line-break/>', {});
        continue;
      }
      if (BLOCKS.has(name) && hasContent) end();
      if (STYLED.has(name) && !token.endsWith('/>')) stack.push({ tag: name, style: derivedStyle(stack[stack.length - 1].style, name, token) });
    }
    if (hasContent || paragraphs.length === 0) end();
    return paragraphs.join('');
  }

  // Text properties of a run style (or of a frame's typography).
  function textPropertiesXml(style) {
    let attrs = '';
    if (style.family) attrs += ` fo:font-family="${xmlText(style.family)}"`;
    if (style.size) attrs += ` fo:font-size="${style.size}pt"`;
    if (style.bold) attrs += ' fo:font-weight="bold"';
    if (style.italic) attrs += ' fo:font-style="italic"';
    if (style.underline) attrs += ' style:text-underline-style="solid" style:text-underline-width="auto" style:text-underline-color="font-color"';
    if (style.strike) attrs += ' style:text-line-through-style="solid"';
    if (style.color) attrs += ` fo:color="${style.color}"`;
    return attrs ? `<style:text-properties${attrs}/>` : '';
  }

  parts.textFrame = Object.freeze({ frameParagraphsXml, textPropertiesXml, hasMarkup, hasEmbeddedMedia });
})(typeof globalThis !== 'undefined' ? globalThis : this);
