// Activity runtime part: the preview's own buttons, "Natrag u Author" and
// "Reset", in every view: among the panel's actions, in a bar of their own
// beside the instructor's bubble, and under a failed start's message.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const BAR_ID = 'vemraActivityPreviewBar';
  const BAR_LABEL = 'Preview aktivnosti';

  function button(doc, label, handler) {
    const node = parts.feedbackView.element(doc, 'button', 'vemra-activity-button', label);
    node.type = 'button';
    node.addEventListener('click', handler);
    return node;
  }

  // options: preview (adds "Natrag u Author"), admin (adds "Reset" when there is a reset), backToAuthor().
  function previewButtons(doc, options, reset) {
    const list = [];
    if (options.preview) list.push(button(doc, 'Natrag u Author', () => options.backToAuthor()));
    if (options.admin && reset) list.push(button(doc, 'Reset', reset));
    return list;
  }

  // The bar for views without a row of buttons; null when there is nothing to offer.
  function createPreviewBar(doc, options, reset) {
    const buttons = previewButtons(doc, options, reset);
    if (buttons.length === 0) return null;
    const { element } = parts.feedbackView;
    const bar = element(doc, 'div', 'vemra-activity-preview-bar');
    bar.id = BAR_ID;
    bar.setAttribute('role', 'toolbar');
    bar.setAttribute('aria-label', BAR_LABEL);
    bar.append(element(doc, 'span', 'vemra-activity-preview-label', BAR_LABEL), ...buttons);
    doc.body.append(bar);
    return bar;
  }

  parts.previewControls = Object.freeze({ previewButtons, createPreviewBar, BAR_ID });
})(typeof globalThis !== 'undefined' ? globalThis : this);
