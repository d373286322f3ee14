// Text output of the command-line tool. The tool's own texts (the formats
// given here, and texto_errno's words) are code page 437 bytes, like every
// text of the system; they leave the program as UTF-8 when the locale's
// character set is UTF-8 and as they are otherwise. The values put into them
// with %s (file names, words read from a file, arguments) are the user's own
// bytes and are written as they came, not converted; only bytes that would
// upset a terminal are written as \xNN: control characters and, under a
// UTF-8 locale, bytes that are not UTF-8. The report goes to standard output,
// the diagnostics to standard error; lines have no length limit.
#ifndef APP_CLI_SALIDA_H
#define APP_CLI_SALIDA_H

#include <cstdarg>
#include <string>

// Report line, printf-style, a line break added.
void informa(const char *formato, ...) __attribute__((format(printf, 1, 2)));

// printf into a string of any length, as it is (nothing converted or
// escaped): reasons and cells put together before they are written.
std::string formatea(const char *formato, ...) __attribute__((format(printf, 1, 2)));
std::string formatea_v(const char *formato, va_list args) __attribute__((format(printf, 1, 0)));

// An empty report line.
void informa_blanco();

// Diagnostic on standard error: "recorta: " + text + line break.
void avisa(const char *formato, ...) __attribute__((format(printf, 1, 2)));
void avisa_v(const char *formato, va_list args) __attribute__((format(printf, 1, 0)));

// A code page 437 text of the tool in the output's character set, to be
// passed with %s like a user's text. Kept until the fourth call after.
const char *texto_propio(const char *texto_cp437);

// Why a file operation failed, in words (errno value), as texto_propio gives
// them (the toolkit's words, GUI_texto_errno, in code page 437).
const char *texto_errno(int e);

// Whether the output's character set is UTF-8 (the locale's).
bool salida_utf8();

// A code page 437 text of the tool in UTF-8 (utf8) or as it is.
std::string texto_en(const char *texto_cp437, bool utf8);

// `texto` with the bytes that would upset a terminal written as \xNN, as
// every line of the output has them: control characters and, for a UTF-8
// output (utf8), bytes that are not UTF-8.
std::string texto_limpio(const std::string &texto, bool utf8);

#endif
