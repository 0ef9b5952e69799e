'use strict';
// Expected serials are counted from the calendar directly (UTC milliseconds
// from 30 December 1899); weekdays are those of the real calendar
// (1 January 2024 was a Monday).
const test = require('node:test');
const assert = require('node:assert/strict');
const { engine, sheetContext, checkTable } = require('./sheet-context.js');

const serial = (y, m, d) => (Date.UTC(y, m - 1, d) - Date.UTC(1899, 11, 30)) / 86400000;
const MON_1_JAN_2024 = serial(2024, 1, 1);
const FRI_5_JAN_2024 = serial(2024, 1, 5);
const SUN_7_JAN_2024 = serial(2024, 1, 7);

test('DATE rolls months and days over and keeps the 1900 boundary', () => {
  checkTable([
    ['=DATE(2024,13,1)', serial(2025, 1, 1)],
    ['=DATE(2024,3,0)', serial(2024, 2, 29)],
    ['=DATE(2023,3,0)', serial(2023, 2, 28)],
    ['=DATE(2024,1,-1)', serial(2023, 12, 30)],
    ['=DATE(2024,-1,15)', serial(2023, 11, 15)],
    ['=DATE(99,1,1)', serial(1999, 1, 1)],
    ['=DATE(0,1,1)', 2],
    ['=DATE(1900,1,1)', 2],
    ['=DATE(1900,3,1)', 61],
    ['=DATE(2024.9,1.9,1.9)', MON_1_JAN_2024],
    ['=DATE(10000,1,1)', '#NUM!'],
    ['=DATE(-1,1,1)', '#NUM!'],
    ['=DATE(2024,1,1E300)', '#NUM!'],
  ]);
});

test('YEAR, MONTH, DAY and the time-of-day functions', () => {
  checkTable([
    ['=YEAR(0)', 1899],
    ['=MONTH(0)', 12],
    ['=DAY(0)', 30],
    ['=DAY(60)', 28],
    ['=DAY(61)', 1],
    [`=MONTH(${serial(2024, 2, 29)}.75)`, 2],
    ['=YEAR(1E9)', '#VALUE!'],
    ['=TIME(25,0,0)', 1 / 24],
    ['=TIME(12,30,30)', 45030 / 86400],
    ['=TIME(0,-1,0)', '#NUM!'],
    ['=TIME(0,0,86400)', 0],
    ['=HOUR(-0.25)', 18],
    ['=HOUR(1.5)', 12],
    ['=MINUTE(TIME(10,41,0))', 41],
    ['=SECOND(59.6/86400)', 0],
    ['=MINUTE(59.6/86400)', 1],
    ['=HOUR(0.9999999)', 0],
    ['=DAYS(10.7,2.1)', 8],
    ['=DAYS(2.1,10.7)', -8],
  ]);
});

test('EDATE and EOMONTH clamp to the month end across leap years', () => {
  checkTable([
    [`=EDATE(${serial(2024, 1, 31)},1)`, serial(2024, 2, 29)],
    [`=EDATE(${serial(2023, 1, 31)},1)`, serial(2023, 2, 28)],
    [`=EDATE(${serial(2024, 3, 31)},-13)`, serial(2023, 2, 28)],
    [`=EDATE(${serial(2024, 1, 15)}.5,1.9)`, serial(2024, 2, 15)],
    [`=EOMONTH(${serial(2024, 3, 15)},-1)`, serial(2024, 2, 29)],
    [`=EOMONTH(${serial(2024, 12, 1)},2)`, serial(2025, 2, 28)],
    ['=EDATE(1E9,1)', '#VALUE!'],
  ]);
});

