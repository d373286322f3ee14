// Text output of the command-line tool. Its texts are code page 437 bytes,
// like every text of the system; they leave the program as UTF-8 when the
// locale's character set is UTF-8 and as they are otherwise. The report goes
// to standard output through the toolkit's console writer, the diagnostics to
// standard error with the same conversion.
#ifndef APP_CLI_SALIDA_H
#define APP_CLI_SALIDA_H

// Report line, printf-style, a line break added.
void informa(const char *formato, ...) __attribute__((format(printf, 1, 2)));

// An empty report line.
void informa_blanco();

// Diagnostic on standard error: "recorta: " + text + line break.
void avisa(const char *formato, ...) __attribute__((format(printf, 1, 2)));

// Why a file operation failed, in words (errno value).
const char *texto_errno(int e);

// A float as the report prints it: the shortest form that reads back as the
// same float (up to 9 significant digits).
const char *texto_real(float v, char *destino, int cap);

#endif
