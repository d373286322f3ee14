// The pictures out: "Imagen" (the slide of the step on show, as a PNG) and
// "Todos los pasos" (pasos.zip: every step's slide and the animated PNG of
// them all), with the animated PNG and the ZIP file written here from the
// browser's PNGs.
// One of the page's scripts: volunt2.js says in what order they load and
// holds the state they share.
'use strict';

// ---------------------------------------------------------------------------
// Slides: "Imagen" and "Todos los pasos"
//
// A slide is the view as the canvas shows it (its very pixels, without the
// edit ring of the layer above) and beside it, or under it when the canvas
// is taller than wide, the step's title and lines as the panel shows them
// (the decision line marked as the panel marks it), the verdict and the
// strip of t, at the text scale chosen, on a light background. Its size
// comes from the canvas, the text scale and the case, never from the step,
// so that every step's slide is a frame of the same size.

const DIAPOSITIVA = {
   margen: 12,                    // around the text, px at 1x
   titulo: 15, filaTitulo: 22,    // the title's font and row
   letra: 13, fila: 18,           // the lines' font and row
   sangria: 7, derecha: 3,        // a line's text from its box's left and right edges
   barra: 4,                      // the decision line's bar on its left
   veredicto: 15, filaVeredicto: 21,
   hueco: 8,                      // between the parts
   anchoMaximo: 600,              // lines wider than this wrap, px at 1x
   fondo: '#f4f4f0', tinta: '#000000', fuera: '#aa0000'
};

// The fonts the panel writes with: its monospaced lines and its text.
function fuentesPanel() {
   return { mono: getComputedStyle($('detalle')).fontFamily, texto: getComputedStyle(document.body).fontFamily };
}

// A text's rows within `ancho` px in the font set on g: broken after a
// space where it can, else where it must.
function parteTexto(g, texto, ancho) {
   if (g.measureText(texto).width <= ancho) return [texto];
   const filas = [];
   let resto = texto;
   while (resto.length) {
      let n = 1;
      while (n < resto.length && g.measureText(resto.slice(0, n + 1)).width <= ancho) n++;
      if (n < resto.length) {
         const espacio = resto.lastIndexOf(' ', n);
         if (espacio > 0) n = espacio + 1;
      }
      filas.push(resto.slice(0, n));
      resto = resto.slice(n);
   }
   return filas;
}

// The rows of a slide's text: the title, the step's lines (the decision
// line marked) and the verdict, each broken within `ancho` px; each row
// with its kind, text, font, indent (px from the text's left), height and
// the room above it.
function filasDiapositiva(g, t, ancho, fuentes) {
   const D = DIAPOSITIVA, filas = [];
   const pon = (clase, texto, fuente, sangria, alto, hueco) => {
      g.font = fuente;
      parteTexto(g, texto, ancho - sangria - (sangria ? D.derecha : 0)).forEach((f, i) =>
         filas.push({ clase: clase, texto: f, fuente: fuente, sangria: sangria, alto: alto, hueco: i ? 0 : hueco }));
   };
   pon('titulo', t.titulo, 'bold ' + D.titulo + 'px ' + fuentes.texto, 0, D.filaTitulo, 0);
   t.lineas.forEach((l, i) => {
      const decision = i === t.decision;
      pon(decision ? 'decision' : 'linea', l, (decision ? 'bold ' : '') + D.letra + 'px ' + fuentes.mono,
          D.sangria, D.fila, i ? 0 : D.hueco / 2);
   });
   if (t.veredicto)
      pon(t.fuera ? 'fuera' : 'veredicto', t.veredicto, (t.fuera ? 'bold ' : '') + D.veredicto + 'px ' + fuentes.texto,
          0, D.filaVeredicto, D.hueco);
   return filas;
}

function altoFilas(filas) {
   return filas.reduce((a, f) => a + f.hueco + f.alto, 0);
}