test('WEEKDAY, WEEKNUM and ISOWEEKNUM', () => {
  checkTable([
    [`=WEEKDAY(${SUN_7_JAN_2024})`, 1],
    [`=WEEKDAY(${SUN_7_JAN_2024},2)`, 7],
    [`=WEEKDAY(${SUN_7_JAN_2024},3)`, 6],
    [`=WEEKDAY(${SUN_7_JAN_2024},11)`, 7],
    [`=WEEKDAY(${SUN_7_JAN_2024},12)`, 6],
    [`=WEEKDAY(${SUN_7_JAN_2024},17)`, 1],
    [`=WEEKDAY(${MON_1_JAN_2024},16)`, 3],
    [`=WEEKDAY(${SUN_7_JAN_2024},4)`, '#NUM!'],
    ['=WEEKDAY(1E9)', '#NUM!'],
    [`=WEEKNUM(${MON_1_JAN_2024})`, 1],
    [`=WEEKNUM(${SUN_7_JAN_2024})`, 2],
    [`=WEEKNUM(${SUN_7_JAN_2024},2)`, 1],
    [`=WEEKNUM(${serial(2024, 12, 31)},1)`, 53],
    [`=WEEKNUM(${serial(2021, 1, 1)},21)`, 53],
    [`=WEEKNUM(${MON_1_JAN_2024},3)`, '#NUM!'],
    [`=ISOWEEKNUM(${serial(2021, 1, 1)})`, 53],
    [`=ISOWEEKNUM(${serial(2024, 12, 30)})`, 1],
    [`=ISOWEEKNUM(${serial(2026, 1, 1)})`, 1],
    [`=ISOWEEKNUM(${serial(2027, 1, 1)})`, 53],
  ]);
});

test('DAYS360 and YEARFRAC', () => {
  const feb28 = serial(2023, 2, 28);
  const mar31 = serial(2023, 3, 31);
  checkTable([
    [`=DAYS360(${feb28},${mar31})`, 30],
    [`=DAYS360(${feb28},${mar31},TRUE)`, 32],
    [`=DAYS360(${serial(2024, 1, 30)},${serial(2024, 2, 29)})`, 30],
    [`=DAYS360(${serial(2024, 1, 30)},${serial(2024, 2, 29)},TRUE)`, 29],
    [`=DAYS360(${serial(2024, 1, 15)},${serial(2024, 3, 31)})`, 76],
    [`=DAYS360(${mar31},${feb28})`, -30],
    ['=DAYS360(1E9,1)', '#VALUE!'],
    [`=YEARFRAC(${serial(2023, 1, 1)},${serial(2025, 1, 1)},1)`, 2],
    [`=YEARFRAC(${serial(2023, 1, 1)},${serial(2025, 1, 1)},5)`, '#NUM!'],
    [`=YEARFRAC(${serial(2024, 1, 1)},${serial(2024, 7, 1)},1)`, 182 / 366],
    [`=YEARFRAC(${serial(2023, 7, 1)},${serial(2024, 7, 1)},1)`, 184 / 365 + 182 / 366],
    [`=YEARFRAC(${serial(2024, 1, 1)},${serial(2024, 7, 1)})`, 0.5],
    [`=YEARFRAC(${serial(2024, 7, 1)},${serial(2024, 1, 1)},0)`, -0.5],
    [`=YEARFRAC(${serial(2024, 1, 1)},${serial(2024, 7, 1)},2)`, 182 / 360],
    [`=YEARFRAC(${serial(2024, 1, 1)},${serial(2024, 7, 1)},3)`, 182 / 365],
    [`=YEARFRAC(${feb28},${mar31},4)`, 32 / 360],
    [`=YEARFRAC(10,10.5,3)`, 0.5 / 365],
    [`=YEARFRAC(10,10,1)`, 0],
  ]);
});

