// The pictures of the command-line tool against the canvas that the library
// draws for the same file: the tool's PNG or PCX, read back, must be the very
// pixels (palette indices) that dibuja_resultado leaves on a 2048 x 2048
// canvas after carga_poligono and recorta_segmento, with the working palette.
#include <gtest/gtest.h>

#include <allegro.h>
#include <loadpng.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>
#include <vector>

#include "app/nucleo/convexo.h"
#include "app/lienzo.h"
#include "app/cargador.h"
#include "app/nucleo/poligono.h"
#include "app/ejecutar.h"
#include "gui/fuente.h"
#include "tests/unit/apoyo.h"

namespace {

// Runs the tool in `carpeta` with `args` (under the umask `mascara`); its exit
// status (-1 if it did not end normally).
int ejecuta_recorta(const std::string &carpeta, const std::string &args, const char *mascara = "022")
{
   std::string orden = std::string("umask ") + mascara + " && cd '" + carpeta + "' && '" RECORTA "' " +
                       args + " >/dev/null 2>&1";
   int r = std::system(orden.c_str());
   return (r != -1 && WIFEXITED(r)) ? WEXITSTATUS(r) : -1;
}

std::string carpeta_trabajo(const char *nombre)
{
   std::string c = std::string(DIR_TRABAJO) + "/" + nombre;
   std::system(("rm -rf '" + c + "' && mkdir -p '" + c + "'").c_str());
   return c;
}

// The canvas the window program draws after a run on `fichero`, its grid
// labelled with the font file `ruta_fuente` (the resource font by default).
BITMAP *lienzo_de_referencia(const std::string &fichero, const std::string &ruta_fuente = ruta_datos("MAC_OS.fnt"))
{
   if (!carga_poligono(fichero.c_str())) return nullptr;
   Poligono p = poligono;
   if (!es_convexo(p)) return nullptr;
   int x0 = segmento.x0, y0 = segmento.y0, x1 = segmento.x1, y1 = segmento.y1;
   static Fuente fuente;
   GUI_carga_fuente(ruta_fuente.c_str(), &fuente);
   static ResultadoRecorte r;
   recorta_segmento(p, x0, y0, x1, y1, r);
   BITMAP *lienzo = create_bitmap_ex(8, TAM_LIENZO, TAM_LIENZO);
   dibuja_resultado(p, x0, y0, x1, y1, r, &fuente, lienzo);
   return lienzo;
}

// A picture read back with its palette indices as they are.
BITMAP *lee_imagen(const std::string &ruta, PALETTE pal)
{
   set_color_conversion(COLORCONV_NONE);
   bool png = ruta.size() > 4 && ruta.compare(ruta.size() - 4, 4, ".png") == 0;
   return png ? load_png(ruta.c_str(), pal) : load_pcx(ruta.c_str(), pal);
}

// Pixels of `imagen` that differ from the region (x, y) of `lienzo`.
long distintos_en_region(BITMAP *imagen, BITMAP *lienzo, int x, int y)
{
   long n = 0;
   for (int j = 0; j < imagen->h; j++)
      for (int i = 0; i < imagen->w; i++)
         if (_getpixel(imagen, i, j) != _getpixel(lienzo, x + i, y + j)) n++;
   return n;
}

// Entries of `pal` that differ from the working palette (6-bit components).
int entradas_distintas(const PALETTE pal)
{
   PALETTE trabajo;
   generate_332_palette(trabajo);
   trabajo[0].r = trabajo[0].g = trabajo[0].b = 0;
   int n = 0;
   for (int i = 0; i < 256; i++)
      if (pal[i].r != trabajo[i].r || pal[i].g != trabajo[i].g || pal[i].b != trabajo[i].b) n++;
   return n;
}

// Fixtures and, when they exist, the sample files.
std::vector<std::string> ficheros_de_prueba()
{
   std::vector<std::string> v;
   for (const char *n : {"cuadrado.txt", "cuadrado_dentro.txt", "cuadrado_al_lado.txt",
                         "cuadrado_paralelo.txt", "cuadrado_inverso.txt", "cuadrado_esquina.txt", "cuadrado_cruza.txt", "colineal.txt",
                         "estrella.txt", "dos_puntos.txt", "limites.txt", "poligono_499.txt", "vertice_repetido.txt"})
      v.push_back(std::string(DIR_FICHEROS) + "/" + n);
   if (DIR *d = opendir(DIR_EJEMPLOS)) {
      while (dirent *e = readdir(d)) {
         std::string n = e->d_name;
         if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0)
            v.push_back(std::string(DIR_EJEMPLOS) + "/" + n);
      }
      closedir(d);
   }
   return v;
}

}  // namespace

