// Cases in and out: a polygon file opened or dropped (read through the
// core's loader), the samples' and the exercises' menus, an exercise made by
// the core from its code, "Descargar" (the case in the loader's format), and
// the address: the case, the step, the view and practice mode kept in the
// fragment, so that a link opens the same lesson ("Copiar enlace").
// One of the page's scripts: volunt2.js says in what order they load and
// holds the state they share.
'use strict';

// ---------------------------------------------------------------------------
// Opening a case: a file, a sample, an exercise

// Loads the bytes of a polygon file through the core's loader. On a refusal
// the case stays as it was and the error box says why; a polygon that is not
// convex is loaded and shown with the error box. Returns 1 when loaded.
function cargaBytes(nombre, bytes) {
   const ruta = '/subido/caso.txt';
   N.M.FS.mkdirTree('/subido');
   N.M.FS.writeFile(ruta, bytes);
   return cargaRuta(ruta, nombre);
}

function cargaRuta(ruta, nombre) {
   if (!nucleoCarga(ruta, nombre)) {
      muestraError(nucleoTexto());
      return 0;
   }
   return tomaCaso(ruta, nombre);
}

// The exercise of a code ("cruza-17"), made by the core: the same case in
// every face. Shown under its code (the family "cualquiera" resolved).
function cargaEjercicio(codigo) {
   if (!N.cargaEjercicio(codigo)) {
      muestraError(nucleoTexto());
      return 0;
   }
   return tomaCaso('', nucleoTexto());
}

function nuevoEjercicio() {
   const n = new Uint32Array(1);
   crypto.getRandomValues(n);
   return cargaEjercicio($('familia').value + '-' + (n[0] % 10000));
}

// The exercises' families in their menu, "cualquiera" first, each with its
// description as its tooltip.
function llenaFamilias(M) {
   const familias = $('familia');
   const nombreFamilia = M.cwrap('web_nombre_familia', 'string', ['number']);
   const descripcion = M.cwrap('web_descripcion_familia', 'string', ['number']);
   const numFamilias = M.cwrap('web_num_familias', 'number', [])();
   for (let k = 0; k < numFamilias; k++) {
      const f = (k + numFamilias - 1) % numFamilias, o = document.createElement('option');
      o.value = nombreFamilia(f);
      o.textContent = nombreFamilia(f).replace(/_/g, ' ');
      o.title = descripcion(f);
      familias.append(o);
   }
}

// The samples' menu: the .txt files of the module's /ejemplos, sorted.
// Returns their names.
function llenaEjemplos() {
   const nombres = N.M.FS.readdir('/ejemplos').filter((n) => n.endsWith('.txt')).sort();
   for (const n of nombres) {
      const op = document.createElement('option');
      op.value = n;
      op.textContent = n;
      $('ejemplos').appendChild(op);
   }
   return nombres;
}

// The largest file the page reads. A polygon file of the most vertices the
// core takes is some kilobytes: a larger file is no polygon file, and
// reading it whole would hold the page (or fail without a word).
const TAM_MAXIMO_FICHERO = 4 * 1024 * 1024;

// 2684354560 -> "2 684 354 560" (no-break spaces between the groups).
function agrupaCifras(n) {
   return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '\u00a0');
}

// Why the browser could not read a file, from the error its read gave.
function causaDeLectura(e) {
   const nombre = e && e.name;
   if (nombre === 'NotFoundError') return 'ya no está (se borró o se movió después de elegirlo)';
   if (nombre === 'NotReadableError') return 'el navegador no puede leerlo (sin permiso, o cambió después de elegirlo)';
   if (nombre === 'SecurityError') return 'el navegador no deja leerlo';
   return 'el navegador no pudo leerlo' + (nombre ? ' (' + nombre + ')' : '');
}

// Reads a chosen or dropped file and loads it. A file above the limit is
// refused before any byte of it is read, and a read that fails says why;
// either way the case stays as it was.
function leeFichero(f) {
   if (f.size > TAM_MAXIMO_FICHERO) {
      muestraError('no se puede leer el fichero ' + f.name + ': ocupa ' + agrupaCifras(f.size) +
                   ' bytes, y un fichero de polígono no pasa de 4 MiB');
      return;
   }
   f.arrayBuffer().then((b) => cargaBytes(f.name, new Uint8Array(b)),
                        (e) => muestraError('no se puede leer el fichero ' + f.name + ': ' + causaDeLectura(e)));
}

// ---------------------------------------------------------------------------
// "Descargar"

// The case in the loader's format.
function textoCaso() {
   const l = [String(lista.length)];
   for (const v of lista) l.push(v[0] + ' ' + v[1]);
   l.push(p0[0] + ' ' + p0[1]);
   l.push(p1[0] + ' ' + p1[1]);
   return l.join('\n') + '\n';
}

