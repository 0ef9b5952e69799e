'use strict';
// After edits, values equal what a fresh calculation gives: the cases the
// differential check found, each as its own small workbook.
const test = require('node:test');
const assert = require('node:assert/strict');
const { makeBook } = require('./fixture.js');

test('two arrays whose areas overlap both give #SPILL!, in either reading order, until one moves away', () => {
  for (const order of [['B1', 'A2'], ['A2', 'B1']]) {
    const book = makeBook();
    book.set('B1', '=SEQUENCE(3)');
    book.set('A2', '=SEQUENCE(4,2)');
    for (const cell of order) book.value(cell);
    assert.deepEqual([book.value('B1'), book.value('A2'), book.value('B3')], ['#SPILL!', '#SPILL!', 0], order.join(' then '));
    book.put('A2', 5);
    assert.deepEqual([book.value('B1'), book.value('B2'), book.value('B3')], [1, 2, 3], 'the other array spills once the area is free');
  }
});

test('a spill that grows reaches formulas that read the newly covered cells, on any sheet', () => {
  const book = makeBook(['Sheet1', 'Other']);
  book.set('A1', 2);
  book.set('B1', '=SEQUENCE(1,A1)');
  book.set('E5', '=D1');
  book.set('A1', '=Sheet1!D1+1', 'Other');
  assert.equal(book.value('E5'), 0);
  assert.equal(book.value('A1', 'Other'), 1);
  book.put('A1', 3);
  assert.equal(book.value('E5'), 3, 'E5 is read before the array itself');
  assert.equal(book.value('A1', 'Other'), 4);
  // A new array formula covers cells already read as empty.
  book.set('G1', '=H2');
  assert.equal(book.value('G1'), 0);
  book.put('H1', '=SEQUENCE(2)');
  assert.equal(book.value('G1'), 2);
});

test('after an edit on another sheet, spilled cells and their readers show values without their anchor being read', () => {
  const book = makeBook(['Sheet1', 'Data']);
  book.set('A1', 1, 'Data');
  book.set('A1', '=SEQUENCE(50,1,Data!A1)');
  book.set('B3', '=A40*2');
  assert.equal(book.value('B3'), 80);
  book.put('A1', 20, 'Data');
  assert.equal(book.value('A40'), 59);
  assert.equal(book.value('B3'), 118);
});

test('every formula of a cycle gives #CYCLE! whatever is read first, and all return once it is broken', () => {
  const orders = [['A1', 'B1', 'C1'], ['B1', 'A1', 'C1'], ['C1', 'B1', 'A1']];
  for (const order of orders) {
    const book = makeBook();
    // B1 would hide the cycle behind IFERROR; C1 only reads it.
    book.set('A1', '=B1+1');
    book.set('B1', '=IFERROR(A1*2,7)');
    book.set('C1', '=IFERROR(A1,"outside")');
    const values = Object.fromEntries(order.map((cell) => [cell, book.value(cell)]));
    assert.deepEqual(values, { A1: '#CYCLE!', B1: '#CYCLE!', C1: 'outside' }, order.join(' then '));
    book.put('B1', 5);
    assert.deepEqual([book.value('A1'), book.value('C1')], [6, 6]);
  }
});

test('a cycle reached through a formula outside it, and through a range, is found whole', () => {
  const book = makeBook();
  // A1 -> B1 -> A1 is found first; C1 joins it through B1 after B1 is done.
  book.set('A1', '=B1+C1');
  book.set('B1', '=IFERROR(A1,1)');
  book.set('C1', '=IFERROR(B1,2)');
  book.set('D1', '=SUM(A1:C1)');
  book.set('D2', '=IFERROR(D1,"fine")');
  assert.equal(book.value('D2'), 'fine');
  assert.deepEqual(['A1', 'B1', 'C1', 'D1'].map((cell) => book.value(cell)), ['#CYCLE!', '#CYCLE!', '#CYCLE!', '#CYCLE!']);
  book.set('E1', '=SUM(E1:E3)');
  assert.equal(book.value('E1'), '#CYCLE!', 'a range that holds the formula itself');
  book.put('A1', '=C1*0+4');
  assert.deepEqual(['A1', 'B1', 'C1', 'D1', 'D2'].map((cell) => book.value(cell)), ['#CYCLE!', '#CYCLE!', '#CYCLE!', '#CYCLE!', 'fine']);
  book.put('C1', 3);
  assert.deepEqual(['A1', 'B1', 'C1', 'D1', 'D2'].map((cell) => book.value(cell)), [4, 4, 3, 11, 11]);
});

test('an array that reads its own results is circular', () => {
  const book = makeBook();
  book.set('A1', '=SEQUENCE(3,1,SUM(A3))');
  assert.equal(book.value('A1'), '#CYCLE!');
  assert.equal(book.value('A3'), 0);
  book.put('A1', '=SEQUENCE(2,1,SUM(A3))');
  assert.deepEqual([book.value('A1'), book.value('A2')], [0, 1]);
});

// Reads the cells in order, reports an unrelated edit, and reads them again.
function readAroundEdit(cells, sheetName, order) {
  const book = makeBook(['Sheet1', 'Data']);
  for (const [cell, raw] of Object.entries(cells)) book.set(cell, raw, sheetName);
  const before = order.map((cell) => book.value(cell, sheetName));
  book.put('H9', 1, 'Sheet1');
  return { book, before, after: order.map((cell) => book.value(cell, sheetName)) };
}

test('a cycle with a volatile member stays #CYCLE! after an edit elsewhere, whichever member is read first', () => {
  // A1 reads B1 before it meets the volatile C1, so B1 alone would not be volatile.
  const cells = { A1: '=IFERROR(B1,5)+C1', B1: '=A1*2', C1: '=OFFSET(D1,0,0)' };
  for (const order of [['A1', 'B1'], ['B1', 'A1']]) {
    const { after } = readAroundEdit(cells, 'Sheet1', order);
    assert.deepEqual(after, ['#CYCLE!', '#CYCLE!'], order.join(' then '));
  }
});

test('a cycle through the area of a circular array is met again when a reader of the area is evaluated first', () => {
  // E3 reads C7, which B7 would spill into; B7 reads E3 and the volatile D3.
  const cells = { B7: '=TRANSPOSE(D2:E3)', D3: '=N(OFFSET(A1,0,0))+3', E3: '=SUM(C7:C8)' };
  for (const order of [['F12', 'E3', 'B7'], ['F12', 'B7', 'E3']]) {
    const { after } = readAroundEdit(cells, 'Data', order);
    assert.deepEqual(after.slice(1), ['#CYCLE!', '#CYCLE!'], order.join(' then '));
  }
});

test('readers of a circular array\'s area come back when the array changes', () => {
  const book = makeBook();
  book.set('D3', '=SUM(E8)');
  book.set('E6', '=TRANSPOSE(B2:D4)');
  book.value('F5');
  assert.deepEqual([book.value('D3'), book.value('E6')], ['#CYCLE!', '#CYCLE!']);
  book.put('E6', '=MAX(A6:B6)');
  assert.deepEqual([book.value('D3'), book.value('E6')], [0, 0]);
});

test('an array that reads its own results gives #SPILL! once a value is typed into its area', () => {
  const book = makeBook();
  book.set('A1', '=SEQUENCE(3,1,SUM(A3))');
  assert.equal(book.value('A1'), '#CYCLE!');
  book.put('A2', 5);
  assert.equal(book.value('A1'), '#SPILL!');
});

test('clearing a range forgets the reads of its volatile formulas', () => {
  const book = makeBook();
  book.set('E4', '=D6+N(OFFSET(A1,0,0))+1');
  assert.equal(book.value('E4'), 1);
  const sheet = book.sheet();
  const range = { minRow: 2, maxRow: 3, minCol: 4, maxCol: 4 };
  book.model.clearRange(sheet, range);
  book.engine.invalidateRange(sheet, range, { formulaChanged: true });
  assert.deepEqual(book.engine.dependentsForCell(sheet, 5, 3), []);
});

test('a reference passed to a LAMBDA name means the calling sheet\'s cells', () => {
  const book = makeBook(['Sheet1', 'Data']);
  book.set('A1', 7);
  book.set('A1', 3, 'Data');
  book.model.namedRanges.push({ id: 'name-Twice', name: 'Twice', scope: 'workbook', sheetId: book.sheet().id, formula: '=LAMBDA(x,x*2)' });
  book.set('B1', '=Twice(OFFSET(A1,0,0))', 'Data');
  book.set('B2', '=Twice(INDIRECT("A1"))', 'Data');
  assert.deepEqual([book.value('B1', 'Data'), book.value('B2', 'Data')], [6, 6]);
});

// The cells the differential check reads: the written area and beyond it.
const GRID = [];
for (let row = 1; row <= 12; row++) for (const col of 'ABCDEFGHI') GRID.push(col + row);

// The value a fresh engine over a copy of the book gives once every cell was read.
function freshValue(book, address) {
  const copy = makeBook();
  for (const [cellKey, record] of book.sheet().cells) {
    const [row, col] = cellKey.split(':').map(Number);
    copy.model.setCellObject(copy.sheet(), row, col, record);
  }
  for (const cell of GRID) copy.value(cell);
  return copy.value(address);
}

