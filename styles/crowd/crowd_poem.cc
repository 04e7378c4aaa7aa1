#include "styles/crowd/crowd_poem.h"

#include "engine/text.h"

namespace crowd {

namespace {

void middle_block(const CrowdPoem& p, verse::Out& out) {
  if (p.r[3] < 90) {
    out.write(p.and_line);
    out.write(p.they_line);
  } else {
    out.write(p.they_line);
    out.write(p.and_line);
    out.write(p.scene_line);
  }
}

void ending_block(const CrowdPoem& p, verse::Out& out) {
  if (p.r[4] >= 50 && p.r[5] > 50)
    verse::write_joined(out, p.connective, p.lead_in);
  else
    out.write(p.lead_in);
  verse::write_joined(out, p.link_word, p.conclusion);
}

void closing_block(const CrowdPoem& p, verse::Out& out) {
  if (p.r[6] < 70) {
    out.write(p.and_line);
    out.write(p.they_line);
    out.write(p.scene_line);
    return;
  }
  out.write(p.they_line);
  out.write(p.and_line);
  if (p.r[7] > 50)
    verse::write_joined(out, p.connective, p.scene_line);
  else
    out.write(p.scene_line);
}

}  // namespace

LineOrder line_order(const CrowdPoem& p) {
  if (p.r[1] <= 100) return LineOrder::kA;
  return p.r[2] >= 100 ? LineOrder::kB : LineOrder::kC;
}

bool ending_redrawn(const CrowdPoem& p) { return line_order(p) != LineOrder::kC && p.r[4] < 50; }

void pick_group_subject(CrowdPoem& p, verse::Engine& e) { p.subject_line = e.pick(4550, 64); }

void compose_crowd_poem(CrowdPoem& p, verse::Engine& e) {
  if (e.roll(357) < 64) {
    pick_group_subject(p, e);
  } else {
    p.group_noun = e.pick(2172, 293);
    p.determiner = e.pick(2189, 23);
    if (e.roll(500) > 70) p.determiner = "THE";
    if (e.roll(500) > 60)
      p.subject_line = verse::join(p.determiner, " ", p.group_noun);
    else
      p.subject_line = p.group_noun;
    p.title = p.subject_line;
    p.qualifier = e.pick(2190, 349);
    if (e.roll(400) < 60) p.qualifier = "";
    // The blank goes in even before an empty qualifier.
    p.subject_line.append(" ").append(p.qualifier);
  }
  p.action_line = e.pick(2222, 210);
  p.address_term = e.pick(2248, 19);
  if (e.roll(300) < 5) p.title = p.address_term;
  if (e.roll(300) < 5) p.action_line.append(", ").append(p.address_term);
  p.they_line = verse::join("THEY", " ", e.pick(2249, 236));
  p.statement_line = e.pick(2279, 66);
  if (e.roll(203) < 50) p.they_line = p.statement_line;
  p.and_line = verse::join("AND", " ", e.pick(2289, 155));
  p.adverbial = e.pick(2310, 56);
  if (e.roll(164) < 122) p.and_line = p.adverbial;
  p.scene_line = e.pick(2318, 296);
  if (e.roll(300) < 100) p.title = p.scene_line;
  p.connective = e.pick(2369, 15);
  p.lead_in = e.pick(2370, 180);
  p.conclusion = e.pick(2390, 293);
  p.opener = e.pick(2428, 122);
  p.link_word = "THAT";
  for (int i = 1; i <= 7; ++i) p.r[i] = e.roll(300);
}

void redraw_crowd_ending(CrowdPoem& p, verse::Engine& e) {
  p.lead_in = verse::join("THEY", " ", e.pick(2222, 210));
  if (e.roll(300) < 150) p.title = p.lead_in;
  p.link_word = e.pick(2369, 15);
  p.conclusion = e.pick(2390, 293);
  if (e.roll(300) < 150) p.title = p.conclusion;
}

void write_crowd_poem(const CrowdPoem& p, verse::Out& out) {
  switch (line_order(p)) {
    case LineOrder::kA:
      out.write(p.opener);
      out.write(p.subject_line);
      middle_block(p, out);
      ending_block(p, out);
      return;
    case LineOrder::kB:
      out.write(p.subject_line);
      out.write(p.action_line);
      middle_block(p, out);
      ending_block(p, out);
      return;
    case LineOrder::kC:
      out.write(p.lead_in);
      verse::write_joined(out, p.link_word, p.conclusion);
      out.write(p.subject_line);
      out.write(p.action_line);
      closing_block(p, out);
      return;
  }
}

verse::Style crowd_style(CrowdPoem& poem) {
  return verse::Style{
      .program = "crowdverse",
      .compose = [&poem](verse::Engine& e) { compose_crowd_poem(poem, e); },
      .write_body = [&poem](verse::Out& out) { write_crowd_poem(poem, out); },
      .title = &poem.title,
      .reset = [&poem] { poem = CrowdPoem{}; },
      .screen_draws =
          [&poem](verse::Engine& e) {
            if (ending_redrawn(poem)) redraw_crowd_ending(poem, e);
          },
      .default_title = "A POEM",
  };
}

}  // namespace crowd
