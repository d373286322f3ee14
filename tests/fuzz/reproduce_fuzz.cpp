// Replays fuzz inputs without libFuzzer: every file named on the command line,
// or every file in a named folder, goes once through the fuzz target, each in
// a child process of its own, so that one that fails a check (the target
// aborts) is named and the others still run.
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/wait.h>   // Required for: waitpid()
#include <unistd.h>     // Required for: fork(), _exit()

// Each input's bytes go from main through reproduce to this function, which aborts the whole
// process when a check fails, so later inputs do not run and the exit status only reports
// unreadable or absent inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam);

static int reproduce(const std::filesystem::path &ruta)
{
   std::ifstream f(ruta, std::ios::binary);
   if (!f) {
      std::fprintf(stderr, "reproduce_fuzz: no se puede leer %s\n", ruta.c_str());
      return 1;
   }
   std::vector<uint8_t> datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
   std::fflush(nullptr);
   pid_t hijo = fork();
   if (hijo < 0) {
      std::perror("reproduce_fuzz: fork");
      return 1;
   }
   if (hijo == 0) {
      LLVMFuzzerTestOneInput(datos.data(), datos.size());
      std::fflush(nullptr);
      _exit(0);
   }
   int estado = 0;
   if (waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
      std::fprintf(stderr, "reproduce_fuzz: falla %s\n", ruta.c_str());
      return 1;
   }
   return 0;
}

int main(int argc, char **argv)
{
   int fallos = 0, casos = 0;
   for (int i = 1; i < argc; i++) {
      std::filesystem::path ruta(argv[i]);
      if (std::filesystem::is_directory(ruta)) {
         std::vector<std::filesystem::path> ficheros;
         for (const auto &entrada : std::filesystem::directory_iterator(ruta))
            if (entrada.is_regular_file())
               ficheros.push_back(entrada.path());
         std::sort(ficheros.begin(), ficheros.end());
         for (const auto &fichero : ficheros) {
            fallos += reproduce(fichero);
            casos++;
         }
      } else {
         fallos += reproduce(ruta);
         casos++;
      }
   }
   std::printf("reproduce_fuzz: %d entradas, %d fallan\n", casos, fallos);
   return (fallos || casos == 0) ? 1 : 0;
}