// Every fixture and sample that the program draws: the whole canvas, in both
// formats, pixel for pixel.
TEST(RecortaImagen, LienzoEnteroIgualAlDelPrograma)
{
   std::string carpeta = carpeta_trabajo("entero");
   int probados = 0;
   for (const std::string &fichero : ficheros_de_prueba()) {
      SCOPED_TRACE(fichero);
      BITMAP *ref = lienzo_de_referencia(fichero);
      if (ref == nullptr) continue;   // refused by the program: no picture to compare
      for (const char *ext : {".png", ".pcx"}) {
         std::string salida = carpeta + "/lienzo" + ext;
         ASSERT_EQ(ejecuta_recorta(carpeta, "'" + fichero + "' --imagen '" + salida + "'"), 0);
         PALETTE pal;
         BITMAP *img = lee_imagen(salida, pal);
         ASSERT_NE(img, nullptr) << salida;
         EXPECT_EQ(bitmap_color_depth(img), 8);
         ASSERT_EQ(img->w, TAM_LIENZO);
         ASSERT_EQ(img->h, TAM_LIENZO);
         EXPECT_EQ(distintos_en_region(img, ref, 0, 0), 0) << ext;
         EXPECT_EQ(entradas_distintas(pal), 0) << ext;
         destroy_bitmap(img);
         std::remove(salida.c_str());
      }
      destroy_bitmap(ref);
      probados++;
   }
   EXPECT_GE(probados, 9);
}

// A region of the canvas: the same pixels as that part of the whole canvas.
TEST(RecortaImagen, RegionIgualALaParteDelLienzo)
{
   struct Region { int x, y, ancho, alto; };
   const Region regiones[] = {
      {0, 0, 450, 450}, {37, 91, 301, 17}, {2047, 2047, 1, 1}, {0, 2000, 2048, 48},
   };
   std::string fichero = std::string(DIR_FICHEROS) + "/cuadrado.txt";
   BITMAP *ref = lienzo_de_referencia(fichero);
   ASSERT_NE(ref, nullptr);
   std::string carpeta = carpeta_trabajo("region");
   for (const Region &r : regiones) {
      SCOPED_TRACE(testing::Message() << r.x << " " << r.y << " " << r.ancho << " " << r.alto);
      std::string salida = carpeta + "/region.png";
      char args[512];
      std::snprintf(args, sizeof args, "'%s' --imagen '%s' --recorte %d %d %d %d", fichero.c_str(),
                    salida.c_str(), r.x, r.y, r.ancho, r.alto);
      ASSERT_EQ(ejecuta_recorta(carpeta, args), 0);
      PALETTE pal;
      BITMAP *img = lee_imagen(salida, pal);
      ASSERT_NE(img, nullptr);
      EXPECT_EQ(img->w, r.ancho);
      EXPECT_EQ(img->h, r.alto);
      EXPECT_EQ(distintos_en_region(img, ref, r.x, r.y), 0);
      destroy_bitmap(img);
   }
   destroy_bitmap(ref);
}

