// The haiku: three lines under the title "HAIKU", from one of 15 patterns,
// drawn again until the three lines differ pairwise.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/word_table.h"
#include "platform/out.h"
#include "shell/style.h"
#include "styles/haiku/haiku_lists.h"

namespace haiku {

const verse::WordTable& words();

struct Haiku {
  std::string_view first_line, middle_line, last_line;
  float pattern_number = 0;  // the start seed's value, then the pattern drawn
  float clock_hour = 0;
};

void compose_haiku(Haiku& h, verse::Engine& e);
// Runs pattern n (1 to 15) of the pattern table.
void run_haiku_pattern(int n, Haiku& h, verse::Engine& e);
void write_haiku(const Haiku& h, verse::Out& out);

void haiku_pattern_5_last_line(Haiku& h, verse::Engine& e);
void haiku_pattern_6_last_line(Haiku& h, verse::Engine& e);

verse::Style haiku_style(Haiku& h);

}  // namespace haiku
