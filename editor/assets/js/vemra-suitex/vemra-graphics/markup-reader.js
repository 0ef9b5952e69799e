// Graphics runtime: markup from pastes and files read as a stream of tags and
// text, the way a browser reads it. A tag runs to its '>' outside quoted
// values, however long it is (an inline picture's address), so it is passed
// over whole; a tag or comment the markup ends inside is dropped, never shown
// as text. One forward pass without backtracking: time grows with the length.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});

  const GREATER = 0x3e;
  const SLASH = 0x2f;
  const EQUALS = 0x3d;
  const QUOTE = 0x22;
  const APOSTROPHE = 0x27;

  // Everything inside these is dropped with the element.
  const HIDDEN_CONTENT = new Set(['script', 'style', 'template', 'iframe', 'object', 'embed', 'noscript', 'textarea', 'title', 'svg', 'math', 'head', 'select', 'xmp', 'noembed', 'noframes']);
  const NAMED_ENTITIES = Object.freeze({ amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0' });

  function decodeEntities(text) {
    return text.replace(/&(#x[0-9a-f]{1,6}|#\d{1,7}|[a-z]{2,6});/gi, (whole, name) => {
      if (name[0] !== '#') return NAMED_ENTITIES[name.toLowerCase()] ?? whole;
      const code = name[1].toLowerCase() === 'x' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
      return code > 0 && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff) ? String.fromCodePoint(code) : '';
    });
  }

  const isLetter = (code) => (code >= 0x61 && code <= 0x7a) || (code >= 0x41 && code <= 0x5a);
  const isNameCode = (code) => isLetter(code) || (code >= 0x30 && code <= 0x39) || code === 0x2d || code === 0x3a;
  const isSpace = (code) => code === 0x20 || code === 0x09 || code === 0x0a || code === 0x0c || code === 0x0d;

  // The index of the tag's closing '>' from `at` (just past its name), or -1
  // when the markup ends first. Quotes open a value only after '='.
  function tagEnd(markup, at) {
    let index = at;
    while (index < markup.length) {
      const code = markup.charCodeAt(index);
      if (code === GREATER) return index;
      index += 1;
      if (code !== EQUALS) continue;
      while (index < markup.length && isSpace(markup.charCodeAt(index))) index += 1;
      const quote = markup.charCodeAt(index);
      if (quote !== QUOTE && quote !== APOSTROPHE) continue;
      const close = markup.indexOf(markup[index], index + 1);
      if (close < 0) return -1;
      index = close + 1;
    }
    return -1;
  }

  // Calls `visit.text(raw)` for each stretch of text (entities not decoded)
  // and `visit.tag({name, closing, selfClosing, attributes})` for each tag,
  // names in lower case; comments and declarations are passed over. A visit
  // answering false ends the reading.
  function readMarkup(markup, visit) {
    const source = String(markup ?? '');
    let at = 0;
    while (at < source.length) {
      const open = source.indexOf('<', at);
      const textEnd = open < 0 ? source.length : open;
      if (textEnd > at && visit.text(source.slice(at, textEnd)) === false) return;
      if (open < 0) return;
      const next = source.charCodeAt(open + 1);
      if (source.startsWith('<!--', open)) {
        const close = source.indexOf('-->', open + 4);
        if (close < 0) return;
        at = close + 3;
        continue;
      }
      if (next === 0x21 || next === 0x3f) {
        const close = source.indexOf('>', open + 2);
        if (close < 0) return;
        at = close + 1;
        continue;
      }
      const closing = next === SLASH;
      const nameStart = open + (closing ? 2 : 1);
      if (!isLetter(source.charCodeAt(nameStart))) {
        // A '<' that starts no tag is text, as a browser shows it.
        if (visit.text('<') === false) return;
        at = open + 1;
        continue;
      }
      let nameEnd = nameStart + 1;
      while (nameEnd < source.length && isNameCode(source.charCodeAt(nameEnd))) nameEnd += 1;
      const end = tagEnd(source, nameEnd);
      if (end < 0) return;
      const tag = {
        name: source.slice(nameStart, nameEnd).toLowerCase(),
        closing,
        selfClosing: source.charCodeAt(end - 1) === SLASH,
        attributes: source.slice(nameEnd, end),
      };
      if (visit.tag(tag) === false) return;
      at = end + 1;
    }
  }

  parts.markupReader = Object.freeze({ readMarkup, decodeEntities, HIDDEN_CONTENT });
})(typeof globalThis !== 'undefined' ? globalThis : this);
