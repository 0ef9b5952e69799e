// Searching the written help: text folded to lower case without accents ("đ"
// counts as "d"), a topic shown when every search word occurs in it.
(function (root) {
  'use strict';
  const parts = root.VemraFoliumHelpParts || (root.VemraFoliumHelpParts = {});

  const fold = (text) => String(text ?? '')
    .toLowerCase()
    .replace(/đ/g, 'd')
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '');

  const words = (query) => fold(query).split(/\s+/).filter(Boolean);

  // Everything a reader sees of a topic in the index or its page.
  function topicText(texts, groupId, topicId) {
    const topic = texts.topics[topicId] || ['', [], []];
    const example = (texts.writtenExamples || {})[topicId] || topic[2].slice(1);
    return fold([
      texts.writtenGroupLabels[groupId],
      topic[0],
      ...topic[1],
      texts.writtenNotes[topicId],
      ...example.flat(),
    ].join('\n'));
  }

  // The groups with the topics that match every word of the query, in order.
  function searchTopics(texts, groups, query) {
    const wanted = words(query);
    return groups
      .map((group) => ({
        id: group.id,
        topics: group.topics.filter((topicId) => {
          const text = topicText(texts, group.id, topicId);
          return wanted.every((word) => text.includes(word));
        }),
      }))
      .filter((group) => group.topics.length > 0);
  }

  parts.search = Object.freeze({ fold, searchTopics });
})(typeof globalThis !== 'undefined' ? globalThis : this);
