// recorta --resumen and --csv (see resumen.h). Texts are code page 437 bytes,
// as everywhere in the system: the summary takes the output's character set
// (salida.h), the CSV is always UTF-8.

#include "app/cli/resumen.h"

#include <algorithm>   // Required for: std::max()
#include "app/cli/salida.h"

// ---------------------------------------------------------------------------
// Internal helpers

// The lesson's verdict in short words.
static const char *palabras_veredicto(VeredictoLeccion v)
{
   switch (v) {
   case VEREDICTO_TODO: return "todo dentro";
   case VEREDICTO_PARTE: return "parte dentro";
   case VEREDICTO_PUNTO_DENTRO: return "punto dentro";
   case VEREDICTO_UN_PUNTO: return "toca un punto";
   case VEREDICTO_FUERA: return "fuera";
   case VEREDICTO_PARALELO_FUERA: return "paralelo fuera";
   default: return "no convexo";
   }
}

static std::string texto_pixel(int32_t x, int32_t y)
{
   return formatea("(%d, %d)", x, y);
}

// The columns a text takes on a terminal: a character each (a UTF-8 output's
// texts are whole UTF-8 once escaped), or a byte each.
static size_t ancho_visible(const std::string &s, bool utf8)
{
   if (!utf8) return s.size();
   size_t n = 0;
   for (unsigned char c : s)
      if ((c & 0xC0) != 0x80) n++;
   return n;
}

// The cells of a row of the summary, in the output's character set, escaped.
// A file that could not be read has three: its name, "error" and the
// diagnostic, which runs to the end of the line.
static std::vector<std::string> celdas_resumen(const FilaResumen &f, bool utf8)
{
   std::vector<std::string> c = {texto_limpio(f.nombre, utf8)};
   if (!f.leido) {
      c.push_back("error");
      c.push_back(texto_limpio(f.error_salida, utf8));
      return c;
   }
   c.push_back(texto_en(f.convexo ? "s\xA1" : "no", utf8));
   c.push_back(texto_en(palabras_veredicto(f.veredicto), utf8));
   c.push_back(f.convexo ? f.tE : "-");
   c.push_back(f.convexo ? f.tL : "-");
   c.push_back(f.dentro ? texto_pixel(f.PE_x, f.PE_y) : "-");
   c.push_back(f.dentro ? texto_pixel(f.PL_x, f.PL_y) : "-");
   return c;
}

// "1 fichero", "2 ficheros".
static std::string cuenta(int n, const char *singular, const char *plural)
{
   return formatea("%d %s", n, n == 1 ? singular : plural);
}

// A field of the CSV, quoted when it holds a comma, a quote or a line break.
static std::string campo_csv(const std::string &s)
{
   if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
   std::string q = "\"";
   for (char c : s) {
      if (c == '"') q += '"';
      q += c;
   }
   return q + "\"";
}

// A text of the user's (a name, a diagnostic that starts with one) for the
// CSV: escaped as the output escapes it, and kept from being a formula.
static std::string texto_del_usuario_csv(const std::string &s)
{
   std::string t = texto_limpio(s, true);
   if (!t.empty() && std::string("=+-@").find(t[0]) != std::string::npos) t = "'" + t;
   return campo_csv(t);
}

static std::string numero_csv(int64_t v, bool hay)
{
   return hay ? formatea("%lld", (long long)v) : "";
}

// ---------------------------------------------------------------------------
// Public functions

FilaResumen fila_de_leccion(const char *nombre, int estado, const Leccion &l)
{
   FilaResumen f = fila_de_fallo(nombre, estado, "", "", -1, -1);
   f.leido = 1;
   f.convexo = l.convexidad.convexo;
   f.veredicto = l.veredicto;
   if (f.convexo) {
      char t[128];
      f.tE = texto_racional(l.tE, t, sizeof t);
      f.tL = texto_racional(l.tL, t, sizeof t);
      const ResultadoRecorte &r = l.recorte;
      f.dentro = r.dentro;
      f.PE_x = r.pixeles.PE_x;
      f.PE_y = r.pixeles.PE_y;
      f.PL_x = r.pixeles.PL_x;
      f.PL_y = r.pixeles.PL_y;
   }
   return f;
}

FilaResumen fila_de_fallo(const char *nombre, int estado, const std::string &error_salida,
                          const std::string &error_utf8, int64_t linea, int64_t columna)
{
   FilaResumen f;
   f.nombre = nombre;
   f.estado = estado;
   f.leido = 0;
   f.convexo = 0;
   f.veredicto = VEREDICTO_NO_CONVEXO;
   f.dentro = 0;
   f.PE_x = f.PE_y = f.PL_x = f.PL_y = 0;
   f.error_salida = error_salida;
   f.error_utf8 = error_utf8;
   f.linea = linea;
   f.columna = columna;
   return f;
}

void escribe_resumen(const std::vector<FilaResumen> &filas)
{
   const bool utf8 = salida_utf8();
   std::vector<std::vector<std::string>> tabla = {
      {"fichero", "convexo", "veredicto", "tE", "tL", "PE", "PL"}};
   for (const FilaResumen &f : filas) tabla.push_back(celdas_resumen(f, utf8));
   // Each column as wide as its widest cell; a row's last cell is not
   // counted, nor padded.
   std::vector<size_t> ancho(tabla[0].size(), 0);
   for (const auto &fila : tabla)
      for (size_t i = 0; i + 1 < fila.size(); i++) ancho[i] = std::max(ancho[i], ancho_visible(fila[i], utf8));
   for (const auto &fila : tabla) {
      std::string linea;
      for (size_t i = 0; i < fila.size(); i++) {
         linea += fila[i];
         if (i + 1 < fila.size()) linea += std::string(ancho[i] - ancho_visible(fila[i], utf8) + 2, ' ');
      }
      informa("%s", linea.c_str());
   }
   int leidos = 0, convexos = 0;
   for (const FilaResumen &f : filas) {
      leidos += f.leido;
      convexos += f.leido && f.convexo;
   }
   const int total = (int)filas.size();
   informa("%s: %s, %d con error; %s, %s", cuenta(total, "fichero", "ficheros").c_str(),
           texto_propio(cuenta(leidos, "le\xA1" "do bien", "le\xA1" "dos bien").c_str()), total - leidos,
           cuenta(convexos, "convexo", "convexos").c_str(),
           cuenta(leidos - convexos, "no convexo", "no convexos").c_str());
}

std::string texto_csv(const std::vector<FilaResumen> &filas)
{
   std::string csv = "fichero,estado,convexo,veredicto,tE,tL,PE_x,PE_y,PL_x,PL_y,linea,columna,error\r\n";
   for (const FilaResumen &f : filas) {
      const bool punto = f.leido && f.dentro, lugar = !f.leido && f.linea >= 0;
      csv += texto_del_usuario_csv(f.nombre) + "," + formatea("%d", f.estado) + ",";
      if (f.leido)
         csv += texto_en(f.convexo ? "s\xA1" : "no", true) + "," + texto_en(palabras_veredicto(f.veredicto), true);
      else
         csv += ",";
      csv += "," + f.tE + "," + f.tL;
      csv += "," + numero_csv(f.PE_x, punto) + "," + numero_csv(f.PE_y, punto);
      csv += "," + numero_csv(f.PL_x, punto) + "," + numero_csv(f.PL_y, punto);
      csv += "," + numero_csv(f.linea, lugar) + "," + numero_csv(f.columna, lugar);
      csv += "," + (f.leido ? std::string() : texto_del_usuario_csv(f.error_utf8)) + "\r\n";
   }
   return csv;
}
