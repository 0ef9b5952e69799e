// Desktop host object part: the modal dialogs of saving, in the page's style:
// the save-format dialog of Save As (the chosen format, or null when the user
// backs out) and the questions on the way (true to go on).
(function (root) {
  'use strict';
  const parts = root.VemraDesktopPlatformParts || (root.VemraDesktopPlatformParts = {});
  const { FORMAT_LABELS } = parts.notices;

  const TITLE_ID = 'vemraSaveFormatTitle';
  const LIST_ID = 'vemraSaveFormatList';
  const STYLE_ID = 'vemra-save-format-style';
  const STYLE_TEXT = `
.vemra-save-format-backdrop{position:fixed;inset:0;z-index:2147483000;display:flex;align-items:center;justify-content:center;padding:18px;background:rgba(15,23,30,.42)}
.vemra-save-format-dialog{width:440px;max-width:100%;zoom:var(--vemra-interface-scale,1);box-sizing:border-box;padding:22px 24px;border-radius:14px;background:var(--panel,#fff);color:var(--text,#18212a);border:1px solid var(--line,#d0d7dd);box-shadow:0 18px 48px rgba(0,0,0,.28);font:14px/1.45 var(--font-ui,Inter,sans-serif)}
.vemra-save-format-dialog h2{margin:0 0 8px;font-size:18px}
.vemra-save-format-notice{margin:0 0 12px;font-size:13px;opacity:.85}
.vemra-save-format-notice:empty{display:none}
.vemra-save-question .vemra-save-format-notice{margin:0 0 18px;font-size:14px;opacity:1;white-space:pre-line}
.vemra-save-format-dialog label{display:flex;flex-direction:column;gap:6px;margin:6px 0 18px}
.vemra-save-format-dialog select{padding:7px 9px;border:1px solid var(--line,#d0d7dd);border-radius:8px;background:var(--panel,#fff);color:var(--text,#18212a);font:inherit}
.vemra-save-format-footer{display:flex;justify-content:flex-end;gap:8px}
.vemra-save-format-footer button{padding:7px 16px;border-radius:8px;border:1px solid var(--line,#d0d7dd);background:transparent;color:inherit;font:inherit;cursor:pointer}
.vemra-save-format-footer .vemra-save-format-primary{background:var(--green,#13875a);border-color:var(--green,#13875a);color:#fff;font-weight:700}
@media (prefers-color-scheme:dark){.vemra-save-format-dialog,.vemra-save-format-dialog select{background:var(--panel,#1d252d);color:var(--text,#e6ebef);border-color:var(--line,#3a4650)}}
[data-theme=dark] .vemra-save-format-dialog,[data-theme=dark] .vemra-save-format-dialog select{background:var(--panel,#1d252d);color:var(--text,#e6ebef);border-color:var(--line,#3a4650)}
`;

  function installStyle(doc) {
    if (!doc.head || doc.getElementById(STYLE_ID)) return;
    const style = doc.createElement('style');
    style.id = STYLE_ID;
    style.textContent = STYLE_TEXT;
    doc.head.appendChild(style);
  }

  function element(doc, tag, props, children) {
    const node = doc.createElement(tag);
    Object.assign(node, props || {});
    for (const child of children || []) node.appendChild(child);
    return node;
  }

  // One dialog: a title, a notice, an optional field, Cancel and Continue.
  function buildDialog(doc, texts, { title, notice, field, className }) {
    const cancel = element(doc, 'button', { type: 'button', textContent: texts.cancel });
    const next = element(doc, 'button', { type: 'submit', textContent: texts.next, className: 'vemra-save-format-primary' });
    const form = element(doc, 'form', { className: 'vemra-save-format-dialog' + (className ? ' ' + className : '') }, [
      element(doc, 'h2', { id: TITLE_ID, textContent: title }),
      element(doc, 'p', { className: 'vemra-save-format-notice', textContent: notice || '' }),
      ...(field ? [field] : []),
      element(doc, 'div', { className: 'vemra-save-format-footer' }, [cancel, next]),
    ]);
    form.setAttribute('role', 'dialog');
    form.setAttribute('aria-modal', 'true');
    form.setAttribute('aria-labelledby', TITLE_ID);
    const backdrop = element(doc, 'div', { className: 'vemra-save-format-backdrop' }, [form]);
    return { backdrop, form, cancel, next };
  }

  // Shows a built dialog until Continue (answered by `answer()`) or Cancel, Escape or a press outside (null).
  function runDialog(doc, parts, cycle, answer) {
    return new Promise((resolve) => {
      installStyle(doc);
      const before = doc.activeElement;

      function finish(result) {
        doc.removeEventListener('keydown', onKeyDown, true);
        parts.backdrop.remove();
        if (before && typeof before.focus === 'function') before.focus();
        resolve(result);
      }

      function onKeyDown(event) {
        if (event.key === 'Escape') {
          event.preventDefault();
          event.stopPropagation();
          finish(null);
        } else if (event.key === 'Tab') {
          event.preventDefault();
          const at = cycle.indexOf(doc.activeElement);
          const step = event.shiftKey ? -1 : 1;
          cycle[(at + step + cycle.length) % cycle.length].focus();
        }
      }

      parts.form.addEventListener('submit', (event) => {
        event.preventDefault();
        finish(answer());
      });
      parts.cancel.addEventListener('click', () => finish(null));
      parts.backdrop.addEventListener('click', (event) => {
        if (event.target === parts.backdrop) finish(null);
      });
      doc.addEventListener('keydown', onKeyDown, true);
      doc.body.appendChild(parts.backdrop);
      cycle[0].focus();
    });
  }

  // texts: the notice table; format: the one preselected; notice: text shown above the list.
  function chooseSaveFormat(doc, texts, format, notice) {
    const list = element(doc, 'select', { id: LIST_ID, name: 'format' });
    for (const entry of FORMAT_LABELS) {
      list.appendChild(element(doc, 'option', { value: entry.format, textContent: entry.label, selected: entry.format === format }));
    }
    const field = element(doc, 'label', {}, [element(doc, 'span', { textContent: texts.format }), list]);
    const parts = buildDialog(doc, texts, { title: texts.save, notice, field });
    return runDialog(doc, parts, [list, parts.cancel, parts.next], () => list.value);
  }

  // A question of the save flow under its title: true when the user goes on.
  async function askSaveQuestion(doc, texts, title, question) {
    const parts = buildDialog(doc, texts, { title, notice: question, className: 'vemra-save-question' });
    return (await runDialog(doc, parts, [parts.next, parts.cancel], () => true)) === true;
  }

  parts.saveFormatDialog = Object.freeze({ chooseSaveFormat, askSaveQuestion });
})(typeof globalThis !== 'undefined' ? globalThis : this);