// The slides' layout for a canvas of W x H pixels at text scale k: the
// text's width (beside the view, its widest row over every step, within
// the strip's least width and anchoMaximo; under it, the view's width), its
// height (the most any step needs) and the strip under it, the same on
// every slide; the slide's size and where the text goes (ancho, alto, x, y:
// screen px; the rest px at 1x).
function disposicionDiapositiva(W, H, k) {
   const D = DIAPOSITIVA, fuentes = fuentesPanel();
   const g = document.createElement('canvas').getContext('2d');
   const abajo = H > W;
   const textos = [];
   for (let s = 0; s <= ultimoPaso(); s++) textos.push(textoPanelDe(s, false));
   let interior;
   if (abajo) interior = Math.max(TIRA_MINIMA, Math.floor(W / k) - 2 * D.margen);
   else {
      let mayor = 0;
      for (const t of textos)
         for (const f of filasDiapositiva(g, t, Infinity, fuentes)) {
            g.font = f.fuente;
            mayor = Math.max(mayor, g.measureText(f.texto).width + f.sangria + (f.sangria ? D.derecha : 0));
         }
      interior = Math.max(TIRA_MINIMA, Math.min(D.anchoMaximo, Math.ceil(mayor)));
   }
   let texto = 0;
   for (const t of textos) texto = Math.max(texto, altoFilas(filasDiapositiva(g, t, interior, fuentes)));
   texto = Math.ceil(texto);
   const ancho = interior + 2 * D.margen, alto = D.margen + texto + D.hueco + TIRA_ALTO + D.margen;
   const d = { k: k, interior: interior, texto: texto, fuentes: fuentes };
   if (abajo) Object.assign(d, { ancho: Math.max(W, ancho * k), alto: H + alto * k, x: 0, y: H });
   else Object.assign(d, { ancho: W + ancho * k, alto: Math.max(H, alto * k), x: W, y: 0 });
   return d;
}

// Draws on canvas c (of the layout's size) the slide of step s: the view by
// ponVista(g) at the top-left corner, the panel's text t and the strip of
// step s (with `oculta`, as practice shows it before the answers).
function pintaDiapositiva(c, d, s, t, oculta, ponVista) {
   const D = DIAPOSITIVA, g = c.getContext('2d');
   g.setTransform(1, 0, 0, 1, 0, 0);
   g.fillStyle = D.fondo;
   g.fillRect(0, 0, c.width, c.height);
   ponVista(g);
   g.setTransform(d.k, 0, 0, d.k, d.x, d.y);
   const raiz = getComputedStyle(document.documentElement);
   const marca = raiz.getPropertyValue('--marca-decision').trim(), borde = raiz.getPropertyValue('--borde-decision').trim();
   g.textBaseline = 'middle';
   g.textAlign = 'left';
   let y = D.margen;
   for (const f of filasDiapositiva(g, t, d.interior, d.fuentes)) {
      y += f.hueco;
      if (f.clase === 'decision') {
         g.fillStyle = marca;
         g.fillRect(D.margen, y, d.interior, f.alto);
         g.fillStyle = borde;
         g.fillRect(D.margen, y, D.barra, f.alto);
      }
      g.font = f.fuente;
      g.fillStyle = f.clase === 'fuera' ? D.fuera : D.tinta;
      g.fillText(f.texto, D.margen + f.sangria, y + f.alto / 2);
      y += f.alto;
   }
   // The strip, at the same place on every slide.
   const svg = $('tira-diapositiva');
   ponTira(svg, s, oculta, d.interior, 1);
   pintaSvg(g, svg, D.margen, D.margen + d.texto + D.hueco, d.interior, TIRA_ALTO);
   svg.textContent = '';
}

