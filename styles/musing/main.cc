/*
 * Runs the shell on a static poem that outlives its style.
 */
#include "shell/program.h"
#include "styles/musing/musing_poem.h"

int main() {
  static musing::MusingPoem poem;
  return verse::main_program(musing::musing_style(poem), musing::words());
}