test('a cycle found after edits holds the same formulas as one found fresh', () => {
  const cases = [
    {
      // C3 is evaluated for B7 before C4 has an area; it reads C5 in that area.
      cells: { C3: '=C5*2+1', C4: '=SORT(A4:B5)', B7: '=SORT(B3:D4)' },
      edits: [['D3', '=SEQUENCE(2)'], ['A4', '=FILTER(B5:D7,B5:D7>0,"none")']],
      read: 'C3',
    },
    {
      // D8 reads A3:A4 only while INDEX(C5:D6,1,1) is no error: a range read
      // kept from before the cycle was found must not decide that.
      cells: {
        D2: '=FILTER(C7:E8,C7:E8>3,"none")',
        A4: '=SUM(C7)',
        B6: '=D2',
        C6: '=SORT(B6:B8)',
        D8: '=SEQUENCE(MIN(MAX(IFERROR(MATCH(INDEX(C5:D6,1,1),A3:A4,0),0),1),4))',
      },
      edits: [['E8', 2]],
      read: 'A4',
    },
  ];
  for (const { cells, edits, read } of cases) {
    const book = makeBook();
    for (const [cell, raw] of Object.entries(cells)) book.set(cell, raw);
    for (let pass = 0; pass < 2; pass++) for (const cell of GRID) book.value(cell);
    for (const [cell, raw] of edits) book.put(cell, raw);
    assert.equal(book.value(read), freshValue(book, read), `${read} after ${edits.map(([cell]) => cell).join(', ')}`);
  }
});

test('arrays whose areas meet while the size of one comes from the other\'s cells are circular until an edit breaks it, blocked or not', () => {
  const cases = [
    // A4's width comes from D3, which reads B3 in B2's area; A4:B4 meets B2:B4.
    { cells: { B2: '=SEQUENCE(3)', D3: '=B3', E3: 28, A4: '=FILTER(D3:E3,D3:E3>1,"none")' }, edit: ['E3', 0], after: [1, 2, 2] },
    // C4's width comes from D2 through B3; C4:D4 meets D2:D4.
    { cells: { D2: '=TRANSPOSE(C1:E1)', B3: '=COUNT(D2:E2)', C4: '=UNIQUE(B3:C3)' }, edit: ['B3', 5], after: ['#SPILL!', 5, '#SPILL!'] },
    // A value typed into A6's area outside C4's blocks A6 but leaves it
    // meeting C4's area, its size from C4: still a cycle.
    { cells: { C3: 7, C4: '=SEQUENCE(4)', A6: '=SEQUENCE(1,MIN(MAX(SUM(C2:E4),1),4))' }, edit: ['D6', 1], after: ['#CYCLE!', '#CYCLE!'] },
  ];
  for (const { cells, edit, after } of cases) {
    const formulas = Object.keys(cells).filter((cell) => String(cells[cell]).startsWith('='));
    for (const order of [formulas, formulas.slice().reverse()]) {
      const book = makeBook();
      for (const [cell, raw] of Object.entries(cells)) book.set(cell, raw);
      for (const cell of order) book.value(cell);
      assert.deepEqual(formulas.map((cell) => book.value(cell)), formulas.map(() => '#CYCLE!'), order.join(' then '));
      book.put(...edit);
      assert.deepEqual(formulas.map((cell) => book.value(cell)), after, `${order.join(' then ')}, then ${edit[0]} set`);
    }
  }
  // Sizes from one cell outside both: no cycle, the overlap gives "#SPILL!".
  const book = makeBook();
  book.set('C9', 3);
  book.set('B1', '=SEQUENCE(C9)');
  book.set('A2', '=SEQUENCE(C9,2)');
  for (const cell of ['B1', 'A2']) book.value(cell);
  assert.deepEqual([book.value('B1'), book.value('A2')], ['#SPILL!', '#SPILL!']);
});

test('a formula that read its own cells only while a cycle it reads was open is not circular', () => {
  // C8 reads C8:C8 only while its key A6 is a number; A6 is circular on its own.
  for (const order of [['C8', 'A6'], ['A6', 'C8']]) {
    const book = makeBook();
    book.set('A6', '=A3+IFERROR(MATCH(32,A6:C6,0),0)');
    book.set('C8', '=IFERROR(VLOOKUP(A6,C8:C8,1,FALSE),-1)');
    for (const cell of order) book.value(cell);
    assert.deepEqual([book.value('A6'), book.value('C8')], ['#CYCLE!', -1], order.join(' then '));
  }
});

test('a value computed from a cycle before it was fixed decides no branch of another cycle', () => {
  // Read from D1, C1 first sees B1's 5 (A1 in progress), so D1 reads E1 and
  // E1 reads D1; once A1 and B1 give "#CYCLE!", D1 no longer reads E1.
  for (const first of ['A1', 'D1', 'E1']) {
    const book = makeBook();
    book.set('A1', '=B1+1');
    book.set('B1', '=IFERROR(A1,5)');
    book.set('C1', '=B1');
    book.set('D1', '=IF(ISNUMBER(C1),E1,0)');
    book.set('E1', '=D1');
    book.value(first);
    assert.deepEqual(['A1', 'B1', 'C1', 'D1', 'E1'].map((cell) => book.value(cell)), ['#CYCLE!', '#CYCLE!', '#CYCLE!', 0, 0], `${first} read first`);
  }
});

test('installing a sheet\'s arrays before a read installs those of other sheets they read first', () => {
  const book = makeBook(['Sheet1', 'Data']);
  book.set('A1', '=SEQUENCE(2,1,Data!B2)');
  book.set('B1', '=SEQUENCE(3)', 'Data');
  // A2 holds nothing: reading it installs Sheet1's arrays, and A1 reads Data!B2 from B1's area.
  assert.deepEqual([book.value('A2'), book.value('A1')], [3, 2]);
});

test('arrays whose areas already met become circular when one comes to read the other', () => {
  // A8:C9 meets C7:C8 from the start: both "#SPILL!". Once D3 reads C7, A8's
  // size comes from C7, whichever of the two is read after the edit.
  for (const first of ['A8', 'C7']) {
    const book = makeBook();
    book.set('E3', 1);
    book.set('C7', '=SEQUENCE(2)');
    book.set('A8', '=UNIQUE(C2:E3)');
    book.value('G11');
    assert.deepEqual([book.value('A8'), book.value('C7')], ['#SPILL!', '#SPILL!']);
    book.put('D3', '=C7');
    book.value(first);
    assert.deepEqual([book.value('A8'), book.value('C7')], ['#CYCLE!', '#CYCLE!'], `${first} read first`);
  }
});

test('a cycle through an array\'s area is found again after an edit elsewhere, whichever is read first', () => {
  const cases = [
    {
      // C5 reads B6 in A5's area. Evaluated again from C5, A5 sees C5 and C6
      // in progress and asks for one row only, so B6 seems outside it.
      cells: { A5: '=UNIQUE(C5:D6)', C5: '=SEQUENCE(2,1,B6+N(OFFSET(A1,0,0)))' },
      firsts: ['G11', 'A5', 'C5'],
    },
    {
      // D3's height comes from E2 in E1's area, and D3's area meets E1's:
      // read again, the two meet while the cycle is being confirmed.
      cells: { E1: '=SEQUENCE(3,MAX(OFFSET(A1,3,2),1))', D3: '=SEQUENCE(MAX(INDEX(D2:E2,1,1),1),3)' },
      firsts: ['H4', 'E1', 'D3'],
    },
  ];
  for (const { cells, firsts } of cases) {
    for (const first of firsts) {
      const book = makeBook(['Sheet1', 'Data']);
      for (const [cell, raw] of Object.entries(cells)) book.set(cell, raw);
      book.value(first);
      book.put('B8', 1, 'Data');
      const formulas = Object.keys(cells);
      assert.deepEqual(formulas.map((cell) => book.value(cell)), formulas.map(() => '#CYCLE!'), `${formulas.join(', ')}: ${first} read first`);
    }
  }
});

test('an array that reads nothing is found on a cycle through its area', () => {
  // D3's height comes from E1, and D3:F3 meets E1's area E1:E3: no state
  // holds, since E1 spills only while D3 gives an error.
  for (const first of ['E1', 'D3']) {
    const book = makeBook();
    book.set('D3', '=SEQUENCE(E1,3)');
    // Read while E1 holds nothing: an error, no area.
    book.value('D3');
    book.put('E1', '=SEQUENCE(3)');
    book.value(first);
    assert.deepEqual([book.value('E1'), book.value('D3'), book.value('E2')], ['#CYCLE!', '#CYCLE!', 0], `${first} read first`);
  }
});

test('a formula on a cycle only while another of it is not is left off it, whichever is read first', () => {
  // With D6 at "#CYCLE!", D7 gives one row and D6 reads nothing of it; with
  // D6 a number, D7 gives two rows and D6 reads D8 of them. C6 reads itself.
  for (const first of ['D6', 'C6', 'G11']) {
    const book = makeBook(['Sheet1', 'Data']);
    book.set('C6', '=OFFSET(A1,5,2,2,2)>4-5');
    book.set('D6', '=D8:E8');
    book.set('D7', '=UNIQUE(D6:D7)');
    book.value(first);
    assert.deepEqual(['C6', 'D6', 'D7'].map((cell) => book.value(cell)), ['#CYCLE!', 0, '#CYCLE!'], `${first} read first`);
    book.put('B3', 1, 'Data');
    assert.deepEqual(['C6', 'D6', 'D7'].map((cell) => book.value(cell)), ['#CYCLE!', 0, '#CYCLE!'], `${first} read first, then an edit elsewhere`);
    book.put('D7', '=SEQUENCE(2)');
    assert.deepEqual([book.value('D6'), book.value('D8')], [2, 2], `${first} read first, then the cycle broken`);
  }
});