// Copies the strip drawn in svg (lines, boxes, paths and texts, in their
// computed styles) onto g, its box at (x, y), ancho x alto.
function pintaSvg(g, svg, x, y, ancho, alto) {
   const estilo = getComputedStyle(svg);
   g.fillStyle = estilo.backgroundColor;
   g.fillRect(x, y, ancho, alto);
   g.save();
   g.translate(x, y);
   const numero = (el, a) => Number(el.getAttribute(a)) || 0;
   for (const el of svg.querySelectorAll('line, rect, path, text')) {
      const e = getComputedStyle(el);
      if (e.visibility !== 'visible' || e.display === 'none') continue;
      let figura = null;
      if (el.tagName === 'line') {
         figura = new Path2D();
         figura.moveTo(numero(el, 'x1'), numero(el, 'y1'));
         figura.lineTo(numero(el, 'x2'), numero(el, 'y2'));
      } else if (el.tagName === 'rect') {
         figura = new Path2D();
         figura.rect(numero(el, 'x'), numero(el, 'y'), numero(el, 'width'), numero(el, 'height'));
      } else if (el.tagName === 'path') figura = new Path2D(el.getAttribute('d') || '');
      if (figura) {
         if (e.fill !== 'none' && el.tagName !== 'line') {
            g.fillStyle = e.fill;
            g.fill(figura);
         }
         if (e.stroke !== 'none') {
            g.strokeStyle = e.stroke;
            g.lineWidth = parseFloat(e.strokeWidth) || 1;
            const trazos = e.strokeDasharray === 'none' ? [] : e.strokeDasharray.split(/[\s,]+/).map(parseFloat);
            g.setLineDash(trazos.filter((v) => v >= 0));
            g.stroke(figura);
            g.setLineDash([]);
         }
         continue;
      }
      // A text: its anchor, its font and its colour.
      g.font = e.fontStyle + ' ' + e.fontWeight + ' ' + e.fontSize + ' ' + e.fontFamily;
      g.textAlign = e.textAnchor === 'middle' ? 'center' : e.textAnchor === 'end' ? 'right' : 'left';
      g.textBaseline = 'alphabetic';
      g.fillStyle = e.fill;
      g.fillText(el.textContent, numero(el, 'x'), numero(el, 'y'));
   }
   g.restore();
   g.strokeStyle = estilo.borderTopColor;
   g.lineWidth = 1;
   g.strokeRect(x + 0.5, y + 0.5, ancho - 1, alto - 1);
}

// A step's picture's name: paso_00.png, paso_01.png... (two digits at least).
function nombrePaso(s) {
   return 'paso_' + String(s).padStart(2, '0') + '.png';
}

// A canvas as PNG bytes.
function bytesPng(c) {
   return new Promise((hecho, falla) => c.toBlob((b) => {
      if (!b) falla(new Error('el navegador no pudo hacer el PNG'));
      else b.arrayBuffer().then((a) => hecho(new Uint8Array(a)), falla);
   }, 'image/png'));
}

// "Imagen": the slide of the step on show, as the page shows it now (with
// practice on, without what the step's pending answers would tell).
function guardaImagen() {
   if (pendiente) dibuja();
   const d = disposicionDiapositiva(vista.width, vista.height, escalaTexto);
   const c = document.createElement('canvas');
   c.width = d.ancho;
   c.height = d.alto;
   const oculta = respuestaPendiente(paso);
   pintaDiapositiva(c, d, paso, textoPanelDe(paso, oculta), oculta, (g) => g.drawImage(vista, 0, 0));
   const s = paso;
   c.toBlob((b) => {
      if (b) descarga(b, nombrePaso(s));
      else muestraError('No se guardó la imagen: el navegador no pudo hacer el PNG de ' + c.width + ' × ' +
                        c.height + ' píxeles.');
   }, 'image/png');
}

// "Todos los pasos": one file, pasos.zip, with the slide of every step as
// "Imagen" makes it at the view of now (practice's answers shown), and
// pasos_animados.png, the steps as an animated PNG (1.2 s each, 4 s the
// last, looping). The slides are drawn off the page, from the core, at the
// view, labels and text scale taken at the start: the page's step and view
// never change. An edit of the case meanwhile stops it.
const DURACION_PASO = 1200, DURACION_ULTIMO = 4000;   // ms

