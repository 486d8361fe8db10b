// The editor's verdicts and the hint's plans, worked out beside the page's frames: the game's
// own program (velmora.js), instantiated here a second time from the module the page compiled,
// with a memory and a solver of its own; its main never runs here. The page sends a board and
// its job as their bytes (solver_worker_web.cpp); each step of the job is a task of its own,
// its answer sent back after it, so a newer board of the same worker, come in between, drops
// the rest of the older one.
var program = null;
var ready = false;
var boards = []; // by worker: the latest board asked for and not yet done
var scheduled = false;

var Module = {
  solverWorker: true,
  noInitialRun: true,
  instantiateWasm: function(imports, receive) {
    WebAssembly.instantiate(program, imports).then(function(instance) {
      receive(instance, program);
    });
    return {};
  },
  onRuntimeInitialized: function() {
    ready = true;
    schedule();
  }
};

self.onmessage = function(event) {
  var message = event.data;
  if (message.program) {
    program = message.program;
    importScripts('velmora.js');
    return;
  }
  boards[message.worker] = {serial: message.serial, level: message.level, job: message.job,
                            answer: new Uint8Array(message.answerSize), step: 0};
  schedule();
};

function schedule() {
  if (!scheduled) {
    scheduled = true;
    setTimeout(workOneStep, 0);
  }
}

function copyIn(bytes) {
  var at = _malloc(bytes.length);
  HEAPU8.set(bytes, at);
  return at;
}

function workOneStep() {
  scheduled = false;
  var worker = boards.findIndex(function(board) { return board; });
  if (!ready || worker < 0) {
    return;
  }
  var board = boards[worker];
  var level = copyIn(board.level), job = copyIn(board.job), answer = copyIn(board.answer);
  var steps = _webSolverStep(level, job, board.step, answer);
  board.answer = HEAPU8.slice(answer, answer + board.answer.length);
  _free(level);
  _free(job);
  _free(answer);
  board.step++;
  if (steps <= 0 || board.step >= steps) {
    boards[worker] = null;
  }
  if (steps !== 0) {
    postMessage({worker: worker, serial: board.serial, steps: steps < 0 ? -1 : board.step,
                 answer: board.answer});
  }
  schedule();
}
