#include "shell/program.h"
#include "styles/advice/advice_poem.h"

// Runs the advice program around one poem kept in static storage.
int main() {
  static advice::AdvicePoem poem;
  return verse::main_program(advice::advice_style(poem), advice::words());
}
