'use strict';
// The help content: every topic and course in three languages, texts aligned
// with each course's steps, and ribbon names that exist in the string tables.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const page = loadScripts(pageScripts(
  'editor/assets/js/activity-validator.js',
  'editor/assets/js/sheets-help-content',
  'editor/assets/js/sheets-app/strings/en.js',
  'editor/assets/js/sheets-app/strings/hr.js',
  'editor/assets/js/sheets-app/strings/sl.js',
));
const content = page.VemraFoliumHelpContent;
const parts = page.VemraFoliumHelpContentParts;
const LANGUAGES = ['en', 'hr', 'sl'];
const COURSELESS = ['view', 'analysis', 'files', 'printing', 'review'];

// A language's ribbon labels, sections merged in order as the editor does.
function labels(lang) {
  return Object.assign({}, ...page.VemraEditorStrings[lang].sections.map(([, texts]) => texts));
}

const keysOf = (object) => Object.keys(object).sort();
const plain = (value) => JSON.parse(JSON.stringify(value));

test('five groups hold the 23 topics once each; every course is a topic and five topics have none', () => {
  const topics = content.writtenGroups.flatMap((group) => group.topics);
  assert.deepEqual(plain(content.writtenGroups.map((group) => group.id)), ['start', 'calculations', 'dataTools', 'analyse', 'finish']);
  assert.equal(topics.length, 23);
  assert.equal(new Set(topics).size, 23);
  assert.equal(content.courses.length, 18);
  for (const course of content.courses) assert.ok(topics.includes(course.id), course.id);
  assert.deepEqual(plain(topics.filter((id) => !content.courseById(id))), COURSELESS);
  for (const course of content.courses) {
    assert.deepEqual({ ...course.steps[0] }, { explanation: true }, `${course.id} opens with its explanation`);
    assert.ok(course.steps.slice(1).every((step) => !step.explanation), `${course.id} checks every later step`);
  }
});

test('every language has the same keys and a text for every topic, step, tip, example and recap', () => {
  const english = parts.texts.en;
  for (const lang of LANGUAGES) {
    const texts = parts.texts[lang];
    assert.deepEqual(plain(keysOf(texts)), plain(keysOf(english)), lang);
    for (const key of ['categories', 'guideLabels', 'writtenGroupLabels', 'topics', 'writtenNotes', 'writtenExamples', 'recaps', 'ui', 'stepFeedback']) {
      assert.deepEqual(plain(keysOf(texts[key])), plain(keysOf(english[key])), `${lang} ${key}`);
    }
    for (const group of content.writtenGroups) {
      for (const topicId of group.topics) {
        const [title, paragraphs, steps] = texts.topics[topicId];
        const course = content.courseById(topicId);
        assert.ok(title && paragraphs.length && paragraphs.every(Boolean), `${lang} ${topicId}`);
        assert.equal(steps.length, course ? course.steps.length : 1, `${lang} ${topicId} steps align with the course`);
        for (const [index, [stepTitle, instructions, hint]] of steps.entries()) {
          assert.ok(stepTitle && instructions, `${lang} ${topicId} step ${index}`);
          if (index > 0) assert.ok(hint, `${lang} ${topicId} step ${index} has a hint`);
        }
        assert.ok(texts.writtenNotes[topicId], `${lang} ${topicId} tip`);
        if (course) assert.ok(texts.recaps[topicId] && texts.guideLabels[topicId], `${lang} ${topicId} recap and label`);
        else assert.ok(texts.writtenExamples[topicId].length > 0, `${lang} ${topicId} worked example`);
      }
    }
  }
  assert.deepEqual(plain(keysOf(parts.texts.en.recaps)), plain(content.courses.map((course) => course.id).sort()));
});

test('ribbon names in the texts exist in the string table of their language and are filled in', () => {
  for (const lang of LANGUAGES) {
    const table = labels(lang);
    const named = new Set(content.controlNames(JSON.stringify(parts.texts[lang])));
    assert.ok(named.size > 20, `${lang} names ribbon controls`);
    for (const key of named) assert.ok(table[key], `${lang}: "${key}" is a string key`);
    const filled = JSON.stringify(content.locale(lang, (key) => table[key]));
    assert.doesNotMatch(filled, /\{\{/, lang);
    assert.ok(filled.includes(table.percent), `${lang} names the Percent button as the ribbon does`);
  }
});

test('Croatian and Slovenian are their own texts, written with their diacritics', () => {
  for (const lang of ['hr', 'sl']) {
    const texts = parts.texts[lang];
    for (const topicId of Object.keys(texts.topics)) {
      assert.notDeepEqual(plain(texts.topics[topicId]), plain(parts.texts.en.topics[topicId]), `${lang} ${topicId}`);
    }
    assert.match(JSON.stringify(texts), /[čćšžđ]/);
  }
  assert.equal(content.locale('de').ui.search, 'Search help');
  assert.equal(content.locale('hr').ui.search, 'Pretraži pomoć');
});

test('each language suggests a not-found text the lookup course accepts', () => {
  const course = content.courseById('lookup');
  const accepted = JSON.stringify(course.steps[3].condition);
  for (const lang of LANGUAGES) {
    const text = content.NOT_FOUND[lang];
    assert.ok(accepted.includes(`\\"${text}\\"`), `${lang} text accepted`);
    assert.ok(parts.texts[lang].topics.lookup[2][3][1].includes(`"${text}"`), `${lang} step suggests it`);
  }
});

test('the English feedback texts are the system messages', () => {
  const feedback = parts.texts.en.stepFeedback;
  assert.equal(feedback.needTotals, 'Check grand totals, clear any filters and confirm the source values. The expected total is 35.');
  assert.equal(feedback.needOutput, 'Apply the table to a new worksheet. If you created it on the data sheet, undo and choose New worksheet.');
  assert.equal(parts.texts.en.ui.returnSheet, 'Return to the practice sheet.');
});
