// Bitmap font (8 x 16, 256 glyphs in code page 437 order) and text drawing.
#ifndef GUI_FUENTE_H
#define GUI_FUENTE_H

// Allegro's bitmap, named only: the font record itself needs no Allegro
// (recorta's text side reads and keeps one without it).
struct BITMAP;

// 256 glyphs of 16 row bytes, bit 7 the leftmost pixel.
struct Fuente {
   unsigned char datos[4096];
};

// Fills `fuente` from a 4096-byte font file. Fatal if it cannot be opened or
// is no regular file (a directory, a pipe, a device). Called once at
// start-up, and by the tools that draw with the program's font.
void GUI_carga_fuente(const char *nombre, Fuente *fuente);

// Draws `texto` with its first cell's top-left corner at (x, y), transparent
// background, pixel by pixel with putpixel.
void GUI_texto(int x, int y, int color, const Fuente *fuente, const char *texto, BITMAP *destino);

// As GUI_texto, at most the first n characters.
void GUI_texto_n(int x, int y, int color, const Fuente *fuente, const char *texto, int n, BITMAP *destino);

// Centring width for GUI_texto_centrado (0 at start).
void GUI_ancho_centrado(int ancho);

// Draws at x = (ancho >> 1) - 4 * strlen(texto).
void GUI_texto_centrado(int y, int color, const Fuente *fuente, const char *texto, BITMAP *destino);

#endif