async function guardaTodosLosPasos() {
   if (exportando || !N) return;
   exportando = true;
   const boton = $('todos-pasos');
   boton.disabled = true;
   try {
      if (pendiente) dibuja();
      const v = vistaActual(), W = vista.width, H = vista.height, antes = version, u = ultimoPaso();
      const d = disposicionDiapositiva(W, H, v.texto);
      const c = document.createElement('canvas');
      c.width = d.ancho;
      c.height = d.alto;
      const pngs = [];
      for (let s = 0; s <= u; s++) {
         if (version !== antes) throw new Error('el caso cambió mientras se hacían las diapositivas');
         ponTexto('exportacion', 'Paso ' + s + ' de ' + u + '…');
         // The panel's text first: the image is a view into the module's
         // memory, which a call into the core may move.
         const texto = textoPanelDe(s, false);
         const imagen = imagenDelNucleo(s, v, W, H, false);
         if (!imagen) throw new Error('no hay memoria para dibujar la vista');
         pintaDiapositiva(c, d, s, texto, false, (g) => g.putImageData(imagen, 0, 0));
         pngs.push(await bytesPng(c));
      }
      if (version !== antes) throw new Error('el caso cambió mientras se hacían las diapositivas');
      ponTexto('exportacion', 'Escribiendo pasos.zip…');
      const duraciones = pngs.map((_, s) => s === u ? DURACION_ULTIMO : DURACION_PASO);
      const entradas = pngs.map((b, s) => ({ nombre: nombrePaso(s), partes: [b] }));
      entradas.push({ nombre: 'pasos_animados.png', partes: apngDe(pngs, duraciones) });
      descarga(new Blob(zipDe(entradas, new Date()), { type: 'application/zip' }), 'pasos.zip');
   } catch (e) {
      muestraError('No se escribió pasos.zip: ' + (e && e.message ? e.message : e) + '.');
   } finally {
      exportando = false;
      boton.disabled = false;
      ponTexto('exportacion', '');
      pideDibujo();   // the core's drawing buffers held the slides' views
   }
}

// ---------------------------------------------------------------------------
// PNG, animated PNG and ZIP, written here

// CRC-32 as PNG and ZIP compute it (the reflected polynomial 0xEDB88320).
const TABLA_CRC = new Uint32Array(256);
for (let n = 0; n < 256; n++) {
   let c = n;
   for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
   TABLA_CRC[n] = c >>> 0;
}

// The CRC-32 of the bytes of `partes` (Uint8Arrays) one after the other.
function crc32(partes) {
   let c = 0xFFFFFFFF;
   for (const p of partes)
      for (let i = 0; i < p.length; i++) c = TABLA_CRC[(c ^ p[i]) & 255] ^ (c >>> 8);
   return (c ^ 0xFFFFFFFF) >>> 0;
}

function largoDe(partes) { return partes.reduce((n, p) => n + p.length, 0); }
function ascii(t) { return Uint8Array.from(t, (c) => c.charCodeAt(0)); }

// Bytes of whole numbers, big-endian (PNG) or little-endian (ZIP): [value, bytes] pairs.
function bytesDe(campos, menor) {
   const b = new Uint8Array(campos.reduce((n, [, t]) => n + t, 0)), v = new DataView(b.buffer);
   let p = 0;
   for (const [n, t] of campos) {
      if (t === 1) v.setUint8(p, n);
      else if (t === 2) v.setUint16(p, n, menor);
      else v.setUint32(p, n, menor);
      p += t;
   }
   return b;
}

const FIRMA_PNG = Uint8Array.of(137, 80, 78, 71, 13, 10, 26, 10);

// The chunks of a PNG: its type, its data and the whole chunk (views into
// `bytes`), up to IEND.
function trozosPng(bytes) {
   if (bytes.length < 8 || FIRMA_PNG.some((b, i) => bytes[i] !== b)) throw new Error('un fotograma no es un PNG');
   const v = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength), l = [];
   for (let p = 8; ;) {
      if (p + 12 > bytes.length) throw new Error('un fotograma PNG está cortado');
      const largo = v.getUint32(p), tipo = String.fromCharCode(...bytes.subarray(p + 4, p + 8));
      if (p + 12 + largo > bytes.length) throw new Error('un fotograma PNG está cortado');
      l.push({ tipo: tipo, datos: bytes.subarray(p + 8, p + 8 + largo), entero: bytes.subarray(p, p + 12 + largo) });
      p += 12 + largo;
      if (tipo === 'IEND') return l;
   }
}

// A chunk of `tipo` holding `partes`: its length, type, data and CRC.
function trozo(tipo, partes) {
   const t = ascii(tipo);
   return [bytesDe([[largoDe(partes), 4]]), t, ...partes, bytesDe([[crc32([t, ...partes]), 4]])];
}

