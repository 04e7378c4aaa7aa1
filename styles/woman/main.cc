/*
 * Hands the shell one poem that lives for the whole run.
 */
#include "shell/program.h"
#include "styles/woman/woman_poem.h"

int main() {
  static woman::WomanPoem poem;
  return verse::main_program(woman::woman_style(poem), woman::words());
}
