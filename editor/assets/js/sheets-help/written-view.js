// The written help: the topic index with its search, and one topic's page.
(function (root) {
  'use strict';
  const parts = root.VemraFoliumHelpParts || (root.VemraFoliumHelpParts = {});
  const A1 = (row, col) => root.VemraActivityValidation.formatA1(row, col);

  function exampleTable(doc, texts, cells, textCells) {
    const { el } = parts.dom;
    const table = el(doc, 'table', 'sheets-help-example');
    const head = el(doc, 'tr');
    head.append(el(doc, 'th', '', texts.ui.exampleCell), el(doc, 'th', '', texts.ui.exampleValue));
    table.append(head);
    const entries = [...cells.map((cell) => [cell, false]), ...textCells.map((cell) => [cell, true])]
      .sort(([a], [b]) => a[0] - b[0] || a[1] - b[1]);
    for (const [[row, col, value], asText] of entries) {
      const line = el(doc, 'tr');
      const what = el(doc, 'td', '', String(value));
      if (asText) what.append(el(doc, 'span', 'sheets-help-as-text', ` (${texts.ui.exampleAsText})`));
      line.append(el(doc, 'td', '', A1(row, col)), what);
      table.append(line);
    }
    return table;
  }

  function exampleData(doc, texts, course) {
    const { el } = parts.dom;
    const box = el(doc, 'section', 'sheets-help-example-data');
    box.append(el(doc, 'h3', '', texts.ui.exampleData), el(doc, 'p', '', texts.ui.exampleDataIntro));
    const sheet = (name, cells, textCells) => {
      const details = el(doc, 'details');
      details.append(el(doc, 'summary', '', name), exampleTable(doc, texts, cells, textCells));
      return details;
    };
    box.append(sheet(texts.ui.exampleSheet, course.cells, course.textCells));
    if (course.sheets.length) {
      box.append(el(doc, 'p', '', texts.ui.exampleExtraSheets));
      for (const extra of course.sheets) box.append(sheet(extra.name, extra.cells, []));
    }
    return box;
  }

  // The topic page; `onBack` returns to the index.
  function topicPage(doc, texts, topicId, course, onBack) {
    const { el, button, paragraphs } = parts.dom;
    const [title, intro, steps] = texts.topics[topicId];
    const page = el(doc, 'article', 'sheets-help-topic');
    page.append(button(doc, 'link-button sheets-help-back', `← ${texts.ui.allTopics}`, onBack));
    page.append(el(doc, 'h3', 'sheets-help-topic-title', title));
    for (const text of intro) page.append(el(doc, 'p', '', text));
    if (steps[0]) page.append(...paragraphs(doc, steps[0][1], 'sheets-help-overview'));
    const example = (texts.writtenExamples || {})[topicId] || steps.slice(1);
    if (example.length) {
      page.append(el(doc, 'h3', '', texts.ui.workedExample));
      const list = el(doc, 'ol', 'sheets-help-steps');
      for (const [stepTitle, instructions] of example) {
        const item = el(doc, 'li');
        item.append(el(doc, 'strong', '', stepTitle), ...paragraphs(doc, instructions));
        list.append(item);
      }
      page.append(list);
    }
    if (course) page.append(exampleData(doc, texts, course));
    page.append(el(doc, 'h3', '', texts.ui.tip), el(doc, 'p', 'sheets-help-tip', texts.writtenNotes[topicId]));
    return page;
  }

  // The index: intro, search field and the matching topics by group.
  function topicIndex(doc, texts, groups, query, handlers) {
    const { el, button } = parts.dom;
    const index = el(doc, 'div', 'sheets-help-index');
    index.append(el(doc, 'p', 'sheets-help-intro', texts.ui.topicIntro));
    const search = el(doc, 'input', 'sheets-help-search');
    search.type = 'search';
    search.value = query;
    search.placeholder = texts.ui.search;
    search.setAttribute('aria-label', texts.ui.search);
    search.addEventListener('input', () => handlers.onSearch(search.value));
    const results = el(doc, 'div', 'sheets-help-results');
    results.setAttribute('aria-live', 'polite');
    const fill = (text) => {
      results.replaceChildren();
      const found = parts.search.searchTopics(texts, groups, text);
      if (!found.length) results.append(el(doc, 'p', 'sheets-help-empty', texts.ui.empty));
      for (const group of found) {
        const section = el(doc, 'section', 'sheets-help-group');
        section.append(el(doc, 'h3', '', texts.writtenGroupLabels[group.id]));
        const list = el(doc, 'ul');
        for (const topicId of group.topics) {
          const item = el(doc, 'li');
          const open = button(doc, 'sheets-help-topic-link', texts.topics[topicId][0], () => handlers.onOpen(topicId));
          open.dataset.topic = topicId;
          item.append(open);
          list.append(item);
        }
        section.append(list);
        results.append(section);
      }
    };
    fill(query);
    index.append(search, results);
    return { node: index, search, fill };
  }

  parts.writtenView = Object.freeze({ topicPage, topicIndex });
})(typeof globalThis !== 'undefined' ? globalThis : this);
