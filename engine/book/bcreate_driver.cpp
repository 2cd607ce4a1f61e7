// Runs the book builder the way the program entry does for "velmora bcreate":
// invoked as "bcreate_driver bcreate [options]", it hands over the words from
// "bcreate" on and exits with the builder's status. Used by the tests and by
// scripts/make-data.
#include <cstdio>
#include <cstring>

#include "board/distance.h"
#include "book_builder.h"

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  printf("Velmora Q12\n");
  if (argc < 2 || strcmp(argv[1], "bcreate") != 0) {
    printf("usage: %s bcreate [options] < games.pgn\n", argv[0]);
    return 0;
  }
  InitDistanceTable();
  return BookBuilder(argc - 1, argv + 1);
}
