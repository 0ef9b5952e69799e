// A dense two-phase simplex: maximise c · y over y ≥ 0 under rows of
// {coefficients, relation, rhs}. Phase 1 finds a basis through artificial
// columns, phase 2 optimises from it, both within one pivot budget.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});
  const { isFiniteNumber, toleranceOption } = parts.options;
  const { drain } = parts.steps;

  const FLIPPED = { '<=': '>=', '>=': '<=', '=': '=' };

  function allFinite(list) {
    return list.every(isFiniteNumber);
  }

  // Rows with a non-negative right side, or the reason they cannot be read.
  function normaliseRows(rows, count) {
    const normalised = [];
    for (const row of rows) {
      const coefficients = row && row.coefficients;
      const readable = Array.isArray(coefficients) && coefficients.length === count && allFinite(coefficients);
      if (!readable || !isFiniteNumber(row.rhs)) {
        return { failure: 'invalid-linear-model' };
      }
      if (!Object.prototype.hasOwnProperty.call(FLIPPED, row.relation)) return { failure: 'invalid-relation' };
      const flip = row.rhs < 0;
      normalised.push({
        coefficients: flip ? coefficients.map((value) => -value) : coefficients,
        relation: flip ? FLIPPED[row.relation] : row.relation,
        rhs: flip ? -row.rhs : row.rhs,
      });
    }
    return { rows: normalised };
  }

  class Tableau {
    constructor(objective, rows) {
      const count = objective.length;
      const extra = rows.filter((row) => row.relation !== '=').length;
      const artificial = rows.filter((row) => row.relation !== '<=').length;
      this.count = count;
      this.realWidth = count + extra;
      this.width = this.realWidth + artificial;
      this.rows = [];
      this.basis = [];
      let nextExtra = count;
      let nextArtificial = this.realWidth;
      for (const row of rows) {
        const cells = new Float64Array(this.width + 1);
        cells.set(row.coefficients);
        cells[this.width] = row.rhs;
        if (row.relation === '<=') {
          cells[nextExtra] = 1;
          this.basis.push(nextExtra++);
        } else {
          if (row.relation === '>=') cells[nextExtra++] = -1;
          cells[nextArtificial] = 1;
          this.basis.push(nextArtificial++);
        }
        this.rows.push(cells);
      }
      this.costs = new Float64Array(this.width + 1);
      this.usedColumns = new Int32Array(this.width + 1);
    }

    isArtificial(column) {
      return column >= this.realWidth;
    }

    // Elimination touches only the pivot row's non-zero columns: slack and
    // artificial columns keep most rows sparse.
    pivot(rowIndex, column) {
      const pivotRow = this.rows[rowIndex];
      const entry = pivotRow[column];
      const used = this.usedColumns;
      let usedCount = 0;
      for (let j = 0; j <= this.width; j++) {
        if (pivotRow[j] === 0) continue;
        pivotRow[j] /= entry;
        used[usedCount++] = j;
      }
      for (let index = 0; index <= this.rows.length; index++) {
        const cells = index < this.rows.length ? this.rows[index] : this.costs;
        const factor = cells[column];
        if (index === rowIndex || factor === 0) continue;
        for (let k = 0; k < usedCount; k++) {
          const j = used[k];
          cells[j] -= factor * pivotRow[j];
        }
      }
      this.basis[rowIndex] = column;
    }

    // Reduced costs of maximising `weights` · y from the current basis.
    setObjective(weights) {
      this.costs.fill(0);
      weights.forEach((weight, column) => (this.costs[column] = -weight));
      this.rows.forEach((cells, index) => {
        const factor = this.costs[this.basis[index]];
        if (factor === 0) return;
        for (let j = 0; j <= this.width; j++) this.costs[j] -= factor * cells[j];
      });
    }

    value() {
      return this.costs[this.width];
    }

    enteringColumn(width, epsilon) {
      let chosen = -1;
      for (let j = 0; j < width; j++) {
        if (this.costs[j] < -epsilon && (chosen < 0 || this.costs[j] < this.costs[chosen])) chosen = j;
      }
      return chosen;
    }

    leavingRow(column, epsilon) {
      let chosen = -1;
      let chosenRatio = Infinity;
      this.rows.forEach((cells, index) => {
        const entry = cells[column];
        if (entry <= epsilon) return;
        const ratio = cells[this.width] / entry;
        const tied = Math.abs(ratio - chosenRatio) <= epsilon;
        if ((!tied && ratio < chosenRatio) || (tied && this.basis[index] < this.basis[chosen])) {
          chosen = index;
          chosenRatio = ratio;
        }
      });
      return chosen;
    }

    // Pivots until optimal, unbounded or out of budget; yields after each pivot.
    *optimise(width, epsilon, budget) {
      let pivots = 0;
      for (;;) {
        const column = this.enteringColumn(width, epsilon);
        if (column < 0) return { status: 'optimal', pivots };
        const row = this.leavingRow(column, epsilon);
        if (row < 0) return { status: 'unbounded', pivots };
        if (pivots >= budget) return { status: 'iteration-limit', pivots };
        this.pivot(row, column);
        pivots += 1;
        yield null;
      }
    }

    // Drives artificial columns out of the basis after phase 1; false when a
    // row that keeps one still asks for a non-zero value.
    dropArtificials(epsilon) {
      for (let index = this.rows.length - 1; index >= 0; index--) {
        if (!this.isArtificial(this.basis[index])) continue;
        const cells = this.rows[index];
        let column = 0;
        while (column < this.realWidth && Math.abs(cells[column]) <= epsilon) column++;
        if (column < this.realWidth) this.pivot(index, column);
        else if (Math.abs(cells[this.width]) <= epsilon) {
          this.rows.splice(index, 1);
          this.basis.splice(index, 1);
        } else return false;
      }
      return true;
    }

    solution(epsilon) {
      const values = new Array(this.count).fill(0);
      this.rows.forEach((cells, index) => {
        const column = this.basis[index];
        if (column >= this.count) return;
        const value = cells[this.width];
        values[column] = Math.abs(value) <= epsilon ? 0 : value;
      });
      return values;
    }
  }

  // {status, values, objective, iterations}; status is "optimal" or a reason.
  function* simplexSteps(problem) {
    const epsilon = toleranceOption(problem.tolerance, 1e-9, 1e-10);
    const budget = Math.max(0, Math.trunc(problem.maxIterations));
    const objective = problem.objective;
    const failed = (status, iterations = 0) => ({ status, values: null, objective: null, iterations });
    if (!Array.isArray(objective) || !allFinite(objective)) return failed('invalid-linear-model');
    const read = normaliseRows(problem.rows || [], objective.length);
    if (read.failure) return failed(read.failure);

    const tableau = new Tableau(objective, read.rows);
    let used = 0;
    if (tableau.width > tableau.realWidth) {
      const phaseOne = new Array(tableau.width).fill(0).fill(-1, tableau.realWidth);
      tableau.setObjective(phaseOne);
      const first = yield* tableau.optimise(tableau.width, epsilon, budget);
      used = first.pivots;
      if (first.status !== 'optimal') return failed(first.status, used);
      if (tableau.value() < -Math.max(10 * epsilon, 1e-8)) return failed('infeasible', used);
      if (!tableau.dropArtificials(epsilon)) return failed('infeasible', used);
    }
    tableau.setObjective(objective);
    const second = yield* tableau.optimise(tableau.realWidth, epsilon, Math.max(1, budget - used));
    used += second.pivots;
    if (second.status !== 'optimal') return failed(second.status, used);
    return { status: 'optimal', values: tableau.solution(epsilon), objective: tableau.value(), iterations: used };
  }

  parts.simplexSteps = simplexSteps;
  parts.simplexMaximise = (problem) => drain(simplexSteps(problem));
})(typeof globalThis !== 'undefined' ? globalThis : this);