test('NETWORKDAYS and WORKDAY across weekends, holidays and masks', () => {
  const wed = serial(2024, 1, 3);
  const context = sheetContext({
    A1: wed,
    A2: '#N/A',
    A3: 'not a date',
    A4: serial(2024, 1, 8),
    A5: serial(2024, 1, 9),
    A6: SUN_7_JAN_2024,
    B1: serial(2024, 1, 8),
  });
  checkTable(
    [
      [`=NETWORKDAYS(${MON_1_JAN_2024},${FRI_5_JAN_2024})`, 5],
      [`=NETWORKDAYS(${FRI_5_JAN_2024},${MON_1_JAN_2024})`, -5],
      [`=NETWORKDAYS(${MON_1_JAN_2024},${FRI_5_JAN_2024},${wed})`, 4],
      [`=NETWORKDAYS(${MON_1_JAN_2024},${FRI_5_JAN_2024},A1:A3)`, 4],
      [`=NETWORKDAYS(${MON_1_JAN_2024},${serial(2024, 1, 12)},A1:A6)`, 7],
      [`=NETWORKDAYS(${MON_1_JAN_2024}.9,${FRI_5_JAN_2024}.1)`, 5],
      [`=NETWORKDAYS(${MON_1_JAN_2024},${serial(2024, 12, 31)})`, 262],
      ['=NETWORKDAYS(1,7000001)', 5000000],
      [`=NETWORKDAYS.INTL(${MON_1_JAN_2024},${SUN_7_JAN_2024},"0000011")`, 5],
      [`=NETWORKDAYS.INTL(${MON_1_JAN_2024},${SUN_7_JAN_2024},11)`, 6],
      [`=NETWORKDAYS.INTL(${MON_1_JAN_2024},${SUN_7_JAN_2024},7)`, 5],
      [`=NETWORKDAYS.INTL(${MON_1_JAN_2024},${SUN_7_JAN_2024},"0000000")`, 7],
      [`=NETWORKDAYS.INTL(${MON_1_JAN_2024},${SUN_7_JAN_2024},"1111111")`, '#VALUE!'],
      [`=NETWORKDAYS.INTL(${MON_1_JAN_2024},${SUN_7_JAN_2024},8)`, '#VALUE!'],
      [`=NETWORKDAYS.INTL(${MON_1_JAN_2024},${SUN_7_JAN_2024},"weekend")`, '#VALUE!'],
      [`=NETWORKDAYS.INTL(${MON_1_JAN_2024},${SUN_7_JAN_2024},"12")`, 6],
      [`=WORKDAY(${FRI_5_JAN_2024},1)`, serial(2024, 1, 8)],
      [`=WORKDAY(${FRI_5_JAN_2024},0)`, FRI_5_JAN_2024],
      [`=WORKDAY(${FRI_5_JAN_2024},-1)`, serial(2024, 1, 4)],
      [`=WORKDAY(${FRI_5_JAN_2024},10)`, serial(2024, 1, 19)],
      [`=WORKDAY(${FRI_5_JAN_2024},1,B1)`, serial(2024, 1, 9)],
      [`=WORKDAY(${FRI_5_JAN_2024},1,A4:A5)`, serial(2024, 1, 10)],
      [`=WORKDAY(${serial(2024, 1, 10)},-2,A4:A5)`, serial(2024, 1, 4)],
      [`=WORKDAY(${MON_1_JAN_2024},2610)`, MON_1_JAN_2024 + 3654],
      ['=WORKDAY(1,5000000)', 6999999],
      [`=WORKDAY.INTL(${FRI_5_JAN_2024},1,"0000000")`, serial(2024, 1, 6)],
      [`=WORKDAY.INTL(${FRI_5_JAN_2024},1,17)`, SUN_7_JAN_2024],
      [`=WORKDAY.INTL(${FRI_5_JAN_2024},1,"1111111")`, '#VALUE!'],
      [`=WORKDAY(${FRI_5_JAN_2024},1/0)`, '#DIV/0!'],
    ],
    context
  );
});

test('day loops are bounded: a result beyond the last date is #NUM! at once', () => {
  checkTable([
    ['=WORKDAY(1,1E9)', '#NUM!'],
    ['=WORKDAY(1,-1E9)', '#NUM!'],
    ['=WORKDAY.INTL(1,1E300,"0000001")', '#NUM!'],
  ]);
  const huge = engine.evaluateFormula('=NETWORKDAYS(-1E300,1E300)', {});
  assert.equal(typeof huge, 'number');
  assert.ok(huge > 0);
});

test('an absent holiday list is one empty value, serial 0 (a Saturday)', () => {
  checkTable([
    ['=NETWORKDAYS.INTL(0,6,"0000000")', 6],
    ['=NETWORKDAYS.INTL(0,6,"0000000",100)', 7],
  ]);
});

test('TODAY and NOW read the context clock in local fields and mark the formula volatile', () => {
  let marks = 0;
  const moment = new Date(2024, 1, 29, 13, 30, 0);
  const context = { now: () => moment, markVolatile: () => marks++ };
  checkTable(
    [
      ['=TODAY()', serial(2024, 2, 29)],
      ['=NOW()', serial(2024, 2, 29) + 13.5 / 24],
    ],
    context
  );
  assert.equal(marks, 2);
  const broken = engine.evaluateFormula('=TODAY()', {
    now: () => {
      throw new Error('clock unavailable');
    },
  });
  const today = new Date();
  const expected = serial(today.getFullYear(), today.getMonth() + 1, today.getDate());
  assert.ok(Math.abs(broken - expected) <= 1, `TODAY fell back to ${broken}`);
  assert.ok(Math.abs(engine.evaluateFormula('=TODAY()', { now: () => 'not a date' }) - expected) <= 1);
});