test('a formula an array reads while it is evaluated again reads the area the array asked for before as a fresh calculation does', () => {
  // E2 (met by D3) reads C5, and C5 reads E4:E6 of E2's area: E2 and C5
  // are circular, and E2 leaves D3 room, whichever of E2 and C1 is stored
  // first and after E2 is evaluated again.
  const cells = {
    C1: '=UNIQUE(C3:E4)',
    E2: '=SEQUENCE(4,2,IFERROR(VLOOKUP(D5,C4:C6,1,FALSE),-1))',
    D3: '=SORT(D8:E8)',
    D4: '=B4',
    C5: '=UNIQUE(D4:E6)',
    D5: 'x',
  };
  const formulas = ['C1', 'E2', 'D3', 'C5'];
  const expected = ['#SPILL!', '#CYCLE!', '', '#CYCLE!'];
  const entries = Object.entries(cells);
  for (const stored of [entries, [entries[1], entries[0], ...entries.slice(2)]]) {
    for (const first of ['G11', 'E2', 'C5']) {
      const book = makeBook();
      for (const [cell, raw] of stored) book.set(cell, raw);
      const label = `${stored[0][0]} stored first, ${first} read first`;
      book.value(first);
      assert.deepEqual(formulas.map((cell) => book.value(cell)), expected, label);
      book.put('B4', 7);
      book.value('E2');
      const values = formulas.map((cell) => book.value(cell));
      assert.deepEqual(values, expected, `${label}, then B4 set`);
      assert.deepEqual(values, formulas.map((cell) => freshValue(book, cell)), `${label}, then B4 set, against a fresh calculation`);
    }
  }
});

test('a cycle that only closes once its members give their own values is circular whichever is read first', () => {
  // With every member at "#CYCLE!", C5 asks for one row and A4 no longer reads
  // its area; with their values, C5 asks for two and the cycle closes again.
  const formulas = { C5: '=SEQUENCE(IF(ISERROR(B8),1,2),2)', A4: '=C6', E8: '=A4', B8: '=E8+1' };
  const keys = Object.keys(formulas);
  for (const order of [keys, keys.slice().reverse()]) {
    const book = makeBook();
    for (const [cell, raw] of Object.entries(formulas)) book.set(cell, raw);
    assert.deepEqual(order.map((cell) => book.value(cell)), order.map(() => '#CYCLE!'), order.join(' then '));
    // A change in C5's area evaluates it again, and the others with it.
    book.put('D5', '');
    assert.deepEqual(order.map((cell) => book.value(cell)), order.map(() => '#CYCLE!'), `${order.join(' then ')}, then D5 set`);
  }
});

test('a cycle its members at #CYCLE! do not close comes back to values once an edit breaks it', () => {
  // A6 asks for four rows (E4 is 6) and D8 reads A8 in them; at "#CYCLE!" A6
  // reads neither E4 nor A8. Blocking E2 leaves E4 empty: A6 asks for one row.
  for (const first of ['D9', 'A6', 'D8']) {
    const book = makeBook();
    book.set('C2', 0);
    book.set('A3', 6);
    book.set('E2', '=UNIQUE(A1:C3)');
    book.set('D8', '=TRANSPOSE(A8:C8)');
    book.set('A6', '=SEQUENCE(MIN(MAX(IF(COUNT(B8:D8)>4,10,E4),1),4))');
    assert.deepEqual([book.value('A6'), book.value('D8')], ['#CYCLE!', '#CYCLE!']);
    book.put('E3', 1);
    book.value(first);
    assert.deepEqual(['A6', 'D8', 'D9', 'E2'].map((cell) => book.value(cell)), [1, '', '', '#SPILL!'], `${first} read first`);
  }
});

test('a cycle let go by one read and met again by a later one stays circular until the next change', () => {
  // E3 asks for three rows and B4 reads E5 in them; at "#CYCLE!" E3 asks for
  // none. Confirming the cycle through C1 and C3 lets it go again, so which
  // cell was read first decided what A3 and E1 kept.
  const cells = {
    C1: '=SUM(OFFSET(A1,2,1,2,2))', E1: '=SUM(UNIQUE(A4:C5))', B2: '=E7', A3: '=IF(N(OFFSET(A1,0,0))>1,0,COUNT(B6:B7))',
    C3: '=INDEX(B1:C3,1,1)', E3: '=SEQUENCE(MIN(MAX(A3*2+1,1),4))', B4: '=E5', B6: '=COUNT(A4:C5)*2+1', E7: '=COUNTA(B2:B4)',
  };
  const formulas = Object.keys(cells);
  for (const first of ['A1', 'C1', 'E1', 'A3']) {
    const book = makeBook();
    for (const [cell, raw] of Object.entries(cells)) book.set(cell, raw);
    book.value(first);
    for (let row = 1; row <= 9; row++) for (const col of 'ABCDE') book.value(col + row);
    assert.deepEqual(formulas.map((cell) => book.value(cell)), formulas.map(() => '#CYCLE!'), `${first} read first`);
  }
});

test('a cycle its members at #CYCLE! do not close gives #CYCLE! at the first read of any of its cells, fresh or after an edit', () => {
  // D8 reads itself and E7:E8 of E6's area; E6 starts from COUNTA(C2) and
  // C2 reads D8. With C2 at "#CYCLE!" E6 gives no array and only D8 stays
  // circular; with its own value (#VALUE!, from D5#) E6 spills and the
  // cycle closes again through C2.
  const expected = { C2: '#CYCLE!', E6: '#CYCLE!', D8: '#CYCLE!', E7: 0, A1: 0 };
  const cells = ['C2', 'E6', 'D8', 'E7'];
  for (const edited of [false, true]) {
    for (const first of Object.keys(expected)) {
      const book = makeBook();
      book.set('C2', '=D8-D5#');
      book.set('E6', '=SEQUENCE(4,1,COUNTA(C2))');
      if (edited) for (const cell of GRID) book.value(cell);
      book[edited ? 'put' : 'set']('D8', '=SUM(D7:E8)');
      const label = `${first} read first${edited ? ' after D8 was typed' : ''}`;
      assert.equal(book.value(first), expected[first], label);
      const values = cells.map((cell) => book.value(cell));
      assert.deepEqual(values, cells.map((cell) => expected[cell]), label);
      assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${label}, against a fresh calculation`);
    }
  }
});

test('a cycle its members at #CYCLE! do not close holds every formula met on it with their own values, whichever is read first after an edit elsewhere', () => {
  // D6 spills into D7, which A1 and E1 read; E1 reads A1 too, and D6 starts
  // from E1. With D6 at "#CYCLE!" it has no area and nothing is circular.
  // E1 read first after the edit evaluates D6, which meets E1 on the stack
  // and gives "#CYCLE!" for the moment: A1 then reads D7 as empty, and the
  // cycle met first lacks it.
  const cells = ['A1', 'E1', 'D6', 'D7'];
  const expected = ['#CYCLE!', '#CYCLE!', '#CYCLE!', 0];
  for (const first of ['A1', 'E1', 'D6', 'I12']) {
    for (const next of ['E1', 'A1', 'D6']) {
      const book = makeBook(['Sheet1', 'Other']);
      book.set('A1', '=D7');
      book.set('E1', '=IFERROR(D7+A1,-1)');
      book.set('D6', '=SEQUENCE(2,1,E1)');
      book.value(first);
      assert.deepEqual(cells.map((cell) => book.value(cell)), expected, `${first} read first`);
      book.put('A1', 5, 'Other');
      const label = `${first} read first, ${next} after an edit`;
      assert.equal(book.value(next), expected[cells.indexOf(next)], label);
      const values = cells.map((cell) => book.value(cell));
      assert.deepEqual(values, expected, label);
      assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${label}, against a fresh calculation`);
    }
  }
});

