'use strict';
// Expected values come from the textbook annuity formulas, from schedules and
// declining balances stepped through period by period here, and from roots
// solved by hand (a quadratic for a three-flow IRR).
const test = require('node:test');
const assert = require('node:assert/strict');
const { engine, sheetContext, checkTable } = require('./sheet-context.js');

// Payment of a loan: r·PV/(1 - (1+r)^-n), paid at the end of each period.
const annuityPayment = (r, n, pv) => -(r * pv) / (1 - Math.pow(1 + r, -n));

test('payment, future and present value, number of periods', () => {
  const r = 0.08 / 12;
  checkTable([
    ['=PMT(0,12,1200)', -100],
    ['=PMT(0.08/12,10,10000)', annuityPayment(r, 10, 10000)],
    ['=PMT(0.08/12,10,10000,0,1)', annuityPayment(r, 10, 10000) / (1 + r)],
    ['=PMT(0.01,0,1000)', '#NUM!'],
    ['=FV(0.005,10,-200,-500,1)', 500 * Math.pow(1.005, 10) + (200 * 1.005 * (Math.pow(1.005, 10) - 1)) / 0.005],
    ['=FV(0,10,-200,-500)', 2500],
    ['=FV(0.01,0,-200)', '#NUM!'],
    ['=PV(0.08/12,240,500)', (-500 * (1 - Math.pow(1 + r, -240))) / r],
    ['=PV(0,10,-100,-50)', 1050],
    ['=NPER(0.01,-100,1000)', -Math.log(1 - 0.1) / Math.log(1.01)],
    ['=NPER(0,-100,1000)', 10],
    ['=NPER(0,0,1000)', '#NUM!'],
    ['=NPER(-1,-100,1000)', '#NUM!'],
    ['=NPER(0.1,-50,1000)', '#NUM!'],
  ]);
});

test('RATE converges on the annuity equation or reports #NUM!', () => {
  const rate = engine.evaluateFormula('=RATE(12,-100,1000)', {});
  assert.equal(typeof rate, 'number');
  assert.ok(Math.abs(rate - 0.0292) < 5e-5);
  const residual = 1000 - (100 * (1 - Math.pow(1 + rate, -12))) / rate;
  assert.ok(Math.abs(residual) < 1e-8, `residual ${residual}`);
  checkTable([
    ['=RATE(12,100,1000)', '#NUM!'],
    ['=RATE(0,-100,1000)', '#NUM!'],
    ['=RATE(10,-100,1000)', 0, 1e-9],
  ]);
});

// Schedule by its definition: with type 1 the first payment earns no interest.
function schedule(rate, nper, pv, fv, type) {
  const w = Math.pow(1 + rate, nper);
  const payment = (-rate * (fv + pv * w)) / ((1 + rate * type) * (w - 1));
  const periods = [];
  let balance = pv;
  for (let k = 1; k <= nper; k++) {
    const interest = k === 1 && type === 1 ? 0 : -balance * rate;
    periods.push({ interest, principal: payment - interest });
    balance += payment - interest;
  }
  return periods;
}

test('IPMT, PPMT, CUMIPMT and CUMPRINC follow the period-by-period schedule', () => {
  for (const type of [0, 1]) {
    const periods = schedule(0.0075, 36, 125000, 0, type);
    const cases = [];
    for (const per of [1, 2, 13, 36]) {
      cases.push([`=IPMT(0.0075,${per},36,125000,0,${type})`, periods[per - 1].interest]);
      cases.push([`=PPMT(0.0075,${per},36,125000,0,${type})`, periods[per - 1].principal]);
    }
    const slice = periods.slice(12, 24);
    cases.push([`=CUMIPMT(0.0075,36,125000,13,24,${type})`, slice.reduce((s, p) => s + p.interest, 0)]);
    cases.push([`=CUMPRINC(0.0075,36,125000,13,24,${type})`, slice.reduce((s, p) => s + p.principal, 0)]);
    checkTable(cases);
  }
  const withFv = schedule(0.01, 12, 1000, 500, 0);
  checkTable([
    ['=IPMT(0.01,5,12,1000,500)', withFv[4].interest],
    ['=PPMT(0.01,12,12,1000,500)', withFv[11].principal],
    ['=IPMT(0,2,10,1000)', 0],
    ['=PPMT(0,2,10,1000)', -100],
    ['=IPMT(0.01,0,12,1000)', '#NUM!'],
    ['=IPMT(0.01,13,12,1000)', '#NUM!'],
    ['=IPMT(0.01,1,12,1000,0,2)', '#NUM!'],
    ['=CUMIPMT(0,12,1000,1,12,0)', '#NUM!'],
    ['=CUMIPMT(0.01,12,-1000,1,12,0)', '#NUM!'],
    ['=CUMIPMT(0.01,12,1000,5,4,0)', '#NUM!'],
    ['=CUMPRINC(0.01,12,1000,1,13,0)', '#NUM!'],
    ['=CUMPRINC(0.01,12,1000,1,12,0)', -1000],
  ]);
});

