// Start-up, the resources held for the whole run, and shutdown. Called by
// main() alone.
#ifndef APP_ARRANQUE_H
#define APP_ARRANQUE_H

// The whole program: start-up, main window, shutdown. Does not return.
[[noreturn]] void ejecuta_programa();

#endif