// Has the browser save `blob` as `nombre` ("Descargar", "Imagen" and "Todos
// los pasos").
function descarga(blob, nombre) {
   const a = document.createElement('a');
   a.href = URL.createObjectURL(blob);
   a.download = nombre;
   document.body.appendChild(a);
   a.click();
   a.remove();
   setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

function nombreDescarga(extension) {
   const base = (nombreCaso || 'caso').replace(/\.[^.]*$/, '') || 'caso';
   return base + extension;
}

// ---------------------------------------------------------------------------
// The address: the case, the step, the view and practice mode kept in the
// fragment (nothing goes to a server), so that a link opens the same lesson.
// "#caso=N,x,y,...,x0,y0,x1,y1&paso=S&escala=E&desp=X,Y&practica=1&texto=2":
// the case's numbers as the loader's file holds them; the text scale when
// it is 2. An address that does not hold a valid case opens the default
// sample and says why.

const LARGO_ENLACE = 20000;   // characters of a fragment read at most
let enlaceEspera = null;

function fragmentoActual() {
   const numeros = [lista.length];
   for (const v of lista) numeros.push(v[0], v[1]);
   numeros.push(p0[0], p0[1], p1[0], p1[1]);
   return 'caso=' + numeros.join(',') + '&paso=' + paso + '&escala=' + escala + '&desp=' + despX + ',' + despY +
          (practicando ? '&practica=1' : '') + (escalaTexto === 2 ? '&texto=2' : '');
}

// Keeps the address up to date, at most a few times a second (a drag moves
// on every frame, and browsers limit how often an address may change).
function pideEnlace() {
   if (enlaceEspera !== null) return;
   enlaceEspera = setTimeout(() => {
      enlaceEspera = null;
      const f = '#' + fragmentoActual();
      if (location.hash !== f) history.replaceState(null, '', f);
   }, 250);
}

// The fields of a fragment, or the reason it cannot be read.
function leeFragmento(hash) {
   if (hash.length > LARGO_ENLACE) return { error: 'el enlace es demasiado largo' };
   const campos = {};
   for (const parte of hash.replace(/^#/, '').split('&')) {
      if (!parte) continue;
      const i = parte.indexOf('=');
      const clave = i < 0 ? parte : parte.slice(0, i), valor = i < 0 ? '' : parte.slice(i + 1);
      if (!['caso', 'ejercicio', 'paso', 'escala', 'desp', 'practica', 'texto'].includes(clave))
         return { error: 'no se entiende «' + clave.slice(0, 20) + '»' };
      campos[clave] = valor;
   }
   const entero = (t) => /^-?\d{1,10}$/.test(t) ? Number(t) : NaN;
   const r = {};
   if (campos.caso !== undefined) {
      const numeros = campos.caso.split(',').map(entero);
      if (numeros.some((v) => !Number.isSafeInteger(v))) return { error: 'el caso ha de ser una lista de enteros' };
      const n = numeros[0];
      if (!(n >= 0) || numeros.length !== 1 + 2 * n + 4) return { error: 'el caso no trae N vértices y los dos extremos' };
      const lineas = [String(n)];
      for (let i = 1; i < numeros.length; i += 2) lineas.push(numeros[i] + ' ' + numeros[i + 1]);
      r.texto = lineas.join('\n') + '\n';
   }
   if (campos.ejercicio !== undefined) {
      if (!/^[a-z_]{1,24}-\d{1,10}$/.test(campos.ejercicio)) return { error: 'el ejercicio ha de ser un código como cruza-17' };
      r.ejercicio = campos.ejercicio;
   }
   if (campos.paso !== undefined) {
      r.paso = entero(campos.paso);
      if (!(r.paso >= 0)) return { error: 'el paso ha de ser un entero de 0 en adelante' };
   }
   if (campos.escala !== undefined) {
      r.escala = Number(campos.escala);
      if (!ESCALAS.includes(r.escala)) return { error: 'la escala ha de ser una de ' + ESCALAS.join(', ') };
   }
   if (campos.desp !== undefined) {
      const d = campos.desp.split(',').map(entero);
      if (d.length !== 2 || d.some((v) => !Number.isSafeInteger(v) || Math.abs(v) > 100000))
         return { error: 'el desplazamiento ha de ser dos enteros' };
      r.desp = d;
   }
   if (campos.practica !== undefined) r.practica = campos.practica === '1';
   if (campos.texto !== undefined) {
      if (campos.texto !== '1' && campos.texto !== '2') return { error: 'el texto ha de ser 1 o 2' };
      r.escalaTexto = Number(campos.texto);
   }
   return r;
}

// Opens what the address holds; 1 when it held a case. A fragment that does
// not read, or a case the core refuses, leaves the default sample on show
// with a box that says why.
function abreEnlace(hash) {
   if (!hash || hash === '#') return 0;
   const f = leeFragmento(hash);
   if (f.error) {
      muestraError('El enlace no trae un caso que se pueda abrir: ' + f.error + '. Se muestra el ejemplo.');
      return 0;
   }
   if (f.texto !== undefined && !cargaBytes('enlace.txt', new TextEncoder().encode(f.texto))) return 0;
   if (f.texto === undefined && f.ejercicio !== undefined && !cargaEjercicio(f.ejercicio)) return 0;
   if (f.practica !== undefined) {
      $('practicar').checked = f.practica;
      practicando = f.practica;
   }
   if (f.escalaTexto !== undefined) fijaEscalaTexto(f.escalaTexto);
   // A view in the address is kept as it is: the link shows what its sender saw.
   if (f.escala !== undefined || f.desp !== undefined) vistaEncuadrada = false;
   if (f.escala !== undefined) ponVista(f.escala, despX, despY);
   if (f.desp !== undefined) {
      despX = f.desp[0];
      despY = f.desp[1];
      ajustaDesplazamiento();
   }
   if (f.paso !== undefined) irAPaso(f.paso);
   actualiza();
   return f.texto !== undefined || f.ejercicio !== undefined;
}

function copiaEnlace() {
   const f = '#' + fragmentoActual();
   history.replaceState(null, '', f);
   const enlace = location.href;
   const hecho = () => ponTexto('enlace-copiado', 'Enlace copiado.');
   const aMano = () => {
      // Without the clipboard (a page opened from disk may not have it):
      // the link selected in a field, to copy by hand.
      const campo = $('enlace-texto');
      campo.hidden = false;
      campo.value = enlace;
      campo.select();
      ponTexto('enlace-copiado', 'Cópialo con Ctrl+C.');
   };
   if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(enlace).then(hecho, aMano);
   else aMano();
}
