// The case and what the core makes of it: the case handed to the core and
// its records read back (calcula), the lesson's numbers and text of each
// step, read once per case and step, a case the core has just read or made
// taken into the page (tomaCaso), and the editing of the points with its
// undo history.
// One of the page's scripts: volunt2.js says in what order they load and
// holds the state they share.
'use strict';

// ---------------------------------------------------------------------------
// The core's computation of the case

// A field of the core's record at `base` (entry i of an array field), as an
// int or as a float.
function entero(base, nombre, i) { return N.M.HEAP32[(base + N.off[nombre] + 4 * (i || 0)) >> 2]; }
function real(base, nombre, i) { return N.M.HEAPF32[(base + N.off[nombre] + 4 * (i || 0)) >> 2]; }

// Hands the case to the core, runs the convexity test and the clip, and
// reads back everything the page shows.
function calcula() {
   const H = N.M.HEAP32, o = N.off;
   const n = lista.length;
   for (let i = 0; i < n; i++) {
      H[(N.caso + o['Poligono.x'] + 4 * i) >> 2] = lista[i][0];
      H[(N.caso + o['Poligono.y'] + 4 * i) >> 2] = lista[i][1];
   }
   H[(N.caso + o['Poligono.num_vertices']) >> 2] = n;
   H[(N.extremos >> 2) + 0] = p0[0];
   H[(N.extremos >> 2) + 1] = p0[1];
   H[(N.extremos >> 2) + 2] = p1[0];
   H[(N.extremos >> 2) + 3] = p1[1];
   nucleoCalcula();
   version++;
   calculo = leeCalculo();
   paso = Math.min(pasoElegido, ultimoPaso());
}

// The lesson's numbers of step s (read once per case and step): the edge,
// its decision (a PASO_ value, -1 for no edge), whether the candidate
// interval is still open, and the exact t, tE and tL, each as text, as the
// nearest double (to place a mark) and as where it lies against [0, 1].
function pasoLeccion(s) {
   const c = calculo;
   if (!c.pasos[s]) {
      const exacto = (cual) => ({ texto: L.exactoTexto(s, cual), aprox: L.exactoAprox(s, cual),
                                  lado: L.exactoLado(s, cual) });
      c.pasos[s] = { arista: L.arista(s), decision: L.decision(s), abierto: L.abierto(s) !== 0,
                     t: exacto(0), tE: exacto(1), tL: exacto(2) };
   }
   return c.pasos[s];
}

// The exact t of every edge (read once per case): its decision (a PASO_
// value), where it lies against [0, 1], its nearest double and its text.
function tsAristas() {
   const c = calculo;
   if (!c.ts) {
      const texto = c.numPasos > 2 ? L.tsAristas() : '';
      c.ts = texto ? texto.split('\n').map((l) => {
         const [decision, lado, aprox, t] = l.split(' ');
         return { decision: Number(decision), lado: Number(lado), aprox: Number(aprox), texto: t };
      }) : [];
   }
   return c.ts;
}

// The lesson's text of step s: its lines and the index of the decision line.
function textoLeccion(s) {
   const c = calculo;
   if (!c.textos[s]) {
      const lineas = L.textoPaso(s).split('\n');
      c.textos[s] = { lineas: lineas, decision: L.lineaDecision(), pseudocodigo: L.lineaPseudocodigo(s) };
   }
   return c.textos[s];
}

function leeCalculo() {
   const A = N.analisis, R = N.resultado;
   const c = {
      convexo: entero(A, 'AnalisisConvexo.convexo'),
      aristas: [],
      tE: real(R, 'ResultadoRecorte.tE'),
      tL: real(R, 'ResultadoRecorte.tL'),
      PE: [real(R, 'ResultadoRecorte.PE_x'), real(R, 'ResultadoRecorte.PE_y')],
      PL: [real(R, 'ResultadoRecorte.PL_x'), real(R, 'ResultadoRecorte.PL_y')],
      dentro: entero(R, 'ResultadoRecorte.dentro'),
      numPasos: L.numPasos(),
      veredicto: L.veredicto(),
      pasos: [], textos: [], ts: null
   };
   const m = c.convexo ? entero(R, 'ResultadoRecorte.num_aristas') : 0;
   const tam = N.off['DetalleArista.tamano'];
   for (let e = 0; e < m; e++) {
      const b = R + N.off['ResultadoRecorte.arista'] + e * tam;
      c.aristas.push({
         nx: real(b, 'DetalleArista.normal_x'), ny: real(b, 'DetalleArista.normal_y'),
         mx: real(b, 'DetalleArista.medio_x'), my: real(b, 'DetalleArista.medio_y'),
         den: real(b, 'DetalleArista.den'), num: real(b, 'DetalleArista.num'),
         t: real(b, 'DetalleArista.t'),
         tE: real(b, 'DetalleArista.tE'), tL: real(b, 'DetalleArista.tL')
      });
   }
   return c;
}

