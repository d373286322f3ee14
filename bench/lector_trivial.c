/* The yardstick of recorta's runs over a class's files: a program that only
 * opens, reads and closes each file named, and prints how many bytes it
 * read. Started the same way as recorta (bench_recorta.cpp), it is what any
 * program reading those files costs at the least. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char **argv)
{
   static char bloque[64 * 1024];
   long long total = 0;
   for (int i = 1; i < argc; i++) {
      int fd = open(argv[i], O_RDONLY);
      if (fd < 0) continue;
      ssize_t n;
      while ((n = read(fd, bloque, sizeof bloque)) > 0) total += n;
      close(fd);
   }
   printf("%lld\n", total);
   return 0;
}
