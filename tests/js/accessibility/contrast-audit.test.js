'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadAccessibility, plain } = require('./load-accessibility.js');

const { page, a11y } = loadAccessibility();

test('contrast ratios follow the relative luminance of the composited colours', () => {
  assert.equal(a11y.contrastRatio('#000000', '#ffffff'), 21);
  assert.equal(a11y.contrastRatio('#ffffff', '#000'), 21);
  assert.equal(Number(a11y.contrastRatio('#777777', '#ffffff').toFixed(2)), 4.48);
  assert.equal(a11y.contrastRatio('#123456', '#123456'), 1);
  // Half-transparent black over white is the grey #808080 (127.5 per channel).
  assert.equal(
    a11y.contrastRatio('rgba(0, 0, 0, 0.5)', '#ffffff').toFixed(6),
    a11y.contrastRatio('rgb(127.5,127.5,127.5)', '#ffffff').toFixed(6),
  );
  // A transparent-ish background shows the white page beneath.
  assert.equal(a11y.contrastRatio('#000000', '#00000000'), null);
  assert.equal(a11y.contrastRatio('#000000', '#0000'), null);
  assert.equal(a11y.contrastRatio('#000', 'transparent'), null);
  assert.equal(a11y.contrastRatio('', '#fff'), null);
  assert.equal(a11y.contrastRatio('#000', '#ffffff01'), a11y.contrastRatio('#000', '#ffffff'));
});

test('colours parse from hex with alpha and from rgb()/rgba()', () => {
  for (const [value, expected] of [
    ['#fff', { r: 255, g: 255, b: 255, a: 1 }],
    ['#f008', { r: 255, g: 0, b: 0, a: 0x88 / 255 }],
    ['#00ff0080', { r: 0, g: 255, b: 0, a: 128 / 255 }],
    [' RGB(10, 20 ,300) ', { r: 10, g: 20, b: 255, a: 1 }],
    ['rgba(1,2,3,0.25)', { r: 1, g: 2, b: 3, a: 0.25 }],
    ['rgba(1,2,3)', null],
    ['rgb(1,2)', null],
    ['rgb(a,b,c)', null],
    ['#12345', null],
    ['transparent', null],
    ['red', null],
    [undefined, null],
  ]) {
    assert.deepEqual(plain(a11y.parseColor(value)), expected, String(value));
  }
});

test('WebVTT needs its header and at least one cue timing line', () => {
  const cue = '00:00.000 --> 00:02.500\nHello';
  for (const [text, valid] of [
    [`WEBVTT\n\n${cue}`, true],
    [`\uFEFFWEBVTT Captions\r\n\r\n${cue}`, true],
    ['WEBVTT\tx\n\n01:00:00.000 --> 101:00:01.000\nx', true],
    ['WEBVTT\n\nintro\n00:01.000-->00:02.000', true],
    ['WEBVTT', false],
    [`WEBVTTX\n\n${cue}`, false],
    [`webvtt\n\n${cue}`, false],
    [`\n WEBVTT\n\n${cue}`, false],
    ['WEBVTT\n\n00:00.00 --> 00:02.500', false],
    ['WEBVTT\n\n0:00.000 --> 00:02.500', false],
    [null, false],
  ]) {
    assert.equal(a11y.validWebVtt(text), valid, JSON.stringify(text));
  }
});

test('the document language must be a language tag', () => {
  assert.deepEqual(plain(a11y.auditLanguage('hr')), []);
  assert.deepEqual(plain(a11y.auditLanguage(' sl-SI ')), []);
  assert.deepEqual(plain(a11y.auditLanguage('de-CH-1901')), []);
  assert.deepEqual(plain(a11y.auditLanguage('hr_HR')), [{
    code: 'language-invalid', severity: 'warning', objectId: '', objectType: 'document',
    messageKey: 'accessibilityLanguageInvalid', vars: { value: 'hr_HR' },
  }]);
  for (const tag of ['', '   ', null]) {
    const [issue] = plain(a11y.auditLanguage(tag));
    assert.equal(issue.code, 'language-missing');
    assert.equal(issue.severity, 'error');
  }
  assert.equal(plain(a11y.auditLanguage('croatian'))[0].code, 'language-invalid');
});

test('object metadata reads the accessibility record first, then the object', () => {
  assert.deepEqual(plain(a11y.normalizeObjectMetadata({
    name: 'photo.png', altText: ' A lake ', accessibility: { role: 'heading2', captionsDefault: false, transcript: ' t ' },
  })), {
    decorative: false, label: 'photo.png', description: 'A lake', role: 'heading2', transcript: 't',
    captionsVtt: '', captionsLanguage: '', captionsLabel: '', captionsDefault: false,
  });
  const decorative = plain(a11y.normalizeObjectMetadata({ title: 'x', altText: 'y', accessibility: { decorative: true, role: 'heading9' } }));
  assert.equal(decorative.label, '');
  assert.equal(decorative.description, '');
  assert.equal(decorative.role, 'auto');
  assert.equal(a11y.normalizeObjectMetadata({ content: { alt: 'from content' } }).description, 'from content');
  assert.equal(a11y.accessibleName({ type: 'qr', content: { text: 'https://example.org' } }), 'https://example.org');
  assert.equal(a11y.accessibleName({ type: 'shape', tooltip: 'Go' }), 'Go');
  assert.equal(a11y.accessibleName({}), '');
});

const codes = (issues) => plain(issues).map((issue) => issue.code);

