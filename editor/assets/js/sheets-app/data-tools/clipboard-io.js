// The system clipboard through the platform facade, with the host's own text
// commands behind it: the suite envelope's payload goes out (this host keeps
// only its text), and a paste reads text back.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SOURCE_APP = 'sheets';
  const SOURCE_VERSION = '0.74.0-WIP';

  parts.push(function installClipboardIo(app) {
    const facade = () => {
      const platform = app.root.VemraPlatform;
      return platform && platform.clipboard ? platform.clipboard : null;
    };

    async function writeText(text) {
      if (typeof app.host.clipboardWriteText !== 'function') return false;
      await app.host.clipboardWriteText(text);
      return true;
    }

    // Builds the envelope and hands its payload over; a rich write that fails
    // or is missing falls back to the text alone.
    app.writeClipboardEnvelope = async function (items, text, metadata = {}) {
      const clipboard = app.root.VemraClipboard;
      try {
        const writer = facade();
        if (clipboard && writer && typeof writer.write === 'function') {
          const envelope = clipboard.createEnvelope({ sourceApp: SOURCE_APP, sourceVersion: SOURCE_VERSION, items, metadata });
          const payload = await clipboard.clipboardPayloadAsync(envelope, { text });
          if ((await writer.write(payload)) !== false) return true;
        }
      } catch (error) {
        console.error('[Vemra Tallomy] rich clipboard write failed', error);
      }
      try {
        return await writeText(text);
      } catch (error) {
        console.error('[Vemra Tallomy] clipboard write failed', error);
        return false;
      }
    };

    // What the host refused to read, as the paste's own refusals say it.
    function tellRefused(answer) {
      if (answer.refused === 'too-many-values') return app.clipboardRefuse('pasteLimitMessage');
      const megabytes = String(Math.floor(Number(answer.limit) / (1024 * 1024)));
      return app.showToast(app.t('clipboardTooLarge').replace('{size}', megabytes), 'error');
    }

    // The text another program's HTML pastes (its first table, else its
    // text); markup that shows nothing is said and pastes nothing.
    function textOfHtml(html) {
      const { text } = app.root.VemraClipboard.htmlPasteText(html, app.PASTE_CELL_LIMIT);
      if (text === '') app.showToast(app.t('clipboardHtmlNothing'), 'error');
      return text;
    }

    // A NUL cannot live in a cell: it is dropped, and said once.
    function withoutNul(text) {
      if (!text.includes('\u0000')) return text;
      app.showToast(app.t('clipboardNulDropped'), 'info');
      return text.replace(/\u0000/g, '');
    }

    async function clipboardText() {
      const reader = facade();
      if (reader && typeof reader.read === 'function') {
        const answer = await reader.read();
        if (answer && answer.refused) {
          tellRefused(answer);
          return '';
        }
        if (answer && !answer.text && typeof answer.html === 'string') return textOfHtml(answer.html);
        if (answer && typeof answer.text === 'string') return answer.text;
      }
      if (typeof app.host.clipboardReadText === 'function') {
        const text = await app.host.clipboardReadText();
        return typeof text === 'string' ? text : '';
      }
      return '';
    }

    // The clipboard's text, or '' when it has none, holds more than a paste
    // takes or nothing a paste takes (said here) or cannot be read.
    app.readClipboardText = async function () {
      try {
        return withoutNul(await clipboardText());
      } catch (error) {
        console.error('[Vemra Tallomy] clipboard read failed', error);
      }
      return '';
    };

    app.clipboardTableItem = (part, sheet, native) =>
      app.root.VemraClipboard.tableItemFromMatrix(part, { name: `${sheet.name} ${app.smartRangeLabel(part.range)}`, native });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
