'use strict';
// What another program's HTML flavour pastes into cells: its first table as
// rows of cells, else its shown text as lines, read by its tags.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const clip = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-plain-data.js', 'editor/assets/js/vemra-suitex/vemra-graphics', 'editor/assets/js/vemra-suitex/vemra-clipboard'), { btoa, atob }).VemraClipboard;
const read = (html, maxCells = 100000) => JSON.parse(JSON.stringify(clip.htmlPasteText(html, maxCells)));

test('a table copied from a web page pastes as its cells', () => {
  const cases = [
    ['<html><head><style>td{color:red}</style><title>Marks</title></head><body><table><thead><tr><th>Name</th><th>Mark</th></tr></thead>' +
      '<tbody><tr><td>Ana&nbsp;Kos</td><td> 5 </td></tr><tr><td>Ivo\n  Horvat</td><td><b>4</b></td></tr></tbody></table><p>after</p></body></html>',
      'Name\tMark\nAna\u00a0Kos\t5\nIvo Horvat\t4'],
    ['<table><tr><td colspan="2">wide</td><td>c</td></tr><tr><td>a\tb<br>c</td><td></td><td>x</td></tr></table>', 'wide\t\tc\na b c\t\tx'],
    ['<table><tr><td>outer <table><tr><td>in</td><td>ner</td></tr></table></td><td>next</td></tr></table><table><tr><td>second</td></tr></table>', 'outer in ner\tnext'],
    ['<p>Intro</p><table><tr><td>1</td><td><img src="data:image/png;base64,' + 'AAAA'.repeat(100000) + '">2</td></tr></table>', '1\t2'],
  ];
  for (const [html, text] of cases) assert.deepEqual(read(html), { text, table: true }, html.slice(0, 50));
});

test('markup without a table pastes its shown text as lines; markup that shows nothing pastes nothing', () => {
  const cases = [
    ['<p>First line</p><p>Second&amp;last <i>line</i></p><script>alert(1)</script>', 'First line\nSecond&last line'],
    ['one<br>two<div>three</div>', 'one\ntwo\nthree'],
    ['<img src="data:image/png;base64,AAAA"><!-- only a picture -->', ''],
    ['<table><tr><td> </td></tr></table>', ''],
    ['text then a cut <span title="never', 'text then a cut'],
  ];
  for (const [html, text] of cases) assert.equal(read(html).text, text, html);
});

test('the reading stops past the cell limit, so the paste can refuse the rest as too many', () => {
  const row = '<tr><td>a</td><td>b</td></tr>';
  const { text } = read(`<table>${row.repeat(50)}</table>`, 10);
  const cells = text.split('\n').reduce((sum, line) => sum + line.split('\t').length, 0);
  assert.ok(cells > 10 && cells <= 12, `${cells} cells read`);
});
