'use strict';
// Runs a function in a worker thread and gives what it returns, so that a test
// can stop work that never ends: after `guardMs` the worker is stopped and the
// promise fails. The function travels as its source text and is called as
// fn(input, require); it must return plain data.
const { Worker } = require('node:worker_threads');

function inWorker(fn, input, guardMs) {
  const source = `
    const { parentPort, workerData } = require('node:worker_threads');
    parentPort.postMessage((${fn.toString()})(workerData, require));
  `;
  return new Promise((resolve, reject) => {
    const worker = new Worker(source, { eval: true, workerData: input });
    const guard = setTimeout(() => {
      worker.terminate();
      reject(new Error(`the work did not end within ${guardMs / 1000} s`));
    }, guardMs);
    worker.once('message', (result) => {
      clearTimeout(guard);
      worker.terminate();
      resolve(result);
    });
    worker.once('error', (error) => {
      clearTimeout(guard);
      reject(error);
    });
  });
}

module.exports = { inWorker };
