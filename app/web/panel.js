// The steps and the panel: going to a step and "Reproducir"; the step's
// title, the lesson's lines with the decision line marked, the verdict and
// the pseudocode line; the edit box's fields; the legend of colours; the
// practice box, whose answers the core checks; and the error box.
// One of the page's scripts: volunt2.js says in what order they load and
// holds the state they share.
'use strict';

// ---------------------------------------------------------------------------
// Steps

// Shows step k (held within the lesson's steps), the step chosen from then on.
function irAPaso(k) {
   const nuevo = Math.max(0, Math.min(ultimoPaso(), k));
   if (nuevo !== paso) {
      correccionVista = null;   // the last answer's words belong to its step
      pistaVista = '';
   }
   paso = pasoElegido = nuevo;
   actualiza();
}

// "Reproducir": the steps one after the other at the pace chosen, up to the
// verdict; a question of practice still open holds it until it is answered.
let reproduccion = null;
function paraReproduccion() {
   if (reproduccion !== null) clearTimeout(reproduccion);
   reproduccion = null;
   $('reproducir').textContent = 'Reproducir';
   $('reproducir').setAttribute('aria-pressed', 'false');
}
function sigueReproduccion() {
   reproduccion = setTimeout(() => {
      if (paso >= ultimoPaso()) {
         paraReproduccion();
         return;
      }
      if (!respuestaPendiente(paso)) irAPaso(paso + 1);
      if (paso >= ultimoPaso() && !respuestaPendiente(paso)) paraReproduccion();
      else sigueReproduccion();
   }, Number($('ritmo').value));
}
function conmutaReproduccion() {
   if (reproduccion !== null) {
      paraReproduccion();
      return;
   }
   if (paso >= ultimoPaso()) irAPaso(0);
   $('reproducir').textContent = 'Parar';
   $('reproducir').setAttribute('aria-pressed', 'true');
   sigueReproduccion();
}

// ---------------------------------------------------------------------------
// The panel

// The panel of the current step: a title with the step's place, the lesson's
// lines with the decision line marked, the pseudocode line, and at the last
// step the lesson's verdict line.
function textoPanel() {
   return textoPanelDe(paso, respuestaPendiente(paso));
}

// The same for step s; with `oculta` (the step's answers pending) as
// practice shows it before they are given.
function textoPanelDe(s, oculta) {
   const c = calculo, u = ultimoPaso();
   const t = textoLeccion(s);
   let titulo;
   if (!c.convexo) titulo = 'Polígono no convexo';
   else if (s === 0) titulo = 'Inicio (paso 0 de ' + u + ')';
   else if (s < u) titulo = 'Arista ' + pasoLeccion(s).arista + ' (paso ' + s + ' de ' + u + ')';
   else titulo = 'Final (paso ' + s + ' de ' + u + ')';
   const final = s === u && t.decision >= 0;
   if (oculta) {
      // The student answers first: the step's lines wait; the pseudocode
      // marks where the edge's numbers are computed, not what they decide.
      return { titulo: titulo, lineas: [], decision: -1, pseudocodigo: s < u ? 2 : -1, veredicto: '',
               fuera: false };
   }
   return { titulo: titulo, lineas: t.lineas, decision: t.decision, pseudocodigo: t.pseudocodigo,
            veredicto: final ? t.lineas[t.decision] : '', fuera: final && !c.dentro };
}

// Sets an element's text only when it changes: a drag asks for the panel on
// every move, and most of it stays as it was.
function ponTexto(id, texto) {
   const el = $(id);
   if (el.textContent !== texto) el.textContent = texto;
}

// The lesson's lines of the step, one element each, the decision line
// marked; rebuilt only when they change, the box scrolled back to the top.
function ponLineas(lineas, decision) {
   const el = $('detalle');
   el.hidden = lineas.length === 0;
   const clave = decision + '\n' + lineas.join('\n');
   if (el.dataset.clave === clave) return;
   el.dataset.clave = clave;
   el.textContent = '';
   lineas.forEach((texto, i) => {
      const d = document.createElement('div');
      d.className = i === decision ? 'linea decision' : 'linea';
      d.textContent = texto;
      el.appendChild(d);
   });
   el.scrollTop = 0;
   muestraDecision();
}