test('a cycle its members at #CYCLE! do not close holds every formula met on it when a formula reading it closes a cycle of its own', () => {
  // The workbook above with G1, which reads itself and E1. Read first after
  // an edit elsewhere, G1 meets the cycle without A1 (as above): G1 stays
  // circular while E1 and D6 are let go on their own cycle, so A1, met
  // again with them, is on it as when nothing was kept.
  const cells = ['A1', 'E1', 'D6', 'D7', 'G1'];
  const expected = ['#CYCLE!', '#CYCLE!', '#CYCLE!', 0, '#CYCLE!'];
  for (const before of ['A1', 'E1', 'D6', 'I12']) {
    const book = makeBook(['Sheet1', 'Other']);
    book.set('A1', '=D7');
    book.set('E1', '=IFERROR(D7+A1,-1)');
    book.set('D6', '=SEQUENCE(2,1,E1)');
    book.set('G1', '=G1+E1');
    book.value(before);
    book.put('A1', 5, 'Other');
    const label = `${before} read before the edit, G1 after it`;
    assert.equal(book.value('G1'), '#CYCLE!', label);
    const values = cells.map((cell) => book.value(cell));
    assert.deepEqual(values, expected, label);
    assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${label}, against a fresh calculation`);
  }
});

test('a circular array blocked by a value keeps its area: freeing it brings the area\'s readers into the cycle', () => {
  for (const first of ['C5', 'A4']) {
    const book = makeBook();
    book.set('C5', '=SEQUENCE(2,2,IFERROR(E8,1))');
    book.set('E8', '=C5+A4');
    book.set('A4', '=C6');
    book.set('D5', 9);
    book.value(first);
    assert.deepEqual(['C5', 'E8', 'A4'].map((cell) => book.value(cell)), ['#CYCLE!', '#CYCLE!', 0], `${first} read first`);
    book.put('D5', '');
    assert.deepEqual(['C5', 'E8', 'A4'].map((cell) => book.value(cell)), ['#CYCLE!', '#CYCLE!', '#CYCLE!'], `${first} read first`);
  }
});

test('formulas let go while a volatile cycle is confirmed are evaluated again, so the cycle is met from any first read', () => {
  // B4's height comes from B8, which reads A5, and B4's area meets A5's. After
  // an edit, A5 read first meets the cycle only with B4 and B8 giving "#CYCLE!",
  // where B4 has no area: it is let go, and meets A5 again once B8 gives 1.
  for (const first of ['A5', 'B4']) {
    const book = makeBook(['Sheet1', 'Data']);
    book.set('B4', '=SEQUENCE(MIN(MAX(INDIRECT("B8")*2+1,1),4))', 'Data');
    book.set('A5', '=SEQUENCE(1,4)', 'Data');
    book.put('B8', '=FILTER(A4:A5,A4:A5>0,"none")', 'Data');
    book.value('I12');
    book.put('A4', 2);
    assert.equal(book.value(first, 'Data'), '#CYCLE!', `${first} read first`);
    assert.deepEqual(['B4', 'A5', 'B8'].map((cell) => book.value(cell, 'Data')), ['#CYCLE!', '#CYCLE!', '#CYCLE!']);
  }
});

test('while a cycle is confirmed its arrays show no values they computed in it', () => {
  // B3 and B5 are circular (B5 reads C3 in B3's area). Had B3 kept showing
  // 1 to 4 while confirmed, A3 would take its self-reading branch through E3.
  for (const first of ['A3', 'B3', 'B5', 'E3']) {
    const book = makeBook();
    book.set('A3', '=IF(SUM(OFFSET(A1,1,4,2,2))>2,A3,1)');
    book.set('B3', '=SEQUENCE(MAX(IFERROR(MATCH(1,A4:B5,0),0),1),4)');
    book.set('B5', '=MAX(C2:C3)');
    book.value(first);
    assert.deepEqual(['A3', 'B3', 'B5', 'E3'].map((cell) => book.value(cell)), [1, '#CYCLE!', '#CYCLE!', 0], `${first} read first`);
  }
});

test('a circular array known by the area it asked for shows no values while its cycle is confirmed again', () => {
  // A1 and B1 are circular: A1 reads C1 of B1's area. With B1 at "#CYCLE!"
  // C1 gives "#CYCLE!" too, so A1 takes no branch and A3, which reads them,
  // is on no cycle. D1 reads itself and A3: confirming its cycle evaluates
  // A1 and B1 again, where B1 is known only by the area it asked for.
  const expected = { A1: '#CYCLE!', B1: '#CYCLE!', C1: 0, A3: 0, D1: '#CYCLE!' };
  const cells = Object.keys(expected);
  for (const edited of [false, true]) {
    for (const first of cells) {
      const book = makeBook();
      book.set('A1', '=IF(C1>0,1,A3)');
      book.set('B1', '=TRANSPOSE(A1:A2)');
      book.set('A3', '=IFERROR(SUM(A1:B1),0)');
      if (edited) for (const cell of GRID) book.value(cell);
      book[edited ? 'put' : 'set']('D1', '=D1+A3');
      const label = `${first} read first, then D1${edited ? ', after D1 was typed' : ''}`;
      assert.equal(book.value(first), expected[first], label);
      assert.equal(book.value('D1'), '#CYCLE!', label);
      const values = cells.map((cell) => book.value(cell));
      assert.deepEqual(values, cells.map((cell) => expected[cell]), label);
      assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${label}, against a fresh calculation`);
    }
  }
});

test('an array whose size was read from a circular array while it was confirmed is not held circular by that size', () => {
  // Before the edit C1 and B2 are circular (B2's height from D1, its area
  // meeting C1's). With Data!C5 at 6, B2 asks for four rows.
  const cases = [
    // One column: B2:B5, blocked by B4, leaves C1's area.
    { b2: '=SEQUENCE(MIN(MAX(D1,1),4),IF(D1>1,1,3))', blocker: 'B4', after: ['', 6, '', '#SPILL!'] },
    // Three columns: B2:D5 still meets C1's area, its size from D1 there;
    // that C4 blocks it elsewhere does not break the cycle.
    { b2: '=SEQUENCE(MIN(MAX(D1,1),4),3)', blocker: 'C4', after: ['#CYCLE!', 0, 0, '#CYCLE!'] },
  ];
  for (const { b2, blocker, after } of cases) {
    for (const first of ['C2', 'B2', 'C1']) {
      const book = makeBook(['Sheet1', 'Data']);
      book.set('C1', '=TRANSPOSE(Data!C4:D5)');
      book.set('B2', b2);
      book.set(blocker, 0);
      book.value('H1');
      book.put('C5', 6, 'Data');
      book.value(first);
      const label = `B2 ${b2}, ${first} read first`;
      assert.deepEqual(['C1', 'D1', 'C2', 'B2'].map((cell) => book.value(cell)), after, label);
    }
  }
});

test('an array sized from a new array does not block it with the area it asked for before', () => {
  // A3 asked for A3:B3 while B2 was empty; with B2 spilling B2:B3, C2 gives 8.
  const cases = [
    // A3 asks for A3:A6, blocked by A5 and clear of B2's area: B2 spills,
    // as a fresh calculation finds.
    { a3: '=SEQUENCE(MIN(MAX(C2,1),4),IF(C2>1,1,2))', after: [8, '', 8, '#SPILL!'] },
    // A3 asks for A3:B6, blocked by A5, meeting B2's area its size comes
    // from: a cycle, whatever blocks it.
    { a3: '=SEQUENCE(MIN(MAX(C2,1),4),2)', after: ['#CYCLE!', 0, '#CYCLE!', '#CYCLE!'] },
  ];
  for (const { a3, after } of cases) {
    for (const first of ['A3', 'B2', 'C2', 'B3']) {
      const book = makeBook();
      book.set('D1', 8);
      book.set('C2', '=IFERROR(B2,-1)');
      book.set('A3', a3);
      book.set('A5', 0);
      book.value('B5');
      book.put('B2', '=TRANSPOSE(D1:E1)');
      book.value(first);
      const label = `A3 ${a3}, ${first} read first`;
      const values = ['B2', 'B3', 'C2', 'A3'].map((cell) => book.value(cell));
      assert.deepEqual(values, after, label);
      assert.deepEqual(values, ['B2', 'B3', 'C2', 'A3'].map((cell) => freshValue(book, cell)), `${label}, against a fresh calculation`);
    }
  }
});

test('a formula reached from a cycle only through an area of its members stays off it, whichever is read first', () => {
  // C4 reads itself; B8 reads C4 and A3 reads B8's area, so the three are
  // circular and A3 gives no array. B5 reads B3 of A3's area and B8's width
  // comes from B5: only while A3 spills does B5 close a cycle with them.
  for (const first of ['B5', 'A3', 'C4', 'Data!B2']) {
    const book = makeBook(['Sheet1', 'Data']);
    book.set('A3', '=UNIQUE(D8:E8)');
    book.set('B8', '=SEQUENCE(MIN(MAX(LET(x,IFERROR(VLOOKUP(C4,B8:B8,1,FALSE),-1),x*2+1),1),4),Data!B2/2)');
    book.set('B1', '=SEQUENCE(2,4,SUM(TRANSPOSE(Sheet1!D8:E8)))', 'Data');
    book.set('B2', '=INDIRECT("Sheet1!B5")', 'Data');
    book.put('B5', '=18+B3');
    book.value('C9', 'Data');
    book.put('C4', '=SORT(A3:C4)');
    const [cell, sheet] = first.split('!').reverse();
    book.value(cell, sheet);
    const values = ['A3', 'B8', 'C4', 'B5'].map((address) => book.value(address));
    assert.deepEqual([...values, book.value('B2', 'Data')], ['#CYCLE!', '#CYCLE!', '#CYCLE!', 18, 18], `${first} read first`);
  }
});

test('an array that reads a cycle and spills into cells a member reads joins it, in a fresh calculation as after edits', () => {
  // A4 and C8 read each other's results; B7 reads C8 and its area reaches B8,
  // which A4 reads. Through the volatile D6 the cycle is evaluated again in
  // every pass, with B7's area already there.
  const sizes = { plain: '=IFERROR(MATCH(6,B3:C5,0),0)*2', volatile: '=IFERROR(MATCH(6,B3:C5,0),0)*2+D6' };
  for (const [kind, c8] of Object.entries(sizes)) {
    for (const first of ['B7', 'A4', 'C8', 'A1']) {
      const book = makeBook();
      book.set('A4', '=UNIQUE(B8:D8)');
      book.set('B7', '=UNIQUE(C7:C8)');
      book.set('C7', 0);
      book.set('C8', c8);
      book.set('D6', '=INDIRECT("E6")');
      book.value(first);
      assert.deepEqual(['A4', 'B7', 'C8'].map((cell) => book.value(cell)), ['#CYCLE!', '#CYCLE!', '#CYCLE!'], `${kind}, ${first} read first`);
      book.put('E1', 1);
      book.value(first);
      assert.deepEqual(['A4', 'B7', 'C8'].map((cell) => book.value(cell)), ['#CYCLE!', '#CYCLE!', '#CYCLE!'], `${kind}, ${first} read first after an edit`);
    }
  }
});