// The lesson's last step, the verdict's (0 before the first case).
function ultimoPaso() {
   return calculo ? calculo.numPasos - 1 : 0;
}

// The case the core has just read (from a file at `ruta`, or made), taken
// into the page under `nombre`.
function tomaCaso(ruta, nombre) {
   guardaHistoria();
   const H = N.M.HEAP32, o = N.off;
   const n = H[(N.caso + o['Poligono.num_vertices']) >> 2];
   lista = [];
   for (let i = 0; i < n; i++)
      lista.push([H[(N.caso + o['Poligono.x'] + 4 * i) >> 2], H[(N.caso + o['Poligono.y'] + 4 * i) >> 2]]);
   p0 = [H[N.extremos >> 2], H[(N.extremos >> 2) + 1]];
   p1 = [H[(N.extremos >> 2) + 2], H[(N.extremos >> 2) + 3]];
   nombreCaso = nombre;
   // The menu names the sample on show, or none.
   const ejemplo = ruta.startsWith('/ejemplos/') ? ruta.slice('/ejemplos/'.length) : '';
   $('ejemplos').value = ejemplo;
   calcula();
   paso = pasoElegido = ultimoPaso();
   seleccion = 'P1';
   actualiza();
   encuadra();   // a case opens whole in view
   if (!calculo.convexo) muestraError(nucleoTextoNoConvexo(nombre));
   return 1;
}

// ---------------------------------------------------------------------------
// Editing and history

const MAX_HISTORIA = 200;           // undo steps kept

// The vertices the edit box offers: the polygon's entries but the closing
// repeat of the first.
function verticesEditables() {
   const n = lista.length;
   return n >= 2 && lista[n - 1][0] === lista[0][0] && lista[n - 1][1] === lista[0][1] ? n - 1 : n;
}

function copiaCaso() {
   return { lista: lista.map((v) => v.slice()), p0: p0.slice(), p1: p1.slice(), nombre: nombreCaso };
}

function ponCaso(c) {
   lista = c.lista.map((v) => v.slice());
   p0 = c.p0.slice();
   p1 = c.p1.slice();
   nombreCaso = c.nombre;
}

function guardaHistoria() {
   if (!lista.length) return;
   historia.push(copiaCaso());
   if (historia.length > MAX_HISTORIA) historia.shift();
   futuro = [];
}

// One step back (deshaz) or forth (rehaz): the case on top of `desde` comes
// back, and the one it replaces goes onto `hacia`.
function recuperaCaso(desde, hacia) {
   if (!desde.length) return;
   hacia.push(copiaCaso());
   ponCaso(desde.pop());
   calcula();
   actualiza();
}

function deshaz() { recuperaCaso(historia, futuro); }
function rehaz() { recuperaCaso(futuro, historia); }

function coordenadas(cual) {
   if (cual === 'P0') return p0;
   if (cual === 'P1') return p1;
   return lista[cual];
}

// Moves a point to (x, y): the segment's ends, or a vertex (the first one
// takes its closing repeat along), and computes the case again.
function mueve(cual, x, y) {
   // Whole numbers within the 32 bits that the file and the core hold.
   x = Math.max(-2147483648, Math.min(2147483647, Math.trunc(x)));
   y = Math.max(-2147483648, Math.min(2147483647, Math.trunc(y)));
   if (cual === 'P0') p0 = [x, y];
   else if (cual === 'P1') p1 = [x, y];
   else {
      const cerrado = verticesEditables() === lista.length - 1;
      lista[cual] = [x, y];
      if (cual === 0 && cerrado) lista[lista.length - 1] = [x, y];
   }
   calcula();
   actualiza();
}

function inserta() {
   if (typeof seleccion !== 'number' || lista.length >= N.MAX_VERTICES) return;
   guardaHistoria();
   const i = seleccion, j = i + 1 < lista.length ? i + 1 : 0;
   const v = [Math.trunc((lista[i][0] + lista[j][0]) / 2), Math.trunc((lista[i][1] + lista[j][1]) / 2)];
   lista.splice(i + 1, 0, v);
   seleccion = i + 1;
   calcula();
   actualiza();
}

function borra() {
   if (typeof seleccion !== 'number' || verticesEditables() <= 3) return;
   guardaHistoria();
   const cerrado = verticesEditables() === lista.length - 1;
   lista.splice(seleccion, 1);
   if (seleccion === 0 && cerrado) lista[lista.length - 1] = lista[0].slice();
   seleccion = Math.max(0, seleccion - 1);
   calcula();
   actualiza();
}
