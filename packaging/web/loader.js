'use strict';
// The program's start in the page, in place of Qt's loader: what the browser
// must offer, checked first; the program's two files downloaded compressed
// (so that any web server, as configured out of the box, sends little) with
// the progress shown, unpacked here and run; each failure said in Italian
// with what to do about it.
(() => {
  const title = document.title;
  const again = 'Copiare di nuovo sul server l’intera cartella del programma, con tutti i suoi file.';
  const texts = {
    oldBrowser: `${title} non può partire: questo browser è troppo vecchio. Aggiornarlo, oppure usare una versione recente di Chrome, Edge, Firefox o Safari.`,
    noWebGL: `${title} non può partire: il browser non può disegnare con WebGL. Attivare l’accelerazione hardware (Chrome ed Edge: Impostazioni, Sistema, «Usa l’accelerazione grafica se disponibile»; Firefox: Impostazioni, Generali, Prestazioni), poi ricaricare la pagina. Se non basta, aggiornare il browser.`,
    fromFile: 'Il programma non può partire da un file: la cartella va aperta da un server web.',
    missing: (file) => `${title} non può partire: sul server manca il file «${file}». ${again}`,
    refused: (file, status) => `${title} non può partire: il server ha rifiutato il file «${file}» (errore ${status}). Controllare che la cartella sul server sia leggibile da tutti.`,
    unreachable: `${title} non può partire: il server non risponde. Controllare la connessione, poi ricaricare la pagina.`,
    interrupted: `Il caricamento di ${title} si è interrotto: la connessione è caduta. Ricaricare la pagina.`,
    damaged: (file) => `${title} non può partire: il file «${file}» è danneggiato. ${again}`,
    memory: `${title} non può partire: manca la memoria. Chiudere altre schede o altri programmi, poi ricaricare la pagina.`,
    crashed: `${title} si è fermato per un errore. Ricaricare la pagina per ricominciare.`,
    loading: `Caricamento di ${title}…`,
    starting: `Avvio di ${title}…`,
  };

  class StartFailure extends Error {}

  function canDrawWithWebGL() {
    try {
      const canvas = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (canvas.getContext('webgl') || canvas.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }

  // The smallest packing this browser unpacks: brotli where it can, gzip
  // elsewhere. The packed files are named so that no server takes them for a
  // script or a module (Apache reads every extension in a name, `.br` as
  // Breton) and compresses them again, after which Apache can no longer
  // answer "not modified" for them and a second download follows.
  function packing() {
    try {
      new DecompressionStream('brotli');
      return { format: 'brotli', suffix: '.brotli' };
    } catch (e) {
      return { format: 'gzip', suffix: '.gz' };
    }
  }

  // Once one file fails the others are dropped, and the progress says no more.
  const stop = new AbortController();

  // The file as the server sent it, the progress told as it comes.
  async function download(file, progress) {
    let response;
    try {
      response = await fetch(file, { signal: stop.signal });
    } catch (e) {
      throw new StartFailure(location.protocol == 'file:' ? texts.fromFile : texts.unreachable);
    }
    if (response.status == 404)
      throw new StartFailure(texts.missing(file));
    if (!response.ok)
      throw new StartFailure(texts.refused(file, response.status));
    // A server that compresses the file once more sends its own length, not the file's.
    const encoded = !!response.headers.get('Content-Encoding');
    const total = encoded ? 0 : Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const parts = [];
    for (let received = 0; ;) {
      let part;
      try {
        part = await reader.read();
      } catch (e) {
        throw new StartFailure(texts.interrupted);
      }
      if (part.done)
        break;
      parts.push(part.value);
      received += part.value.length;
      progress(received, total);
    }
    return { packed: new Blob(parts), encoded };
  }

  // Unpacked here, unless a server that compresses on the way (Content-Encoding)
  // took the file for its own compressed form and had the browser unpack it:
  // the module then starts as WebAssembly does, the script as text.
  async function unpack(file, { packed, encoded }, format) {
    const start = new Uint8Array(await packed.slice(0, 4).arrayBuffer());
    if (start.join() == '0,97,115,109')
      return packed.arrayBuffer();
    try {
      return await new Response(packed.stream().pipeThrough(new DecompressionStream(format))).arrayBuffer();
    } catch (e) {
      if (file.startsWith('toro-js') && encoded)
        return packed.arrayBuffer();
      throw new StartFailure(texts.damaged(file));
    }
  }

  // Emscripten's own script, which defines the program's factory.
  function runScript(source) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      script.onload = resolve;
      script.onerror = () => reject(new StartFailure(texts.damaged('toro-js')));
      document.body.append(script);
    });
  }

  // The first failure is the one the page says; what it brings down after it is not.
  function fail(error) {
    if (stop.signal.aborted)
      return;
    stop.abort();
    console.error(error);
    const text = error instanceof StartFailure ? error.message
      : error instanceof RangeError ? texts.memory : texts.crashed;
    pageStatus.say(text);
  }

  async function start() {
    if (typeof WebAssembly != 'object' || typeof DecompressionStream != 'function' || !window.ReadableStream)
      throw new StartFailure(texts.oldBrowser);
    if (!canDrawWithWebGL())
      throw new StartFailure(texts.noWebGL);
    const { format, suffix } = packing();
    const files = ['toro-js' + suffix, 'toro-wasm' + suffix];
    // Both at once, the progress over their sum.
    const sizes = files.map(() => ({ received: 0, total: 0 }));
    const progress = (i) => (received, total) => {
      if (stop.signal.aborted)
        return;
      sizes[i] = { received, total };
      const all = sizes.every((s) => s.total > 0) ? sizes.reduce((sum, s) => sum + s.total, 0) : 0;
      pageStatus.loading(texts.loading, sizes.reduce((sum, s) => sum + s.received, 0), all);
    };
    pageStatus.loading(texts.loading, 0, 0);
    const downloads = await Promise.all(files.map((file, i) => download(file, progress(i))));
    pageStatus.say(texts.starting);
    const [script, code] = await Promise.all(downloads.map((download, i) => unpack(files[i], download, format)));
    let module;
    try {
      module = await WebAssembly.compile(code);
    } catch (e) {
      throw e instanceof RangeError ? e : new StartFailure(texts.damaged(files[1]));
    }
    await runScript(new TextDecoder().decode(script));
    const canvas = document.getElementById('screen');
    // Shown before the program starts: Qt takes the page's size from the canvas.
    pageStatus.showProgram();
    await createQtAppInstance({
      qtContainerElements: [canvas],
      qtFontDpi: 96,
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(module, imports).then((instance) => done(instance, module), fail);
        return {};
      },
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      onAbort: (what) => fail(new Error(what)),
      quit: (status, exception) => {
        if (status != 0)
          fail(exception);
      },
    });
    keepForOffline(files);
  }

  // Once it has run, the page's files are kept in the browser (offline.js) so
  // that it starts again without the network; browsers allow that only on
  // https or on this machine (localhost), and never from a file.
  function keepForOffline(files) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext)
      return;
    const query = files.map((file) => 'file=' + encodeURIComponent(file)).join('&');
    navigator.serviceWorker.register('offline.js?' + query).catch((e) => console.warn('offline.js:', e));
  }

  // The program's own failure in a callback of the browser's, which no caller catches.
  window.addEventListener('error', (event) => {
    if (event.error instanceof WebAssembly.RuntimeError)
      fail(event.error);
  });
  start().catch(fail);
})();