test('an array whose area met an area asked for with values computed in a cycle stays off it, whichever is read first', () => {
  const cases = [
    {
      // D4 reads C1, C1 reads E7, E7's width comes from Data!E3, which reads
      // Data!C1, which reads D4: a cycle, so E7 asks for no area. D8 reads
      // nothing of it; read after E7 had spilled with a width computed in
      // the cycle, it met E7's area and was held circular.
      cells: [
        ['C1', '=COUNT(C7:E8)'],
        ['D4', '=IFERROR(MATCH(E8,B1:D3,0),0)'],
        ['E7', '=SEQUENCE(2,INDIRECT("Data!E3"))'],
        ['D8', '=UNIQUE(A2:C2)'],
        ['E3', '=COUNTA(B1:C2)', 'Data'],
        ['C1', '=SORT(Sheet1!D4:D4)', 'Data'],
      ],
      expected: { C1: '#CYCLE!', D4: '#CYCLE!', E7: '#CYCLE!', D8: '', E8: '', F8: '', 'Data!E3': '#CYCLE!', 'Data!C1': '#CYCLE!' },
    },
    {
      // D4, Data!A1 and Data!C1 form the cycle. With D8 spilled, E8 is an
      // error and D4 reads no more of B1:D3, so E7 is off the cycle but
      // sized from it: it gives "#CYCLE!" and asks for no area either.
      cells: [
        ['C1', '=COUNT(C7:E8)'],
        ['B2', '=1/0'],
        ['D4', '=IFERROR(MATCH(E8,B1:D3,0),0)+Data!A1'],
        ['E7', '=SEQUENCE(2,INDIRECT("Data!E3"))'],
        ['D8', '=UNIQUE(A2:C2)'],
        ['A1', '=TRANSPOSE(C1:C3)', 'Data'],
        ['E3', '=COUNTA(B1:C2)', 'Data'],
        ['C1', '=SORT(Sheet1!D4:D4)', 'Data'],
      ],
      expected: { C1: '#CYCLE!', D4: '#CYCLE!', E7: '#CYCLE!', D8: '', E8: '#DIV/0!', F8: '', 'Data!A1': '#CYCLE!', 'Data!E3': '#CYCLE!', 'Data!C1': '#CYCLE!' },
    },
  ];
  const read = (book, ref) => book.value(...ref.split('!').reverse());
  cases.forEach(({ cells, expected }, index) => {
    const firsts = ['A1', 'Data!A1', 'E8', ...cells.map(([cell, , sheet]) => (sheet ? sheet + '!' : '') + cell)];
    for (const edited of [false, true]) {
      for (const first of new Set(firsts)) {
        const book = makeBook(['Sheet1', 'Data']);
        for (const [cell, raw, sheet] of cells.slice(0, edited ? -1 : cells.length)) book.set(cell, raw, sheet);
        // After the edit that closes the cycle, with everything read before it.
        if (edited) {
          for (const ref of Object.keys(expected)) read(book, ref);
          book.put('C1', cells[cells.length - 1][1], 'Data');
        }
        read(book, first);
        const values = Object.fromEntries(Object.keys(expected).map((ref) => [ref, read(book, ref)]));
        assert.deepEqual(values, expected, `case ${index + 1}, ${edited ? 'after the edit, ' : ''}${first} read first`);
      }
    }
  });
});

test('an array that reads a cycle and meets a member array\'s area stays on it after an edit elsewhere, whichever is read first', () => {
  // D4 and E7 read each other; D8 reads D4, and its area D8:E10 meets E7's
  // E7:F8, so E7's room depends on D8's size, taken from the cycle. Through
  // the volatile D4 each pass evaluates the cycle again, D8 then meeting E7
  // only once before E7 is fixed.
  for (const first of ['E9', 'D8', 'E7', 'D4', 'G7']) {
    const book = makeBook(['Sheet1', 'Other']);
    book.set('D4', '=E7+N(INDIRECT("A1"))');
    book.set('E7', '=TRANSPOSE(C3:D4)');
    book.set('D8', '=SORT(D3:E5)');
    book.value(first);
    const cells = ['D4', 'E7', 'D8', 'E9'];
    const expected = ['#CYCLE!', '#CYCLE!', '#CYCLE!', 0];
    assert.deepEqual(cells.map((cell) => book.value(cell)), expected, `${first} read first`);
    book.put('A1', 5, 'Other');
    book.value(first);
    assert.deepEqual(cells.map((cell) => book.value(cell)), expected, `${first} read first after an edit`);
    assert.deepEqual(expected, cells.map((cell) => freshValue(book, cell)), 'as a fresh calculation finds');
  }
});

test('two arrays circular through their areas come back to values when an edit to what one read with its own values breaks the cycle', () => {
  // E5 asks for E5:E8 while D8 gives more than 1, which D8:G10 meets. With
  // D8 at "#CYCLE!" E5 does not read A1, so only its reads with its own
  // values tie it to A1: once A1 is 0, E5 asks for no area and D8 spills.
  for (const first of ['D10', 'D8', 'E5']) {
    const book = makeBook();
    book.set('A1', 9);
    book.set('E5', '=SEQUENCE(MIN(IF(D8>1,A1,7),4))');
    book.set('D8', '=SEQUENCE(3,4,2)');
    assert.deepEqual(['D8', 'E5'].map((cell) => book.value(cell)), ['#CYCLE!', '#CYCLE!']);
    book.put('A1', 0);
    book.value(first);
    const cells = ['D8', 'E5', 'D10'];
    const expected = [2, '#NUM!', 10];
    assert.deepEqual(cells.map((cell) => book.value(cell)), expected, `${first} read first`);
    assert.deepEqual(cells.map((cell) => freshValue(book, cell)), expected, 'as a fresh calculation finds');
  }
});

test('an array read before the other arrays of its sheet gives what it gives once they are read', () => {
  // B1 and A2 read nothing, so reading B1 or D1 first reads no empty cell
  // that would install the sheet's arrays: B1 must not spill into A2's area
  // before A2 has asked for it.
  for (const first of ['B1', 'D1', 'B3', 'Sheet1!E1']) {
    const book = makeBook(['Sheet1', 'Data']);
    book.set('B1', '=SEQUENCE(3)', 'Data');
    book.set('A2', '=SEQUENCE(4,2)', 'Data');
    book.set('D1', '=IFERROR(B1*10,"blocked")', 'Data');
    book.set('E1', '=IFERROR(Data!B1+100,"blocked")');
    const [cell, sheet] = first.startsWith('Sheet1!') ? [first.slice(7), 'Sheet1'] : [first, 'Data'];
    const firstValue = book.value(cell, sheet);
    const values = ['B1', 'A2', 'D1', 'B3'].map((address) => book.value(address, 'Data'));
    assert.deepEqual([...values, book.value('E1')], ['#SPILL!', '#SPILL!', 'blocked', 0, 'blocked'], `${first} read first`);
    assert.deepEqual(firstValue, book.value(cell, sheet), `${first} read first gives its settled value at once`);
  }
});

test('the area a circular array asked for before a change of its inputs is its own again only once asked again', () => {
  const cases = [
    {
      // With C7 at 0, B5 is two rows high and D8 reads C6 of its area: a
      // cycle. Once C7 is emptied both rows of C7:D8 are the same, B5 is one
      // row high and D8 reads nothing of it.
      cells: { B5: '=UNIQUE(C7:D8)', C7: 0, D7: 0, D8: '=MAX(C6:D6)' },
      edit: ['C7', ''],
      firsts: ['D8', 'B5', 'C6', 'A1'],
      expected: { B5: '', C5: 0, B6: 0, D8: 0 },
    },
    {
      // C2 reads C3 of its own area; B3 reads C4 of it, E3 reads B3 and B4,
      // B4 reads B3, and C2 reads E3. A change of B3's input leaves C2's area
      // as it was: the formulas that read it stay on the cycle.
      cells: { C2: '=TRANSPOSE(C3:E3)', B3: '=SEQUENCE(1,1,MATCH(9,C4:E6,0))', E3: '=IF(SUM(SORT(B3:C4))>2,INDIRECT("A7"),1)', B4: '=SUM(A1:B3)' },
      edit: ['E4', 1],
      firsts: ['B4', 'B3', 'C2', 'E3', 'H8'],
      expected: { C2: '#CYCLE!', B3: '#CYCLE!', E3: '#CYCLE!', B4: '#CYCLE!' },
    },
    {
      // C7 reads B6, which reads D8 of C7's area; B8's area meets C7's, so
      // C7 asks for the same area again without spilling: still a cycle.
      cells: { B6: '=COUNT(D8:D8)', C7: '=SORT(A4:B6)', B8: '=UNIQUE(D6:E6)' },
      edit: ['A6', ''],
      firsts: ['B6', 'C7', 'B8', 'D8', 'H8'],
      expected: { B6: '#CYCLE!', C7: '#CYCLE!', B8: '', C8: '' },
    },
    {
      // C5 reads itself; B2 closed a cycle C5 -> C7 -> E4 of E2's area -> E2
      // -> C1 -> C6 of C5's circular area. Without B2, C5 asks for C5:C7,
      // blocked by C7, so C6 is empty and C7, E2 and C1 are off the cycle.
      cells: { B2: '=C5', C5: '=UNIQUE(C5:C7)', C7: '=SUM(SORT(D4:E6))', E2: '=TRANSPOSE(A1:C2)', C1: '=C6' },
      edit: ['B2', ''],
      firsts: ['C7', 'C1', 'E2', 'C6', 'H8'],
      expected: { C7: 0, C5: '#CYCLE!', C1: 0, E2: '' },
    },
    {
      // E3 reads itself and asked for E3:F5; A8 reads E4 of that area. The
      // new E5 reads A8 and blocks the area E3 asks for again: E4 is empty
      // and A8 and E5 are off the cycle.
      cells: { E3: '=UNIQUE(D3:E5)', D4: 6, A8: '=COUNTA(E4#)' },
      edit: ['E5', '=MAX(A6:A8)'],
      firsts: ['A8', 'E3', 'E4', 'E5', 'H8'],
      expected: { E3: '#CYCLE!', E4: 0, A8: '#VALUE!', E5: '#VALUE!' },
    },
  ];
  for (const { cells, edit, firsts, expected } of cases) {
    for (const first of firsts) {
      const book = makeBook();
      for (const [cell, raw] of Object.entries(cells)) book.set(cell, raw);
      book.value('H8');
      book.put(...edit);
      book.value(first);
      const shown = Object.keys(expected);
      const values = shown.map((cell) => book.value(cell));
      assert.deepEqual(values, Object.values(expected), `${shown[0]}: ${first} read first`);
      assert.deepEqual(values, shown.map((cell) => freshValue(book, cell)), `${shown[0]}: ${first} read first, against a fresh calculation`);
    }
  }
});