// When the lines do not fit their box (text at 2x, a short window), the box
// scrolls as little as shows the decision line whole (its top, if it is
// taller than the box). Called as the lines change and as the box resizes.
function muestraDecision() {
   const el = $('detalle'), marcada = el.querySelector('.decision');
   if (!marcada || el.scrollHeight <= el.clientHeight) return;
   const caja = el.getBoundingClientRect(), linea = marcada.getBoundingClientRect();
   const arriba = caja.top + el.clientTop, abajo = arriba + el.clientHeight;
   if (linea.top < arriba || linea.bottom - linea.top > el.clientHeight)
      el.scrollTop += linea.top - arriba;
   else if (linea.bottom > abajo) el.scrollTop += linea.bottom - abajo;
}

// The pseudocode, once: one item a line.
function llenaPseudocodigo() {
   const ol = $('pseudocodigo');
   for (let i = 0; i < N.lineasPseudocodigo; i++) {
      const li = document.createElement('li');
      li.textContent = L.pseudocodigo(i);
      ol.appendChild(li);
   }
}

function marcaPseudocodigo(actual) {
   const items = $('pseudocodigo').children;
   for (let i = 0; i < items.length; i++) {
      const es = i === actual;
      if (items[i].classList.contains('actual') !== es) items[i].classList.toggle('actual', es);
      if (es) items[i].setAttribute('aria-current', 'step'); else items[i].removeAttribute('aria-current');
   }
}

function actualiza() {
   const t = textoPanel();
   ponTexto('paso', t.titulo);
   ponLineas(t.lineas, t.decision);
   marcaPseudocodigo(t.pseudocodigo);
   ponTexto('veredicto', t.veredicto);
   $('veredicto').className = t.fuera ? 'fuera' : '';
   muestraPractica();
   ponTexto('nombre-caso', nombreCaso);
   $('deshacer').disabled = historia.length === 0;
   $('rehacer').disabled = futuro.length === 0;
   const u = ultimoPaso();
   $('inicio').disabled = $('anterior').disabled = paso <= 0;
   $('final').disabled = $('siguiente').disabled = paso >= u;
   actualizaEdicion();
   pideDibujo();
   pideEnlace();
}

function actualizaEdicion() {
   const sel = $('punto');
   const nv = verticesEditables();
   const opciones = ['P0', 'P1'];
   for (let i = 0; i < nv; i++) opciones.push(String(i));
   if (sel.options.length !== opciones.length) {
      sel.textContent = '';
      for (const o of opciones) {
         const op = document.createElement('option');
         op.value = o;
         op.textContent = o === 'P0' || o === 'P1' ? o : 'v' + o;
         sel.appendChild(op);
      }
   }
   if (typeof seleccion === 'number' && seleccion >= nv) seleccion = 'P1';
   sel.value = String(seleccion);
   const p = coordenadas(seleccion);
   if (document.activeElement !== $('punto-x') && $('punto-x').value !== String(p[0])) $('punto-x').value = p[0];
   if (document.activeElement !== $('punto-y') && $('punto-y').value !== String(p[1])) $('punto-y').value = p[1];
   $('insertar').disabled = typeof seleccion !== 'number' || lista.length >= N.MAX_VERTICES;
   $('borrar').disabled = typeof seleccion !== 'number' || nv <= 3;
}

// The legend, as explora's: every role of the drawing with its colour.
function llenaLeyenda(M, colorTinta) {
   const nombreRol = M.cwrap('web_nombre_rol', 'string', ['number']);
   const leyenda = $('leyenda');
   leyenda.textContent = '';
   const n = M.cwrap('web_num_roles', 'number', [])();
   for (let i = 0; i < n; i++) {
      const c = colorTinta(i), li = document.createElement('li'), m = document.createElement('span');
      m.className = 'muestra';
      m.style.background = 'rgb(' + (c >> 16) + ',' + ((c >> 8) & 255) + ',' + (c & 255) + ')';
      li.append(m, nombreRol(i));
      leyenda.append(li);
   }
}

