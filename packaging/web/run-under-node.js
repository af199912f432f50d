// Runs a test program built for the web under Node: its Qt variables taken
// from this process's environment, files read from this machine's own file
// system, its output here, and its exit status as this process's.
const [program, ...args] = process.argv.slice(2);
const env = Object.fromEntries(Object.entries(process.env).filter(([name]) => name.startsWith('QT_')));
require(program)({
  arguments: args,
  // Read here: the loader would fetch a path, which Node's fetch takes for no URL.
  wasmBinary: require('fs').readFileSync(program.replace(/\.js$/, '.wasm')),
  preRun: [(module) => Object.assign(module.ENV, env)],
  print: (line) => console.log(line),
  printErr: (line) => console.error(line),
  quit: (status) => process.exit(status),
});