test('a cell another array claimed before a change of its inputs is read as a fresh calculation reads it', () => {
  // With B5 at 0, C4 spills two rows. B5 then reads C5: read as empty, it
  // gives "", both rows of B4:B5 are the same and C4 is one row high, so B5
  // reads nothing of C4. A1 has the sheet's arrays evaluate B5 before C4.
  for (const first of ['C4', 'B5', 'A1', 'C5', 'H9']) {
    const book = makeBook();
    book.set('A1', '=SORT(B5:C7)');
    book.set('C4', '=UNIQUE(B4:B5)');
    book.set('B5', 0);
    assert.deepEqual(['C4', 'C5'].map((cell) => book.value(cell)), ['', 0]);
    book.put('B5', '=TRANSPOSE(C5:C5)');
    book.value(first);
    const cells = ['C4', 'B5', 'A1'];
    const values = cells.map((cell) => book.value(cell));
    assert.deepEqual(values, ['', '', ''], `${first} read first`);
    assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${first} read first, against a fresh calculation`);
  }
});

test('a read that met a cycle gives #CYCLE! when evaluating the members again puts off a read', () => {
  // A1 and B1 read each other, and the volatile A1 sends the cycle round
  // again after any edit; D1 reads itself. C1 reads D1 and an empty cell of
  // Calc, whose arrays are due to be installed after the edit there:
  // evaluated again under A1 while the cycle is confirmed, C1 puts that off.
  for (const first of ['B1', 'A1', 'C1']) {
    const book = makeBook(['Sheet1', 'Calc']);
    book.set('A1', '=IFERROR(B1,0)+C1*0+7+N(OFFSET(E1,0,0))');
    book.set('B1', '=A1');
    book.set('C1', '=IFERROR(D1,0)+SUM(Calc!A1)');
    book.set('D1', '=SUM(D1:D2)');
    for (const cell of ['A1', 'B1', 'C1', 'D1']) book.value(cell);
    book.put('B5', 1, 'Calc');
    const values = { [first]: book.value(first) };
    for (const cell of ['A1', 'B1', 'C1', 'D1']) values[cell] = book.value(cell);
    assert.deepEqual(values, { A1: '#CYCLE!', B1: '#CYCLE!', C1: 0, D1: '#CYCLE!' }, `${first} read first`);
  }
});

test('a cycle confirmed before another sheet\'s arrays are installed keeps only what its members at #CYCLE! close, whichever is read first', () => {
  // B6 reads itself and C4 of C3's area; C3 reads B6. With B6's provisional
  // 0, C3 spills into C3:C4; with B6 at "#CYCLE!" it asks for C3:C5, which
  // the value in C5 blocks, so only B6 is circular. B4, read by C3, reads an
  // empty cell of Other once E5 fills E6: read first under C3 while the
  // cycle is confirmed, it puts off installing Other's arrays.
  const cells = ['C3', 'C4', 'B4', 'B6', 'E6'];
  for (const first of [...cells, 'E5', 'I12']) {
    const book = makeBook(['Sheet1', 'Other']);
    book.set('C3', '=UNIQUE(B4:B6)');
    book.set('B4', '=IF(E6,Other!A1,0)');
    book.set('C5', 5);
    book.set('B6', '=IFERROR(B6+C4,0)');
    book.set('E5', '=SEQUENCE(2)');
    book.value(first);
    assert.deepEqual(cells.map((cell) => book.value(cell)), ['#SPILL!', 0, 0, '#CYCLE!', 2], `${first} read first`);
  }
});

test('an array sized from a new spill that reads the array\'s area is blocked, not circular, whichever is stored or read first', () => {
  // A5's height counts D1, which C1's new spill fills; C1 reads A6 of A5's
  // area. Counting D1, A5 wants A5:A7 and the value in A7 blocks it, so C1
  // reads A6 as empty. Met as a cycle, its confirmation must count D1 as
  // the single read of it does, or A5 keeps A6 and the cycle closes.
  for (const c1First of [false, true]) {
    for (const first of ['A5', 'A6', 'C1', 'D1', 'H9']) {
      const book = makeBook();
      if (c1First) book.set('C1', 0);
      book.set('D2', 5);
      book.set('E1', 0);
      book.set('A5', '=SEQUENCE(COUNTA(D1:E2))');
      for (const cell of ['A5', 'A6', 'C1', 'D1']) book.value(cell);
      book.put('C1', '=SORT(A6:B6)');
      book.put('A7', 'x');
      book.value(first);
      const cells = ['A5', 'A6', 'C1', 'D1'];
      const values = cells.map((cell) => book.value(cell));
      const label = `${first} read first, C1 stored ${c1First ? 'first' : 'last'}`;
      assert.deepEqual(values, ['#SPILL!', 0, '', ''], label);
      assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${label}, against a fresh calculation`);
    }
  }
});

test('a formula let go again by the same kept cycle within one read stays off it, whichever is read first', () => {
  // A1, D3 and D4 read one another; E1 reads D4's area, which the value in
  // E5 blocks. With the members at #CYCLE! E1 leaves the cycle each time it
  // is met after an edit, as in a fresh calculation: it is not held circular.
  const cells = ['A1', 'D3', 'D4', 'E1', 'F2'];
  for (const first of [...cells, 'H9']) {
    const book = makeBook();
    book.set('A1', '=OFFSET(A1,5,2)-IFERROR(MATCH(0,D2:E3,0),0)');
    book.set('E1', '=TRANSPOSE(D5:E6)');
    book.set('D3', '=COUNTA(D2:E4)');
    book.set('D4', '=UNIQUE(A1:C2)');
    book.value('C9');
    book.put('E5', '5');
    book.value('B3');
    book.put('I12', '');
    book.value(first);
    const values = cells.map((cell) => book.value(cell));
    assert.deepEqual(values, ['#CYCLE!', '#CYCLE!', '#CYCLE!', '', ''], `${first} read first`);
    assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${first} read first, against a fresh calculation`);
  }
});

test('a formula that reads its own cell past a circular array\'s area stays on its own cycle when let go again, whichever is read first', () => {
  // E5 reads E7 of its own area through D6. E8 reads E7, then itself: while
  // that cycle is confirmed E7 gives "#CYCLE!", SUM stops there and E8
  // leaves it, but once it is fixed E7 is empty and E8 meets itself, a cycle
  // of its own whatever E5 and D6 give. B4 is volatile and reads E8, so an
  // edit anywhere sends E8 round again; A4 reads B4 and itself.
  const arrays = { E5: '=SORT(D4:D6)', D6: '=E7', E8: '=IFERROR(SUM(E7,E8),-1)' };
  const workbooks = [arrays, { ...arrays, B4: '=OFFSET(E8,0,0)', A4: '=A4+B4' }];
  for (const formulas of workbooks) {
    const cells = [...Object.keys(formulas), 'E7'];
    const expected = cells.map((cell) => (cell === 'E7' ? 0 : '#CYCLE!'));
    for (const edited of [false, true]) {
      for (const first of cells) {
        const book = makeBook();
        for (const [cell, formula] of Object.entries(formulas)) book.set(cell, formula);
        if (edited) {
          for (const cell of GRID) book.value(cell);
          book.put('I12', 1);
        }
        book.value(first);
        const label = `${first} read first of ${cells.length - 1} formulas${edited ? ' after an edit' : ''}`;
        const values = cells.map((cell) => book.value(cell));
        assert.deepEqual(values, expected, label);
        assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${label}, against a fresh calculation`);
      }
    }
  }
});

test('a value typed where a circular array would spill with its own values breaks the cycle as a fresh calculation finds', () => {
  // C5 reads B3 of B2's area. While they give "#CYCLE!", B2 asks for B2:B4;
  // with their own values it asks for B2:B5, which the new B5 blocks.
  const book = makeBook();
  book.set('B2', '=UNIQUE(Sheet1!C3:C6)');
  book.set('C3', '=$C$8');
  book.set('C5', '=LET(s,SEQUENCE(2),s+B$3)');
  for (const cell of GRID) book.value(cell);
  assert.deepEqual([book.value('B2'), book.value('C5')], ['#CYCLE!', '#CYCLE!']);
  book.put('B5', '=4');
  for (let pass = 0; pass < 2; pass++) for (const cell of GRID) book.value(cell);
  const cells = ['B2', 'C5', 'C6'];
  const values = cells.map((cell) => book.value(cell));
  assert.deepEqual(values, ['#SPILL!', 1, 2]);
  assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), 'against a fresh calculation');
});

