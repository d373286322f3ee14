// Given to emcc with --pre-js: it runs at the head of the module's factory
// (Nucleo()), in its scope. With SINGLE_FILE the WebAssembly is the data URI
// wasmBinaryFile, which emscripten's own loader would fetch(): from a page
// opened from disk that round trip through the browser's loader costs more
// than the rest of the start-up. The bytes are decoded here, where they
// are, and compiled and instantiated asynchronously, off the main thread.
Module['instantiateWasm'] = function (imports, recibe) {
   const base64 = wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1);
   let bytes;
   if (typeof Uint8Array.fromBase64 === 'function') {
      bytes = Uint8Array.fromBase64(base64);
   } else {
      const texto = atob(base64);
      bytes = new Uint8Array(texto.length);
      for (let i = 0; i < texto.length; i++) bytes[i] = texto.charCodeAt(i);
   }
   WebAssembly.instantiate(bytes, imports).then(
      (r) => recibe(r.instance, r.module),
      (e) => readyPromiseReject(e));
   return {};   // the exports come through recibe
};
