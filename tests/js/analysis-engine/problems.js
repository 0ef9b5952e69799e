'use strict';
// Small solver problems shared by the analysis engine's tests, written as the
// dialogs would hand them over: start values, constraints and the functions.

// Maximise 3x + 2y with x + y <= 4 and x + 3y <= 6, x, y >= 0: x = 4, y = 0, 12.
function twoProductMix(extra = {}) {
  return {
    initial: [0, 0],
    mode: 'max',
    nonNegative: true,
    constraints: [
      { relation: '<=', rhs: 4 },
      { relation: '<=', rhs: 6 },
    ],
    evaluateObjective: ([x, y]) => 3 * x + 2 * y,
    evaluateConstraints: ([x, y]) => [x + y, x + 3 * y],
    ...extra,
  };
}

// Ship from two plants (20 and 30 units) to three shops (10, 25, 15) at least cost.
const SHIPPING_COSTS = [
  [8, 6, 10],
  [9, 12, 13],
];

function transport(extra = {}) {
  const cost = (x) => x.reduce((sum, amount, k) => sum + amount * SHIPPING_COSTS[Math.floor(k / 3)][k % 3], 0);
  return {
    method: 'simplex',
    initial: new Array(6).fill(0),
    nonNegative: true,
    constraints: [
      { relation: '<=', rhs: 20 },
      { relation: '<=', rhs: 30 },
      { relation: '=', rhs: 10 },
      { relation: '=', rhs: 25 },
      { relation: '=', rhs: 15 },
    ],
    evaluateObjective: cost,
    evaluateConstraints: (x) => [x[0] + x[1] + x[2], x[3] + x[4] + x[5], x[0] + x[3], x[1] + x[4], x[2] + x[5]],
    ...extra,
  };
}

// Five items of weights 12, 2, 1, 1, 4 and values 4, 2, 1, 2, 10 in a bag of 15.
function knapsack(extra = {}) {
  const weights = [12, 2, 1, 1, 4];
  const values = [4, 2, 1, 2, 10];
  const sum = (x, per) => x.reduce((total, taken, i) => total + taken * per[i], 0);
  return {
    method: 'simplex',
    mode: 'max',
    initial: new Array(5).fill(0),
    variableTypes: new Array(5).fill('binary'),
    constraints: [{ relation: '<=', rhs: 15 }],
    evaluateObjective: (x) => sum(x, values),
    evaluateConstraints: (x) => [sum(x, weights)],
    ...extra,
  };
}

module.exports = { twoProductMix, transport, knapsack };
