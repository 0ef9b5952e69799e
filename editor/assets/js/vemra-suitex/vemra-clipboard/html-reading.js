// Clipboard envelope part: what another program's HTML flavour pastes into
// cells. Its first table becomes tab-separated rows, else its shown text
// becomes lines. The markup is read by its tags (the graphics runtime's
// reader), never parsed into a document, and the reading stops once there
// are more cells than `maxCells`, so the paste can refuse them as too many.
(function (root) {
  'use strict';
  const parts = root.VemraClipboardParts || (root.VemraClipboardParts = {});

  // Elements that start a line of shown text.
  const BLOCKS = new Set(['p', 'div', 'li', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'blockquote', 'pre', 'tr', 'table', 'ul', 'ol', 'dt', 'dd', 'section', 'article']);
  // Browsers read no wider span than this.
  const MAX_COLSPAN = 1000;

  const graphics = () => root.VemraGraphics;
  // One cell's or line's text: runs of HTML white space (tabs and breaks too,
  // not the no-break space) as one space.
  const tidy = (text) => text.replace(/[ \t\n\r\f]+/g, ' ').trim();

  function columnSpan(attributes) {
    const match = /(?:^|\s)colspan\s*=\s*["']?\s*(\d{1,7})/i.exec(attributes);
    return match ? Math.min(MAX_COLSPAN, Math.max(1, Number(match[1]))) : 1;
  }

  // Reads the markup's shown text and tags: what a script, style or other
  // hidden element holds reaches neither. `tag` answers whether to go on.
  function readShown(html, { text, tag }) {
    const { readMarkup, decodeEntities, HIDDEN_CONTENT } = graphics();
    let hidden = null;
    readMarkup(html, {
      text(raw) {
        if (!hidden) text(decodeEntities(raw));
      },
      tag(found) {
        if (hidden) {
          if (found.closing && found.name === hidden) hidden = null;
          return true;
        }
        if (HIDDEN_CONTENT.has(found.name)) {
          if (!found.closing && !found.selfClosing) hidden = found.name;
          return true;
        }
        return tag(found);
      },
    });
  }

  // The first table's rows of cell texts, or null without a table.
  function firstTable(html, maxCells) {
    const rows = [];
    let depth = 0;
    let cell = null;
    let cells = 0;
    const finishCell = () => {
      if (cell === null) return;
      rows[rows.length - 1].push(tidy(cell.text));
      for (let more = 1; more < cell.span; more += 1) rows[rows.length - 1].push('');
      cells += cell.span;
      cell = null;
    };
    readShown(html, {
      text(shown) {
        if (cell !== null) cell.text += shown;
      },
      tag({ name, closing, attributes }) {
        if (name === 'table' && !closing) depth += 1;
        else if (name === 'table' && depth > 0) {
          depth -= 1;
          if (depth === 0) return false;
        }
        if (depth !== 1) {
          // Inside a nested table, its parts are words of the outer cell.
          if (cell !== null && depth > 1) cell.text += ' ';
          return true;
        }
        if (name === 'tr' && !closing) {
          finishCell();
          rows.push([]);
        } else if ((name === 'td' || name === 'th') && !closing) {
          finishCell();
          if (rows.length === 0) rows.push([]);
          cell = { text: '', span: columnSpan(attributes) };
        } else if (name === 'br' || BLOCKS.has(name)) {
          if (cell !== null) cell.text += ' ';
        }
        if (name === 'tr' && closing) finishCell();
        return cells <= maxCells;
      },
    });
    finishCell();
    return depth > 0 || rows.length > 0 ? rows.filter((row) => row.length > 0) : null;
  }

  // The shown text as lines, line breaks where blocks and breaks are.
  function shownLines(html, maxLines) {
    const lines = [];
    let line = '';
    const endLine = () => {
      const text = tidy(line);
      if (text) lines.push(text);
      line = '';
      return lines.length <= maxLines;
    };
    readShown(html, {
      text(shown) {
        line += shown;
      },
      tag({ name }) {
        if (name === 'br' || BLOCKS.has(name)) return endLine();
        if (name === 'td' || name === 'th') line += ' ';
        return true;
      },
    });
    endLine();
    return lines;
  }

  // The text a paste of the HTML takes, as the clipboard's plain text would
  // carry it: {text, table} (table: the text is a table's cells); text is ''
  // when the markup shows nothing to paste.
  function htmlPasteText(html, maxCells) {
    const source = String(html ?? '');
    const table = firstTable(source, maxCells);
    if (table && table.some((row) => row.some((text) => text !== ''))) return { text: table.map((row) => row.join('\t')).join('\n'), table: true };
    return { text: shownLines(source, maxCells).join('\n'), table: false };
  }

  parts.htmlReading = Object.freeze({ htmlPasteText });
})(typeof globalThis !== 'undefined' ? globalThis : this);