// The animated PNG of the frames `pngs` (PNGs of one size and kind), frame
// i shown duraciones[i] ms, looping forever: the first frame's IHDR, acTL,
// then each frame's fcTL (full size, dispose NONE, blend SOURCE) and its
// image data, IDAT for the first (the picture of a reader without APNG) and
// fdAT for the others, the sequence numbers counting from 0 without gaps;
// IEND. Returns the file's bytes as a list of parts.
function apngDe(pngs, duraciones) {
   const trozos = pngs.map(trozosPng);
   const ihdr = trozos[0][0];
   if (ihdr.tipo !== 'IHDR' || ihdr.datos.length !== 13) throw new Error('un fotograma PNG no empieza por IHDR');
   for (const t of trozos)
      if (t[0].tipo !== 'IHDR' || t[0].datos.some((b, i) => b !== ihdr.datos[i]))
         throw new Error('los fotogramas no son PNG del mismo tamaño y clase');
   const cabecera = new DataView(ihdr.datos.buffer, ihdr.datos.byteOffset, 8);
   const ancho = cabecera.getUint32(0), alto = cabecera.getUint32(4);
   const partes = [FIRMA_PNG, ...trozo('IHDR', [ihdr.datos]), ...trozo('acTL', [bytesDe([[pngs.length, 4], [0, 4]])])];
   // What the first frame says of its colours before its data (sRGB, gAMA,
   // iCCP and the like), as it says it.
   for (const c of trozos[0].slice(1)) {
      if (c.tipo === 'IDAT') break;
      partes.push(c.entero);
   }
   let secuencia = 0;
   trozos.forEach((t, f) => {
      partes.push(...trozo('fcTL', [bytesDe([[secuencia++, 4], [ancho, 4], [alto, 4], [0, 4], [0, 4],
                                             [duraciones[f], 2], [1000, 2], [0, 1], [0, 1]])]));
      for (const c of t) {
         if (c.tipo !== 'IDAT') continue;
         if (f === 0) partes.push(c.entero);
         else partes.push(...trozo('fdAT', [bytesDe([[secuencia++, 4]]), c.datos]));
      }
   });
   partes.push(...trozo('IEND', []));
   return partes;
}

// A ZIP file of `entradas` ({nombre, partes}: an ASCII name and the bytes
// as a list of Uint8Arrays), stored as they are (no compression), each with
// its CRC-32 and sizes, the central directory and its end record; the
// entries dated `fecha` (local time, as ZIP dates go). Returns the file as
// a list of parts.
function zipDe(entradas, fecha) {
   const hora = (fecha.getHours() << 11) | (fecha.getMinutes() << 5) | (fecha.getSeconds() >> 1);
   const dia = ((Math.max(1980, fecha.getFullYear()) - 1980) << 9) | ((fecha.getMonth() + 1) << 5) | fecha.getDate();
   const partes = [], central = [];
   let desplazamiento = 0;
   for (const e of entradas) {
      const nombre = ascii(e.nombre), largo = largoDe(e.partes), crc = crc32(e.partes);
      if (largo > 0xFFFFFFFF || desplazamiento > 0xFFFFFFFF) throw new Error('las imágenes no caben en un .zip');
      const comun = [[10, 2], [0, 2], [0, 2], [hora, 2], [dia, 2], [crc, 4], [largo, 4], [largo, 4],
                     [nombre.length, 2], [0, 2]];
      const local = bytesDe([[0x04034b50, 4], ...comun], true);
      partes.push(local, nombre, ...e.partes);
      central.push(bytesDe([[0x02014b50, 4], [20, 2], ...comun, [0, 2], [0, 2], [0, 2], [0, 4],
                            [desplazamiento, 4]], true), nombre);
      desplazamiento += local.length + nombre.length + largo;
   }
   const tamCentral = largoDe(central);
   if (entradas.length > 0xFFFF || desplazamiento + tamCentral > 0xFFFFFFFF)
      throw new Error('las imágenes no caben en un .zip');
   const fin = bytesDe([[0x06054b50, 4], [0, 2], [0, 2], [entradas.length, 2], [entradas.length, 2],
                        [tamCentral, 4], [desplazamiento, 4], [0, 2]], true);
   return partes.concat(central, [fin]);
}