// ---------------------------------------------------------------------------
// Practice: before a step is shown, the student answers what it decides;
// the core checks each answer against the exact lesson at once and keeps
// the practice of the case (started again with any change of it): which
// question is open, the tries, the first-try score.

let versionPractica = -1;     // the case the last answer's words (correccionVista, pistaVista) belong to

function preguntasDe(s) {
   const n = L.numPreguntas(s), l = [];
   for (let i = 0; i < n; i++) l.push(L.pregunta(i));
   return l;
}

// The open question of step s, or -1.
function preguntaAbierta(s) {
   if (!practicando || !N || !calculo) return -1;
   return L.abierta(s);
}

function respuestaPendiente(s) { return preguntaAbierta(s) >= 0; }

function puntos() { return { a: L.puntos(0), n: L.puntos(1) }; }

// The choices of a question of choices, the core's: [token, words].
function opcionesDe(q) {
   const l = [];
   for (let i = 0; L.fichaOpcion(q, i); i++) {
      const t = L.textoOpcion(q, i);
      l.push([L.fichaOpcion(q, i), t.charAt(0).toUpperCase() + t.slice(1)]);
   }
   return l;
}

function contesta(texto) {
   const s = paso;
   if (preguntaAbierta(s) < 0) return;
   const bien = L.responde(s, texto) === 1;
   correccionVista = { texto: L.correccion(), bien: bien };
   versionPractica = version;
   pistaVista = '';
   if (bien) $('practica-respuesta').value = '';
   actualiza();
   // The next question's field, or the same one to try again.
   if (!$('practica-forma').hidden) $('practica-respuesta').focus();
   else if ($('practica-opciones').firstChild) $('practica-opciones').firstChild.focus();
}

function muestraPractica() {
   const el = $('practica');
   el.hidden = !practicando || !calculo.convexo;
   if (el.hidden) return;
   const s = paso, q = preguntaAbierta(s);
   const opciones = $('practica-opciones');
   const clave = version + ':' + s + ':' + q;
   if (opciones.dataset.clave !== clave) {
      opciones.dataset.clave = clave;
      opciones.textContent = '';
      const lista = opcionesDe(q);
      for (const [ficha, texto] of lista) {
         const b = document.createElement('button');
         b.type = 'button';
         b.textContent = texto;
         b.dataset.respuesta = ficha;
         b.onclick = () => contesta(ficha);
         opciones.appendChild(b);
      }
   }
   // A question without choices (the core's ficha_de_opcion) is answered typed.
   const numero = q >= 0 && !L.fichaOpcion(q, 0);
   $('practica-forma').hidden = !numero;
   $('practica-ayudas').hidden = q < 0;
   opciones.hidden = q < 0;
   let pregunta;
   if (q >= 0) pregunta = L.enunciado(s, q);
   else if (preguntasDe(s).length) pregunta = 'Paso resuelto.';
   else pregunta = 'Este paso no pregunta nada: sigue.';
   ponTexto('practica-pregunta', pregunta);
   if (versionPractica !== version) correccionVista = null;   // words of another case
   const c = $('practica-correccion');
   ponTexto('practica-correccion', correccionVista ? correccionVista.texto : '');
   c.className = correccionVista ? (correccionVista.bien ? 'bien' : 'mal') : '';
   ponTexto('practica-pista-texto', pistaVista);
   const p = puntos();
   ponTexto('practica-puntos', 'A la primera: ' + p.a + ' de ' + p.n);
}

function cambiaPractica(activa) {
   practicando = activa;
   correccionVista = null;
   pistaVista = '';
   claveTira = '';
   actualiza();
}

// ---------------------------------------------------------------------------
// Messages

let focoAntesDeError = null;

function muestraError(texto) {
   $('error-texto').textContent = texto;
   focoAntesDeError = document.activeElement;
   $('error').hidden = false;
   $('error-vale').focus();
}

function cierraError() {
   $('error').hidden = true;
   if (focoAntesDeError && focoAntesDeError.focus) focoAntesDeError.focus();
}
