// Runs a test program built for the web under Node: its Qt variables taken
// from this process's environment, files read from this machine's own file
// system, its output here, and its exit status as this process's. At the end
// it reports its peak resident memory, and fails a program that passed if
// that was more than TORO_MEMORY_MB, the memory the check reserves for it.
const fs = require('fs');
const [program, ...args] = process.argv.slice(2);
const env = Object.fromEntries(Object.entries(process.env).filter(([name]) => name.startsWith('QT_')));
const budgetMb = Number(process.env.TORO_MEMORY_MB) || 0;
// The program's end closes the standard descriptors: the report goes through one of its own.
let report = 2;
try {
  report = fs.openSync('/dev/stderr', 'a');
} catch (e) {}

function end(status) {
  const peakMb = process.resourceUsage().maxRSS / 1024;
  const over = budgetMb > 0 && peakMb > budgetMb;
  try {
    fs.writeSync(report, `peak resident memory ${peakMb.toFixed(0)} MB` +
                         (over ? `, more than the ${budgetMb} MB reserved for this program\n` : '\n'));
  } catch (e) {}
  process.exit(status === 0 && over ? 1 : status);
}

require(program)({
  arguments: args,
  // Compiled from the file here: the loader would fetch a path, which Node's
  // fetch takes for no URL; and the file's bytes are not kept once compiled.
  instantiateWasm: (imports, receive) => {
    WebAssembly.instantiate(fs.readFileSync(program.replace(/\.js$/, '.wasm')), imports)
      .then(({ instance, module }) => receive(instance, module));
    return {};
  },
  preRun: [(module) => Object.assign(module.ENV, env)],
  print: (line) => console.log(line),
  printErr: (line) => console.error(line),
  quit: end,
});