// A failed run leaves a picture of the same name as it was; a good run
// replaces it; neither leaves a temporary behind.
TEST(RecortaImagen, FalloNoTocaLaImagenExistente)
{
   std::string carpeta = carpeta_trabajo("existente");
   std::string salida = carpeta + "/salida.png";
   FILE *f = std::fopen(salida.c_str(), "wb");
   ASSERT_NE(f, nullptr);
   std::fputs("imagen anterior", f);
   std::fclose(f);

   std::string concavo = std::string(DIR_FICHEROS) + "/concavo.txt";
   EXPECT_EQ(ejecuta_recorta(carpeta, "'" + concavo + "' --imagen salida.png"), 9);
   EXPECT_EQ(contenido(salida), "imagen anterior");
   EXPECT_EQ(ejecuta_recorta(carpeta, "'" + concavo + "' --imagen salida.png --fuente no_hay.fnt"), 9);
   EXPECT_EQ(contenido(salida), "imagen anterior");
   std::string cuadrado = std::string(DIR_FICHEROS) + "/cuadrado.txt";
   EXPECT_EQ(ejecuta_recorta(carpeta, "'" + cuadrado + "' --imagen salida.png --fuente no_hay.fnt"), 10);
   EXPECT_EQ(contenido(salida), "imagen anterior");

   EXPECT_EQ(ejecuta_recorta(carpeta, "'" + cuadrado + "' --imagen salida.png"), 0);
   PALETTE pal;
   BITMAP *img = lee_imagen(salida, pal);
   ASSERT_NE(img, nullptr);
   EXPECT_EQ(img->w, TAM_LIENZO);
   destroy_bitmap(img);

   EXPECT_EQ(nombres_en(carpeta), std::vector<std::string>{"salida.png"});
}