test('a circular array whose area a new formula blocks is not met through its old area, whichever is read first', () => {
  // B7 reads itself and, with C8 empty, asks for B7:C8 as its circular area.
  // The new C8 blocks it; D4 reads B8 of the old area and C8 reads D4, so
  // while B7 counted the old area as its own they closed a cycle with it.
  const cells = ['B7', 'C8', 'D4', 'B8'];
  const expected = ['#CYCLE!', 0, 0, 0];
  for (const first of [...cells, 'I12']) {
    const book = makeBook();
    book.set('D4', '=B8');
    book.set('B7', '=UNIQUE(B7:C8)');
    book.value('I12');
    book.put('C8', '=SORT(D4:E4)');
    book.value(first);
    const values = cells.map((cell) => book.value(cell));
    assert.deepEqual(values, expected, `${first} read first`);
    assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${first} read first, against a fresh calculation`);
  }
});

test('formulas met on a cycle only through an array evaluated for another\'s room stay off it, however often the cells are read', () => {
  // B8 reads C8 of its own area, so it is circular whatever D6 and C7 give.
  // Its area meets D6's: D6 evaluates it before spilling and meets itself
  // through it, as does C7, which reads D7 of D6's area. Reading E6 again
  // confirms its cycle with D16 again, which sends D1, and so D6, C7 and
  // B8, round again: D6 and C7, let go together, are met that way again.
  const reads = [['C14', 'E6', 'E6'], ['D6', 'E6', 'E6'], ['B8', 'E6', 'E6'], [...GRID, ...GRID]];
  for (const cells of reads) {
    const book = makeBook();
    book.set('D1', '=UNIQUE(C16:D16)');
    book.set('D6', '=SEQUENCE(3,1,D1)');
    book.set('E6', '=D16+E6');
    book.set('C7', '=SEQUENCE(1)+D7');
    book.set('B8', '=TRANSPOSE(C6:D8)');
    book.set('C14', '=E1');
    book.set('A15', '=SORT(A14:C15)');
    book.set('B15', 3);
    book.set('D16', '=SUM(D15:D16)');
    for (const cell of cells) book.value(cell);
    const label = cells.length > 3 ? 'every cell read twice' : `${cells.join(', ')} read`;
    assert.deepEqual(['D6', 'D7', 'D8', 'C7', 'B8', 'E6'].map((cell) => book.value(cell)), [0, 1, 2, 2, '#CYCLE!', '#CYCLE!'], label);
  }
});

test('formulas met on a cycle only through an array evaluated for another\'s room stay off it when met so again, whichever is read first', () => {
  // Much the same workbook on three sheets, with C7 volatile. After an
  // edit, confirming the cycles of Data!D6 and Calc!E6 sends Calc!D1, and
  // so D6, C7 and B8, round again within one read.
  for (const first of ['D6', 'D7', 'C7', 'B8', 'A1']) {
    const book = makeBook(['Sheet1', 'Data', 'Calc']);
    book.set('C4', '=Calc!E1', 'Data');
    book.set('D4', '=1/0', 'Data');
    book.set('A5', '=SORT(A4:C5)', 'Data');
    book.set('B5', 3, 'Data');
    book.set('D6', '=SUM(D4:D6)', 'Data');
    book.set('D1', '=UNIQUE(Data!C6:E6)', 'Calc');
    book.set('D6', '=SEQUENCE(3,1,SUM(D1))', 'Calc');
    book.set('E6', '=SEQUENCE(1,1,Data!D6+E6)', 'Calc');
    book.set('C7', '=SEQUENCE(1)+OFFSET(A1,6,3)', 'Calc');
    book.set('B8', '=TRANSPOSE(C6:D8)', 'Calc');
    book.set('B8', '=SEQUENCE(Calc!D1)');
    book.value('F8');
    book.put('I20', 3);
    book.value(first, 'Calc');
    const values = ['D6', 'D7', 'D8', 'C7', 'B8', 'E6'].map((cell) => book.value(cell, 'Calc'));
    assert.deepEqual(values, [0, 1, 2, 2, '#CYCLE!', '#CYCLE!'], `${first} read first`);
  }
});

test('two arrays whose areas meet while one reads the other\'s area are circular at the first read of any of their cells', () => {
  // A8 spills into B8 of B7's area, and B7 reads D8 of A8's area through
  // B1. The sheet's arrays are installed before the first read, so A8 meets
  // B7 there once; B7 judges the meeting again before the read shows, meets
  // A8 again, and the two undo each other: a cycle through their areas.
  for (const first of ['A8', 'B7', 'B1', 'D8']) {
    const book = makeBook();
    book.set('B1', '=D8');
    book.set('B7', '=SEQUENCE(2)+B1');
    book.set('A8', '=SEQUENCE(1,4)');
    const firstValue = book.value(first);
    const values = ['A8', 'B7', 'B1', 'D8'].map((cell) => book.value(cell));
    assert.deepEqual(values, ['#CYCLE!', '#CYCLE!', '#CYCLE!', 0], `${first} read first`);
    assert.equal(firstValue, book.value(first), `${first} read first gives its settled value at once`);
  }
});

test('an array read below another cycle\'s member reads a member\'s area as the fixed cycle leaves it, whichever is read first', () => {
  // A1, B1 and C6 are circular, and C6, giving "#CYCLE!", claims C6:D7;
  // E1 reads its own area. B7, read below E1 while the cycles are
  // confirmed, is not on C6's cycle (C6 reaches it only through B8, which
  // B7 covers only if it reads D7 as "#CYCLE!"). It reads D7 as the fixed
  // cycle leaves it, empty, asks for B7 alone, and B3 reads B8 as empty.
  // Confirmed again after the edit, B7 once came before C6 and read D7 as
  // empty while other orders read "#CYCLE!" there.
  const data = {
    A1: '=SUM(C5:D6)',
    B1: '=SUM(A1:B3)',
    C1: '=Calc!E6',
    E1: '=FILTER(C1:E3,C1:E3>0,"none")',
    C3: '=SUM(B6:C7)',
    C6: '=UNIQUE(B1:C2)',
    B7: '=UNIQUE(D7:D8)',
  };
  const cells = ['B7', 'B3', 'C6', 'B1', 'A1'];
  for (const first of [...cells, 'C3', 'E1', 'C12']) {
    const book = makeBook(['Sheet1', 'Data', 'Calc']);
    for (const [cell, formula] of Object.entries(data)) book.set(cell, formula, 'Data');
    book.set('C4', '=Data!B1', 'Calc');
    book.set('A5', '=SORT(A4:C6)', 'Calc');
    book.value('C12', 'Data');
    book.put('B3', '=SUM(B8)', 'Data');
    book.value(first, 'Data');
    assert.deepEqual(cells.map((cell) => book.value(cell, 'Data')), ['', 0, '#CYCLE!', '#CYCLE!', '#CYCLE!'], `${first} read first`);
  }
});

test('an array that reads a cycle meets a member array\'s area when evaluated again below a member, whichever is read first after it is typed', () => {
  // E3 reads itself, E2 reads E7's results and E7 reads E3: a cycle, where
  // E7 asks for E7:F8. The new D8 reads E3 and spills into E8, so E7's room
  // depends on D8's size, taken from the cycle: D8 joins it. Evaluated again
  // below E3, D8 still showed its first spill when E7 claimed its area, and
  // installing it unchanged again it never met E7.
  const cells = ['D8', 'E8', 'E7', 'E3', 'E2'];
  for (const first of [...cells, 'A1']) {
    const book = makeBook();
    book.set('E2', '=SUM(E7#)');
    book.set('E3', '=SEQUENCE(MIN(MAX(COUNTA(D1:E3),1),4))');
    book.set('E7', '=UNIQUE(D3:E4)');
    book.value('I12');
    book.put('D8', '=SORT(D3:E3)');
    book.value(first);
    const values = cells.map((cell) => book.value(cell));
    assert.deepEqual(values, ['#CYCLE!', 0, '#CYCLE!', '#CYCLE!', '#CYCLE!'], `${first} read first`);
    assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${first} read first, against a fresh calculation`);
  }
});

test('a cell of a circular array\'s area asked for before a change of its inputs does not have the array evaluated first, whichever is read first', () => {
  // D2, B1 (through E7 of E6's area), E6 and A5 form a cycle while A1 is
  // empty. With A1 an error, D2 gives that error whatever B1 gives, so A5
  // and A6 give the same and E6 is one row high: no cycle. Only with A5 at
  // "#CYCLE!" would E6 reach E7 again; evaluated before a read of E7, it
  // met the cycle that way.
  const cells = ['D2', 'A5', 'E6', 'E7', 'B1'];
  for (const first of [...cells, 'A1']) {
    const book = makeBook();
    book.set('B1', '=E7');
    book.set('D2', '=SUM(A1:B1)');
    book.set('A5', '=SEQUENCE(1,1,D2)');
    book.set('A6', '=1/0');
    book.set('E6', '=UNIQUE(A5:A6)');
    assert.deepEqual(cells.map((cell) => book.value(cell)), ['#CYCLE!', '#CYCLE!', '#CYCLE!', 0, '#CYCLE!']);
    book.put('A1', '=1/0');
    book.value(first);
    const values = cells.map((cell) => book.value(cell));
    assert.deepEqual(values, ['#DIV/0!', '#DIV/0!', '#DIV/0!', 0, 0], `${first} read first`);
    assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${first} read first, against a fresh calculation`);
  }
});

test('an array whose reads come back to its area through another formula is circular though another array meets its area, whichever is stored or read first', () => {
  // C1's area C1:C3 meets B2's B2:C2, and E6 reads C3 of it: C1 reads E6.
  // Blocked by B2, C1 spills nowhere, yet it is as circular as if it read C3
  // itself, and, giving "#CYCLE!", it leaves B2 room.
  const arrays = [['C1', '=TRANSPOSE(C6:E6)'], ['B2', '=UNIQUE(A6:B7)']];
  const cells = ['C1', 'B2', 'C2', 'E6'];
  for (const stored of [arrays, arrays.slice().reverse()]) {
    for (const first of [...cells, 'C3', 'H9']) {
      const book = makeBook();
      for (const [cell, formula] of stored) book.set(cell, formula);
      const label = `${stored[0][0]} stored first, ${first} read first`;
      assert.deepEqual(cells.map((cell) => book.value(cell)), ['#SPILL!', '#SPILL!', 0, 0], label);
      book.put('E6', '=C3+1');
      book.value(first);
      const values = cells.map((cell) => book.value(cell));
      assert.deepEqual(values, ['#CYCLE!', '', '', '#CYCLE!'], `${label} after E6 set`);
      assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${label}, against a fresh calculation`);
      book.put('E6', 5);
      assert.deepEqual(cells.map((cell) => book.value(cell)), ['#SPILL!', '#SPILL!', 0, 5], `${label}, then the cycle broken`);
    }
  }
});

