/* Runs a program and prints its CPU time (user + system, in seconds to the
 * microsecond) and its peak resident size in KiB: what /usr/bin/time -f
 * "%U %S %M" gives, but with CPU time finer than its 10 ms steps. A small
 * program on purpose: a child's peak counts the memory it was forked
 * with, so the parent must be small for every program timed alike.
 *
 * usage: run-timed OUT ERR PROGRAM [ARG...]
 *   OUT  file the two figures are written to
 *   ERR  file the program's standard error goes to (its output is dropped)
 * Exits 0 when the program exited 0. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: run-timed OUT ERR PROGRAM [ARG...]\n");
    return 2;
  }
  pid_t pid = fork();
  if (pid < 0) {
    perror("fork");
    return 2;
  }
  if (pid == 0) {
    int out = open("/dev/null", O_WRONLY);
    int err = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  int status = 0;
  struct rusage use;
  if (wait4(pid, &status, 0, &use) < 0) {
    perror("wait4");
    return 2;
  }
  FILE* f = fopen(argv[1], "w");
  if (!f) {
    perror(argv[1]);
    return 2;
  }
  double cpu = (double)use.ru_utime.tv_sec + use.ru_utime.tv_usec / 1e6 +
               (double)use.ru_stime.tv_sec + use.ru_stime.tv_usec / 1e6;
  fprintf(f, "%.6f %ld\n", cpu, use.ru_maxrss);
  fclose(f);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