// The picture gets the permissions of any new file of the user (the umask
// applied to 0666), and a name as long as the system allows is saved too:
// the temporary name beside it must not be longer.
TEST(RecortaImagen, PermisosYNombreLargo)
{
   std::string carpeta = carpeta_trabajo("permisos");
   std::string fichero = std::string(DIR_FICHEROS) + "/cuadrado.txt";
   struct Caso { const char *mascara; mode_t modo; };
   for (const Caso &k : {Caso{"022", 0644}, Caso{"077", 0600}, Caso{"002", 0664}}) {
      SCOPED_TRACE(k.mascara);
      std::string nombre = std::string(251, 'l') + ".pcx";   // 255 bytes, the longest name
      ASSERT_EQ(ejecuta_recorta(carpeta, "'" + fichero + "' --imagen " + nombre, k.mascara), 0);
      struct stat st;
      ASSERT_EQ(stat((carpeta + "/" + nombre).c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, k.modo);
      EXPECT_EQ(nombres_en(carpeta), std::vector<std::string>{nombre});
      std::remove((carpeta + "/" + nombre).c_str());
   }
}

// The font of the working directory comes first, as for the window program:
// a font of blank glyphs there gives a canvas without labels.
TEST(RecortaImagen, FuenteDelDirectorioDeTrabajo)
{
   std::string carpeta = carpeta_trabajo("fuente");
   FILE *f = std::fopen((carpeta + "/MAC_OS.fnt").c_str(), "wb");
   ASSERT_NE(f, nullptr);
   for (int i = 0; i < 4096; i++) std::fputc(0, f);
   std::fclose(f);
   std::string fichero = std::string(DIR_FICHEROS) + "/cuadrado.txt";
   ASSERT_EQ(ejecuta_recorta(carpeta, "'" + fichero + "' --imagen sin_rotulos.png"), 0);
   ASSERT_EQ(ejecuta_recorta(carpeta, "'" + fichero + "' --imagen con_rotulos.png --fuente '" +
                                          ruta_datos("MAC_OS.fnt") + "'"), 0);
   PALETTE pal;
   BITMAP *sin = lee_imagen(carpeta + "/sin_rotulos.png", pal);
   BITMAP *con = lee_imagen(carpeta + "/con_rotulos.png", pal);
   ASSERT_NE(sin, nullptr);
   ASSERT_NE(con, nullptr);
   // Each picture is the window's canvas labelled with the font it was
   // given: the blank one of the working directory, or the resource font.
   BITMAP *ref_sin = lienzo_de_referencia(fichero, carpeta + "/MAC_OS.fnt");
   BITMAP *ref_con = lienzo_de_referencia(fichero);
   ASSERT_NE(ref_sin, nullptr);
   ASSERT_NE(ref_con, nullptr);
   EXPECT_EQ(pixeles_distintos(sin, ref_sin), 0);
   EXPECT_EQ(pixeles_distintos(con, ref_con), 0);
   EXPECT_NE(pixeles_distintos(ref_sin, ref_con), 0);   // the labels do show
   destroy_bitmap(ref_sin);
   destroy_bitmap(ref_con);
   // The label "0" at the canvas origin: a glyph pixel in grey 51 over black.
   int gris51 = gris(51);
   for (int j = 1; j < 16; j++)
      for (int i = 1; i < 8; i++)
         EXPECT_NE(_getpixel(sin, i, j), gris51) << i << "," << j;
   destroy_bitmap(sin);
   destroy_bitmap(con);
}

// A reader that goes away before the report is out (SIGPIPE ends the tool)
// leaves no picture and no temporary: the report of 499 edges is larger than
// a pipe holds, so the tool always writes after "head" has gone.
TEST(RecortaImagen, LectorQueSeVa)
{
   std::string carpeta = carpeta_trabajo("lector");
   std::string fichero = std::string(DIR_FICHEROS) + "/poligono_499.txt";
   std::string orden = "cd '" + carpeta + "' && '" RECORTA "' '" + fichero +
                       "' --imagen salida.png 2>/dev/null | head -c 1 >/dev/null";
   std::system(orden.c_str());
   EXPECT_EQ(nombres_en(carpeta), std::vector<std::string>{});
}

// A folder named as the picture: refused before anything is written, the
// folder untouched, no temporary left.
TEST(RecortaImagen, ImagenQueEsUnaCarpeta)
{
   std::string carpeta = carpeta_trabajo("imagen_carpeta");
   ASSERT_EQ(mkdir((carpeta + "/salida.png").c_str(), 0755), 0);
   std::string fichero = std::string(DIR_FICHEROS) + "/cuadrado.txt";
   std::string orden = "cd '" + carpeta + "' && LC_ALL=C.UTF-8 '" RECORTA "' '" + fichero +
                       "' --imagen salida.png >../imagen_carpeta.out 2>../imagen_carpeta.err";
   int r = std::system(orden.c_str());
   ASSERT_TRUE(r != -1 && WIFEXITED(r));
   EXPECT_EQ(WEXITSTATUS(r), 11);
   EXPECT_EQ(contenido(carpeta + "/../imagen_carpeta.out"), "");
   EXPECT_EQ(contenido(carpeta + "/../imagen_carpeta.err"),
             "recorta: no se pudo guardar la imagen: salida.png es un directorio\n");
   EXPECT_EQ(nombres_en(carpeta), std::vector<std::string>{"salida.png"});
   EXPECT_EQ(nombres_en(carpeta + "/salida.png"), std::vector<std::string>{});
}

// Runs a shell command in `carpeta`; its exit status, standard error in `errores`.
int ejecuta_orden(const std::string &carpeta, const std::string &orden, std::string &errores)
{
   std::string ruta = carpeta + "/../" + carpeta.substr(carpeta.rfind('/') + 1) + ".err";
   int r = std::system(("cd '" + carpeta + "' && (" + orden + ") 2>'" + ruta + "'").c_str());
   errores = contenido(ruta);
   std::remove(ruta.c_str());
   return (r != -1 && WIFEXITED(r)) ? WEXITSTATUS(r) : -1;
}

// A huge file is read only as far as its first fault: 1 TiB of NUL bytes
// (sparse, taking no room) are refused at once, without reading them into
// memory.
TEST(RecortaImagen, FicheroEnormeLeidoHastaElFallo)
{
   std::string carpeta = carpeta_trabajo("enorme");
   std::string fichero = carpeta + "/enorme.txt";
   FILE *f = std::fopen(fichero.c_str(), "wb");
   ASSERT_NE(f, nullptr);
   std::fclose(f);
   ASSERT_EQ(truncate(fichero.c_str(), (off_t)1 << 40), 0);
   std::string errores;
   EXPECT_EQ(ejecuta_orden(carpeta, "LC_ALL=C.UTF-8 '" RECORTA "' enorme.txt", errores), 4);
   EXPECT_EQ(errores, "recorta: enorme.txt:1:1: \"" + std::string("\\x00\\x00\\x00\\x00\\x00\\x00"
                      "\\x00\\x00\\x00\\x00\\x00") + "\" no es un n\xC3\xBAmero entero\n");
   std::remove(fichero.c_str());
}

// A polygon file given through a pipe is refused with its reason (status 2):
// the tool reads the file and the program's loader reads it again.
TEST(RecortaImagen, TuberiaRechazada)
{
   std::string carpeta = carpeta_trabajo("tuberia");
   std::string errores;
   EXPECT_EQ(ejecuta_orden(carpeta, "cat '" DIR_FICHEROS "/cuadrado.txt' | LC_ALL=C.UTF-8 '" RECORTA
                                    "' /dev/stdin --imagen salida.png >/dev/null", errores), 2);
   EXPECT_NE(errores.find("no es un fichero normal"), std::string::npos) << errores;
   EXPECT_EQ(nombres_en(carpeta), std::vector<std::string>{});
   // Redirected from a file, /dev/stdin is that file.
   EXPECT_EQ(ejecuta_orden(carpeta, "'" RECORTA "' /dev/stdin <'" DIR_FICHEROS "/cuadrado.txt' >/dev/null",
                           errores), 0);
}

// A diagnostic is never cut short: a very long file name comes whole, and so
// does the reason after it, for the polygon file and for the picture (a name
// of 5,000 bytes, longer than the system takes).
TEST(RecortaImagen, MensajeConRutaMuyLarga)
{
   std::string carpeta = carpeta_trabajo("ruta_larga");
   const std::string poligono = "no_hay/" + std::string(3000, 'n') + ".txt";
   // A path of short folders longer than the system's limit, and one name
   // longer than a name may be.
   std::string imagen = "no_hay/";
   while (imagen.size() < 4993) imagen += "dd/";
   imagen += std::string(5000 - 4 - imagen.size(), 'n') + ".png";
   const std::string nombre = std::string(4996, 'n') + ".pcx";
   ASSERT_EQ(imagen.size(), 5000u);
   ASSERT_EQ(nombre.size(), 5000u);
   struct Caso { std::string args; int estado; std::string errores; };
   const Caso casos[] = {
      {"'" + poligono + "'", 2, "recorta: no se puede leer el fichero " + poligono + ": no existe\n"},
      {"'" DIR_FICHEROS "/cuadrado.txt' --imagen '" + imagen + "'", 11,
       "recorta: no se pudo guardar la imagen: no se puede escribir " + imagen +
       ": el nombre es demasiado largo\n"},
      {"'" DIR_FICHEROS "/cuadrado.txt' --imagen " + nombre, 11,
       "recorta: no se pudo guardar la imagen: no se puede escribir " + nombre +
       ": el nombre es demasiado largo\n"},
   };
   for (const Caso &k : casos) {
      SCOPED_TRACE(k.args.substr(0, 40));
      std::string errores = carpeta + "/errores.txt";
      std::string orden = "cd '" + carpeta + "' && LC_ALL=C.UTF-8 '" RECORTA "' " + k.args +
                          " >/dev/null 2>'" + errores + "'";
      int r = std::system(orden.c_str());
      ASSERT_TRUE(r != -1 && WIFEXITED(r));
      EXPECT_EQ(WEXITSTATUS(r), k.estado);
      EXPECT_EQ(contenido(errores), k.errores);
      std::remove(errores.c_str());
      EXPECT_EQ(nombres_en(carpeta), std::vector<std::string>{});
   }
}

// What is at the picture's name and is not a regular file, or a link to one,
// is refused before anything is written (status 11 and the reason) and stays
// exactly as it was: a pipe is not replaced by a file, nor is a link.
TEST(RecortaImagen, ImagenSobreLoQueNoEsUnFichero)
{
   struct Caso { const char *orden; const char *motivo; };
   const Caso casos[] = {
      {"mkfifo salida.png",
       "salida.png es una tuber\xC3\xAD" "a con nombre (FIFO): la imagen s\xC3\xB3lo se escribe en un fichero normal"},
      {"mkfifo tubo && ln -s tubo salida.png",
       "salida.png es un enlace simb\xC3\xB3lico que lleva a una tuber\xC3\xAD" "a con nombre (FIFO): la imagen"
       " s\xC3\xB3lo se escribe en un fichero normal"},
      {"ln -s /dev/null salida.png",
       "salida.png es un enlace simb\xC3\xB3lico que lleva a un dispositivo: la imagen s\xC3\xB3lo se escribe"
       " en un fichero normal"},
      {"mkdir dentro && ln -s dentro salida.png",
       "salida.png es un enlace simb\xC3\xB3lico que lleva a un directorio: la imagen s\xC3\xB3lo se escribe"
       " en un fichero normal"},
      {"ln -s no_hay.png salida.png",
       "salida.png es un enlace simb\xC3\xB3lico que no lleva a ning\xC3\xBAn fichero: no existe"},
   };
   const std::string fichero = std::string(DIR_FICHEROS) + "/cuadrado.txt";
   for (const Caso &k : casos) {
      SCOPED_TRACE(k.orden);
      std::string carpeta = carpeta_trabajo("no_es_fichero");
      ASSERT_EQ(std::system(("cd '" + carpeta + "' && " + k.orden).c_str()), 0);
      const std::vector<std::string> antes = nombres_en(carpeta);
      struct stat st_antes;
      ASSERT_EQ(lstat((carpeta + "/salida.png").c_str(), &st_antes), 0);
      std::string errores;
      EXPECT_EQ(ejecuta_orden(carpeta, "LC_ALL=C.UTF-8 timeout 60 '" RECORTA "' '" + fichero +
                                       "' --imagen salida.png >/dev/null", errores), 11);
      EXPECT_EQ(errores, std::string("recorta: no se pudo guardar la imagen: ") + k.motivo + "\n");
      struct stat st;
      ASSERT_EQ(lstat((carpeta + "/salida.png").c_str(), &st), 0);
      EXPECT_EQ(st.st_ino, st_antes.st_ino);
      EXPECT_EQ(st.st_mode, st_antes.st_mode);
      EXPECT_EQ(nombres_en(carpeta), antes);
   }
}

// A link to a regular file is followed: the picture is written where it
// leads (replacing that file), in that file's folder, and the link stays a
// link; no temporary is left on either side.
TEST(RecortaImagen, EnlaceAUnFicheroSeSigue)
{
   std::string carpeta = carpeta_trabajo("enlace");
   ASSERT_EQ(std::system(("cd '" + carpeta + "' && mkdir -p lejos/fotos && printf antes > lejos/fotos/real.pcx"
                          " && ln -s lejos/fotos/real.pcx intermedio.pcx && ln -s intermedio.pcx salida.pcx").c_str()), 0);
   const std::string fichero = std::string(DIR_FICHEROS) + "/cuadrado.txt";
   ASSERT_EQ(ejecuta_recorta(carpeta, "'" + fichero + "' --imagen salida.pcx"), 0);
   char destino[4096];
   ssize_t n = readlink((carpeta + "/salida.pcx").c_str(), destino, sizeof destino - 1);
   ASSERT_GT(n, 0) << "salida.pcx is no longer a link";
   EXPECT_EQ(std::string(destino, (size_t)n), "intermedio.pcx");
   n = readlink((carpeta + "/intermedio.pcx").c_str(), destino, sizeof destino - 1);
   ASSERT_GT(n, 0) << "intermedio.pcx is no longer a link";
   EXPECT_EQ(std::string(destino, (size_t)n), "lejos/fotos/real.pcx");
   BITMAP *ref = lienzo_de_referencia(fichero);
   ASSERT_NE(ref, nullptr);
   PALETTE pal;
   BITMAP *img = lee_imagen(carpeta + "/lejos/fotos/real.pcx", pal);
   ASSERT_NE(img, nullptr);
   EXPECT_EQ(pixeles_distintos(img, ref), 0);
   destroy_bitmap(img);
   destroy_bitmap(ref);
   EXPECT_EQ(nombres_en(carpeta), (std::vector<std::string>{"intermedio.pcx", "lejos", "salida.pcx"}));
   EXPECT_EQ(nombres_en(carpeta + "/lejos/fotos"), std::vector<std::string>{"real.pcx"});
}

// A disk with less room than the picture: status 11 with the reason, the
// earlier picture of that name untouched, no temporary, in both formats. The
// tmpfs holds the earlier picture and all of the new one but its last part,
// the part that Allegro's savers write at the close without looking at the
// result. It is mounted in a mount namespace of the test's own (root only:
// skipped elsewhere).
int monta_tmpfs(const std::string &carpeta, long bytes)
{
   if (unshare(CLONE_NEWNS) != 0) return 0;
   if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 0;
   return mount("tmpfs", carpeta.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0;
}

TEST(RecortaImagen, DiscoLlenoNoDaUnaImagenCortada)
{
   std::string medida = carpeta_trabajo("disco_medida");
   const pid_t prueba = fork();
   ASSERT_GE(prueba, 0);
   if (prueba == 0) _exit(monta_tmpfs(medida, 4096) ? 0 : 1);
   int estado = 0;
   ASSERT_EQ(waitpid(prueba, &estado, 0), prueba);
   if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
      GTEST_SKIP() << "cannot mount a tmpfs in a mount namespace of its own here (needs root)";

   const std::string fichero = std::string(DIR_FICHEROS) + "/poligono_499.txt";
   for (const char *nombre : {"salida.png", "salida.pcx"}) {
      SCOPED_TRACE(nombre);
      ASSERT_EQ(ejecuta_recorta(medida, "'" + fichero + "' --imagen " + nombre), 0);
      struct stat st;
      ASSERT_EQ(stat((medida + "/" + nombre).c_str(), &st), 0);
      const long bytes = (long)st.st_size;
      ASSERT_TRUE(bytes % 4096 != 0 && bytes > 4096) << bytes << " bytes: no last partial block to lose";

      std::string carpeta = carpeta_trabajo("disco_lleno");
      std::string errores = carpeta + "/../disco_lleno.err";
      const pid_t hijo = fork();
      ASSERT_GE(hijo, 0);
      if (hijo == 0) {
         // One page for the earlier picture, and all full pages of the new one.
         if (!monta_tmpfs(carpeta, 4096 + bytes / 4096 * 4096)) _exit(20);
         FILE *f = std::fopen((carpeta + "/" + nombre).c_str(), "wb");
         if (!f || std::fputs("imagen anterior", f) < 0 || std::fclose(f) != 0) _exit(21);
         int r = ejecuta_orden(carpeta, "LC_ALL=C.UTF-8 '" RECORTA "' '" + fichero + "' --imagen " + nombre +
                                        " >/dev/null", errores);
         FILE *e = std::fopen((carpeta + "/../disco_lleno.err").c_str(), "wb");
         if (e) {
            std::fputs(errores.c_str(), e);
            std::fclose(e);
         }
         if (r != 11) _exit(22);
         if (contenido(carpeta + "/" + nombre) != "imagen anterior") _exit(23);
         if (nombres_en(carpeta) != std::vector<std::string>{nombre}) _exit(24);
         _exit(0);
      }
      ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
      ASSERT_TRUE(WIFEXITED(estado));
      EXPECT_EQ(WEXITSTATUS(estado), 0) << "20: no tmpfs, 21: no earlier picture, 22: not status 11, "
                                           "23: the earlier picture changed, 24: other files left";
      EXPECT_EQ(contenido(errores), std::string("recorta: no se pudo guardar la imagen: no se puede escribir ") +
                                        nombre + ": no queda sitio en el disco\n");
      std::remove(errores.c_str());
      std::remove((medida + "/" + nombre).c_str());
   }
}

// A report that cannot be written is a failure too, and leaves no picture.
TEST(RecortaImagen, SalidaEstandarLlena)
{
   std::string carpeta = carpeta_trabajo("salida_llena");
   std::string fichero = std::string(DIR_FICHEROS) + "/cuadrado.txt";
   for (const char *imagen : {"", " --imagen salida.png"}) {
      SCOPED_TRACE(imagen);
      std::string orden = "cd '" + carpeta + "' && '" RECORTA "' '" + fichero + "'" + imagen +
                          " >/dev/full 2>/dev/null";
      int r = std::system(orden.c_str());
      ASSERT_TRUE(r != -1 && WIFEXITED(r));
      EXPECT_EQ(WEXITSTATUS(r), 11);
      EXPECT_EQ(nombres_en(carpeta), std::vector<std::string>{});
   }
}