test('period loops are bounded: a billion periods answer at once', () => {
  // After k of n periods of a level loan, the balance is pv·(w^n - w^k)/(w^n - 1).
  const n = 1e9;
  const rate = 1e-9;
  const w = (k) => Math.exp(k * Math.log1p(rate));
  const balanceBefore = (period) => (1000 * (w(n) - w(period - 1))) / (w(n) - 1);
  checkTable([
    [`=IPMT(${rate},${n / 2},${n},1000)`, -balanceBefore(n / 2) * rate, 1e-6],
    [`=PMT(${rate},${n},1000)`, (-rate * 1000 * w(n)) / (w(n) - 1), 1e-9],
    [`=CUMPRINC(${rate},${n},1000,1,${n},0)`, -1000, 1e-6],
    ['=DDB(1000,200,1E9,1E9)', 0],
    ['=DDB(1000,0,1E9,1E9)', 1000 * Math.exp(-2) * 2e-9, 1e-6],
  ]);
});

test('NPV, IRR, XNPV and XIRR', () => {
  const x = (-60 + Math.sqrt(60 * 60 + 4 * 60 * 100)) / (2 * 60);
  const context = sheetContext({
    A1: 100,
    A2: '50',
    A3: 100,
    B1: -100,
    B2: 60,
    B3: 60,
    C1: 100,
    C2: 50,
    D1: -1000,
    D2: 1100,
    E1: 45292,
    E2: 45292 + 365,
    F1: 45292,
    F2: 'not a date',
    G1: -100,
    G2: '#DIV/0!',
    G3: 60,
    H1: -100,
    H2: true,
    H3: 60,
    H5: 60,
  });
  checkTable(
    [
      ['=NPV(0.1,A1:A3)', 100 / 1.1 + 50 / 1.21 + 100 / 1.331],
      ['=NPV(0.1,-10000,3000,4200,6800)', -10000 / 1.1 + 3000 / 1.21 + 4200 / 1.331 + 6800 / 1.4641],
      ['=NPV(0.1,A1,TRUE,A3)', 100 / 1.1 + 100 / 1.21],
      ['=NPV(-1,A1:A3)', '#NUM!'],
      ['=NPV(0.1,G1:G3)', '#DIV/0!'],
      ['=IRR(B1:B3)', 1 / x - 1],
      ['=IRR(H1:H5)', 1 / x - 1],
      ['=IRR(B1:B3,0.5)', 1 / x - 1],
      ['=IRR(C1:C2)', '#NUM!'],
      ['=IRR(B1)', '#NUM!'],
      ['=IRR(G1:G3)', '#DIV/0!'],
      ['=XNPV(0.1,D1:D2,E1:E2)', 0, 1e-9],
      ['=XNPV(0.05,D1:D2,E1:E2)', -1000 + 1100 / 1.05],
      ['=XNPV(0.1,D1:D2,F1:F2)', '#VALUE!'],
      ['=XNPV(0.1,D1:D2,E1)', '#NUM!'],
      ['=XNPV(-1,D1:D2,E1:E2)', '#NUM!'],
      ['=XIRR(D1:D2,E1:E2)', 0.1, 1e-9],
      ['=XIRR(D1:D2,F1:F2)', '#NUM!'],
      ['=XIRR(C1:C2,E1:E2)', '#NUM!'],
    ],
    context
  );
});

test('rates and depreciation', () => {
  // Declining balance stepped through period by period.
  const ddb = (cost, salvage, life, period, factor = 2) => {
    let book = cost;
    let depreciation = 0;
    for (let p = 1; p <= period; p++) {
      depreciation = Math.max(0, Math.min((book * factor) / life, book - salvage));
      book -= depreciation;
    }
    return depreciation;
  };
  const cases = [];
  for (let p = 1; p <= 10; p++) cases.push([`=DDB(2400,300,10,${p})`, ddb(2400, 300, 10, p)]);
  for (let p = 1; p <= 5; p++) cases.push([`=DDB(1000,100,5,${p},3)`, ddb(1000, 100, 5, p, 3)]);
  checkTable(
    cases.concat([
      ['=DDB(1000,100,5,1)', 400],
      ['=DDB(1000,100,5,6)', '#NUM!'],
      ['=DDB(100,1000,5,1)', 0],
      ['=DDB(1000,100,5,1,0)', '#NUM!'],
      ['=EFFECT(0.0525,4)', Math.pow(1 + 0.0525 / 4, 4) - 1],
      ['=NOMINAL(EFFECT(0.0525,4),4)', 0.0525],
      ['=EFFECT(0,4)', '#NUM!'],
      ['=NOMINAL(0.05,0)', '#NUM!'],
      ['=RRI(96,10000,11000)', Math.pow(1.1, 1 / 96) - 1],
      ['=RRI(0,10000,11000)', '#NUM!'],
      ['=SLN(30000,7500,10)', 2250],
      ['=SLN(30000,7500,0)', '#NUM!'],
      ['=SYD(30000,7500,10,1)', 22500 * 20 / 110],
      ['=SYD(30000,7500,10,10)', 22500 * 2 / 110],
      ['=SYD(30000,7500,10,11)', '#NUM!'],
    ])
  );
});