test('object audit: descriptions, names, decoration and media', () => {
  const [chart] = plain(a11y.auditObject({ id: 'chart-1', type: 'chart', title: '' }, { requireDescription: true }));
  assert.deepEqual(chart, {
    code: 'missing-description', severity: 'warning', objectId: 'chart-1', objectType: 'chart',
    messageKey: 'accessibilityMissingDescription', vars: { name: 'chart' },
  });
  assert.deepEqual(plain(a11y.auditObject({ type: 'chart', title: 'Sales' })), [], 'a label is enough unless required');
  assert.deepEqual(codes(a11y.auditObject({ type: 'chart', title: 'Sales' }, { requireDescription: true })), ['missing-description']);
  assert.deepEqual(plain(a11y.auditObject({ type: 'image', accessibility: { decorative: true } }, { requireDescription: true })), []);
  assert.deepEqual(codes(a11y.auditObject({ type: 'image', accessibility: { decorative: true } }, { interactive: true })), [
    'decorative-interactive',
  ]);
  assert.deepEqual(codes(a11y.auditObject({}, { nativeInteractive: true })), ['missing-name']);
  assert.equal(a11y.auditObject({}, { interactive: true, fallbackName: 'Button 3' })[0].vars.name, 'Button 3');
  assert.equal(a11y.auditObject({}, { interactive: true })[0].vars.name, 'Object');
  assert.deepEqual(codes(a11y.auditObject({ type: 'text', text: 'note' }, { requireDescription: true })), []);

  const video = { type: 'video', src: 'clip.webm', name: 'Intro' };
  assert.deepEqual(codes(a11y.auditObject(video)), ['media-alternative', 'video-captions-missing']);
  const described = { ...video, accessibility: { transcript: 'Hello', captionsVtt: 'not vtt' } };
  assert.deepEqual(codes(a11y.auditObject(described)), ['video-captions-invalid']);
  const captioned = { ...video, accessibility: { transcript: 'Hello', captionsVtt: 'WEBVTT\n\n00:00.000 --> 00:01.000\nHi' } };
  assert.deepEqual(codes(a11y.auditObject(captioned)), []);
  assert.deepEqual(codes(a11y.auditObject({ ...video, muted: true, description: 'x' })), []);
  assert.deepEqual(codes(a11y.auditObject({ ...video, description: 'x' }, { hasAudio: false })), []);
  assert.deepEqual(codes(a11y.auditObject({ type: 'video', description: 'x' })), [], 'no source, nothing to caption');
  assert.deepEqual(codes(a11y.auditObject({ type: 'audio', name: 'Song' })), ['media-alternative']);
});

test('object audit: contrast needs 4.5 for normal text and 3 for large text', () => {
  const grey = { foreground: '#777777', background: '#ffffff' };
  const [low] = plain(a11y.auditObject({ type: 'text', name: 'Note' }, grey));
  assert.deepEqual(low.vars, { name: 'Note', ratio: '4.48', required: '4.5' });
  for (const [size, weight, issues] of [
    [24, 400, 0],
    [23.9, 400, 1],
    [18.67, 700, 0],
    [56 / 3, 700, 0],
    [18.67, 400, 1],
    [18, 700, 1],
  ]) {
    assert.equal(a11y.auditObject({ type: 'text' }, { ...grey, fontSize: size, fontWeight: weight }).length, issues, `${size}px ${weight}`);
  }
  // 4.5 within a millionth passes.
  assert.deepEqual(a11y.auditObject({ type: 'text' }, { foreground: '#767676', background: '#ffffff' }).length, 0);
  assert.deepEqual(a11y.auditObject({ type: 'text' }, { foreground: '#777777' }).length, 0);
});

test('auditing a list adds where each finding belongs and counts by severity', () => {
  const report = plain(a11y.auditObjects([
    { object: { id: 'o1', type: 'image' }, sheetId: 'sheet-1', scope: 'object' },
    { id: 'o2', type: 'image', accessibility: { decorative: true } },
    { object: { id: 'c1', type: 'chart', title: 'Sales' }, sheetId: 'sheet-1', scope: 'chart' },
  ], {
    requireDescription: true,
    forObject: (entry, object) => (object.id === 'o2' ? { interactive: true } : null),
  }));
  assert.deepEqual(report.issues.map((issue) => [issue.objectId, issue.code, issue.sheetId, issue.scope, issue.slideId]), [
    ['o1', 'missing-description', 'sheet-1', 'object', ''],
    ['o2', 'decorative-interactive', '', '', ''],
    ['c1', 'missing-description', 'sheet-1', 'chart', ''],
  ]);
  assert.deepEqual([report.errors, report.warnings, report.info], [1, 2, 0]);
  assert.deepEqual(plain(a11y.summarize(undefined)), { issues: [], errors: 0, warnings: 0, info: 0 });
});

test('findings read in the interface language with their placeholders filled', () => {
  const [issue] = a11y.auditObject({ type: 'text', name: 'Bilješka' }, { foreground: '#777777', background: '#ffffff' });
  const croatian = (key) => page.VemraSuitexI18n.t(key, 'hr');
  assert.equal(a11y.localizedIssue(issue, croatian), 'Bilješka: kontrast teksta je 4.48:1; preporučuje se najmanje 4.5:1.');
  assert.equal(a11y.localizedIssue(issue), 'Bilješka: text contrast is 4.48:1; at least 4.5:1 is recommended.');
  assert.equal(a11y.localizedIssue({ messageKey: 'accessibilityMissingName', vars: {} }), '{name}: add an accessible name or mark the object decorative.');
  assert.equal(a11y.localizedIssue(issue, () => ''), a11y.localizedIssue(issue), 'an empty translation falls back to the catalog');
});