test('formulas let go after joining a cycle through an array\'s new area stay on it when they join it so again, whichever is read first', () => {
  // E1 and C3 are circular: E1 sums C4:D5 (through the volatile OFFSET),
  // and C4 is in C3's area. With C3 fixed, B5 reads C4 as empty and spills
  // B5:D5; E1 reads D5, and D4, which reads C5.
  // Confirmed with C3 claiming C4 at "#CYCLE!", B5 spills nothing, so B5 and
  // D4 are let go, and with their own values they close the cycle again.
  // Met so through B5's new area in a fresh calculation, they were let go
  // each time and ended with their values; after an edit elsewhere, which
  // evaluates the cycle again through the volatile E1, they were met on the
  // stack and held.
  const cells = ['E1', 'C3', 'D4', 'B5'];
  for (const edited of [false, true]) {
    for (const first of [...cells, 'C4', 'D5', 'I12']) {
      const book = makeBook();
      book.set('E1', '=SUM(OFFSET(A1,3,2,2,2))');
      book.set('C3', '=TRANSPOSE(D1:E1)');
      book.set('D4', '=IF(SUM(C5:D6)>0,COUNTA(E5#),B4)');
      book.set('B5', '=SEQUENCE(MIN(MAX(C4,1),4),3)');
      if (edited) {
        book.value('I12');
        book.put('H12', 1);
      }
      book.value(first);
      const label = `${first} read first${edited ? ' after an edit' : ''}`;
      const values = cells.map((cell) => book.value(cell));
      assert.deepEqual(values, cells.map(() => '#CYCLE!'), label);
      assert.deepEqual([book.value('C5'), book.value('D5')], [0, 0], label);
      assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${label}, against a fresh calculation`);
    }
  }
});

test('an array left without its area by another\'s claim is circular through it when a reader of it sizes the array, whichever is stored or read first', () => {
  // B2 asks for B2:D2 and C1 for C1:C2: they meet at C2. A4 reads D2 of
  // B2's area and B2 reads A4, so B2 is circular through its area whether
  // or not it spilled before C1 claimed; at "#CYCLE!" it leaves C1 room.
  // A value at D2 blocks B2 outright: the cycle comes with clearing it.
  const cells = ['B2', 'A4', 'C1', 'C2'];
  for (const c1First of [false, true]) {
    for (const edited of [false, true]) {
      for (const first of [...cells, 'D2', 'H9']) {
        const book = makeBook();
        if (c1First) book.set('C1', '=SEQUENCE(2)');
        book.set('B2', '=TRANSPOSE(A4:A6)');
        book.set('A4', '=D2');
        if (!c1First) book.set('C1', '=SEQUENCE(2)');
        if (edited) {
          book.set('D2', 5);
          for (const cell of GRID) book.value(cell);
          book.put('D2', '');
        }
        const label = `${first} read first, C1 stored ${c1First ? 'first' : 'last'}${edited ? ', after D2 was cleared' : ''}`;
        book.value(first);
        const values = cells.map((cell) => book.value(cell));
        assert.deepEqual(values, ['#CYCLE!', '#CYCLE!', 1, 2], label);
        assert.deepEqual(values, cells.map((cell) => freshValue(book, cell)), `${label}, against a fresh calculation`);
      }
    }
  }
});

test('an array sized from another array\'s area read before that one spilled there does not block it, whichever is stored or read first', () => {
  // E1's height comes from D3 of C3's area, through A5. Read as empty before
  // C3 spills, D3 makes E1 three rows high, meeting C3's area at E3; with C3
  // spilled, D3 is "" and E1 asks for E1:G2, which meets C2's area alone.
  const cells = { E1: '=UNIQUE(A4:C6)', C2: '=TRANSPOSE(H1:H3)', C3: '=TRANSPOSE(D5:E7)', B4: 'a', A5: '=D3' };
  const cases = [
    { stored: ['E1', 'C2', 'C3'], expected: { E1: '#SPILL!', C2: '#SPILL!', C3: '', A5: '', E3: '' } },
    { stored: ['C2', 'E1', 'C3'], expected: { E1: '#SPILL!', C2: '#SPILL!', C3: '', A5: '', E3: '' } },
    { stored: ['E1', 'C3'], expected: { E1: '', C3: '', A5: '', E3: '' } },
    { stored: ['C3', 'E1'], expected: { E1: '', C3: '', A5: '', E3: '' } },
  ];
  for (const { stored, expected } of cases) {
    for (const edited of [false, true]) {
      for (const first of [...stored, 'A5', 'D2', 'I12']) {
        const book = makeBook();
        for (const cell of [...stored, 'B4', 'A5']) book.set(cell, cells[cell]);
        // Clearing an empty cell of C3's area changes no content.
        if (edited) {
          book.value('I12');
          book.put('E3', '');
        }
        book.value(first);
        const shown = Object.keys(expected);
        const label = `${stored.join(', ')} stored, ${edited ? 'after an edit, ' : ''}${first} read first`;
        assert.deepEqual(shown.map((cell) => book.value(cell)), Object.values(expected), label);
      }
    }
  }
});

test('an array sized from the area of an array circular on its own meets that area off its cycle, whichever is read first, fresh or after an edit', () => {
  // C3 reads E7, which reads D4 and E4 of C3's area: the two are circular on
  // their own and C3 gives no array, so B5 reads E4 as empty. E1, three rows
  // high, meets C3's area at E3, but C3 gives "#CYCLE!" whatever room it has.
  // E7's OFFSET has each pass evaluate the cycle again.
  const cells = { E1: '=UNIQUE(A4:C6)', C3: '=TRANSPOSE(D5:E7)', B4: 'a', B5: '=E4+5', E7: '=SUM(OFFSET(A1,3,3,2,2))' };
  const expected = { E1: '', C3: '#CYCLE!', B5: 5, E7: '#CYCLE!', E3: '' };
  // An empty cell of C3's area cleared, and a value typed far from all.
  for (const edit of [null, ['E3', ''], ['H9', 1]]) {
    for (const first of ['E1', 'C3', 'B5', 'E7', 'E4', 'I12']) {
      const book = makeBook();
      for (const [cell, raw] of Object.entries(cells)) book.set(cell, raw);
      if (edit) {
        book.value('I12');
        book.put(...edit);
      }
      book.value(first);
      const label = `${edit ? edit[0] + ' set, then ' : ''}${first} read first`;
      assert.deepEqual(Object.keys(expected).map((cell) => book.value(cell)), Object.values(expected), label);
    }
  }
});

test('an array sized from a cycle that reaches a reader of another array\'s area, itself on that cycle, meets it whichever is stored or read first', () => {
  // A6 and C4 read each other; C7 reads D8 of C8's area and C4 reads C7, so
  // C8 is on their cycle. E7's size comes from C2 (A6) and meets C8's area at
  // E8: C7 read that area on the cycle, not before C8 spilled there.
  const cells = { C2: '=A6', C3: 6, C4: '=A6+C7', A6: '=C4', C7: '=D8', C8: '=TRANSPOSE(A6:A8)', E7: '=SORT(C2:C4)' };
  const expected = { E7: '#CYCLE!', C8: '#CYCLE!', C7: '#CYCLE!', A6: '#CYCLE!', C2: '#CYCLE!' };
  const others = Object.keys(cells).filter((cell) => cell !== 'E7');
  for (const stored of [['E7', ...others], [...others, 'E7']]) {
    for (const edited of [false, true]) {
      for (const first of [...stored, 'A1']) {
        const book = makeBook();
        for (const cell of stored) {
          if (edited && cell === 'E7') continue;
          book.set(cell, cells[cell]);
        }
        if (edited) {
          book.value('I12');
          book.put('E7', cells.E7);
        }
        book.value(first);
        const label = `${stored[0]} stored first, ${edited ? 'E7 typed, ' : ''}${first} read first`;
        assert.deepEqual(Object.keys(expected).map((cell) => book.value(cell)), Object.values(expected), label);
      }
    }
  }
});

test('an array sized from a cycle closed only through another array\'s area meets that area on the cycle, whichever is stored or read first', () => {
  // A6 (directly, or through C4 and C7) reads D8 of C8's area and C8 reads
  // A6: circular only through its area. E7's size comes from C2 (A6) and its
  // area meets C8's at E8. Stored first, E7 spilled before C8 did, so A6 had
  // read D8 as empty and E7 did not reach C8 when they met.
  const cases = [
    { cells: { C2: '=A6', C4: '=C7', A6: '=C4', C7: '=D8', C8: '=TRANSPOSE(A6:A8)', E7: '=SORT(C2:C4)' }, C7: '#CYCLE!' },
    { cells: { C2: '=A6', A6: '=D8', C7: '=D8', C8: '=TRANSPOSE(A6:A8)', E7: '=SORT(C2:C4)' }, C7: 0 },
  ];
  const shown = ['E7', 'E8', 'C8', 'C7', 'A6', 'C2'];
  for (const { cells, C7 } of cases) {
    const others = Object.keys(cells).filter((cell) => cell !== 'E7');
    for (const stored of [['E7', ...others], [...others, 'E7']]) {
      for (const first of [...stored, 'E8', 'A1']) {
        const book = makeBook();
        for (const cell of stored) book.set(cell, cells[cell]);
        book.value(first);
        const label = `${stored.join(', ')} stored, ${first} read first`;
        const values = shown.map((cell) => book.value(cell));
        assert.deepEqual(values, ['#CYCLE!', 0, '#CYCLE!', C7, '#CYCLE!', '#CYCLE!'], label);
        assert.deepEqual(values, shown.map((cell) => freshValue(book, cell)), `${label}, against a fresh calculation`);
      }
    }
  }
});
