/*
 * Composes the musing poem's seven lines in one of two shapes, a list of activities or a clause
 * with observations, and writes them in an order chosen by a final roll. A composition fills one
 * MusingPoem, first with an opening and then with the tail common to both shapes; musing_style
 * hands that work, the writer and the title to the shell, all bound to the same poem. Picks and
 * rolls share the engine's random state, so a draw added, dropped or moved changes what follows
 * it.
 */
#include "styles/musing/musing_poem.h"

#include "engine/text.h"
#include "styles/musing/musing_lists.h"

namespace musing {

namespace {

// The composition allows activities up to this length, so that the first
// line stays within what the screen and the printer can carry.
constexpr std::size_t kLongestActivity = 60;

void compose_list_opening(MusingPoem& p, verse::Engine& e) {
  do {
    p.activity = e.pick(lists::kActivity);
    p.title = p.activity;
    p.modal_phrase = e.pick(lists::kModalPhrase);
  } while (p.activity.size() > kLongestActivity);
  // Both later activities and the conjunction are drawn again together if either activity equals
  // the first, so one rejection costs three draws.
  do {
    p.second_activity = e.pick(lists::kActivity);
    p.third_activity = e.pick(lists::kActivity);
    p.list_conjunction = e.roll(3) == 2 ? "OR" : "AND";
  } while (p.second_activity == p.activity || p.third_activity == p.activity);

  verse::join_into(p.first_opening, {p.modal_phrase, p.activity});
  p.first_opening += ',';
  p.second_opening.assign(p.second_activity).append(",");
  verse::join_into(p.third_opening, {p.list_conjunction, p.third_activity});
  // The same activity twice in a row is marked rather than drawn again.
  if (p.third_activity == p.second_activity) p.third_opening += "...";
}

void compose_clause_opening(MusingPoem& p, verse::Engine& e) {
  p.setting_clause = e.pick(lists::kSettingClause);
  if (e.roll(300) > 150) p.title = p.setting_clause;
  p.observation = e.pick(lists::kObservation);
  p.clause_conjunction = e.pick(lists::kClauseConjunction);
  // The held-back observation is never shown: it only keeps the later
  // observations from repeating it.
  do p.held_back_observation = e.pick(lists::kObservation);
  while (p.held_back_observation == p.observation);
  do p.third_observation = e.pick(lists::kObservation);
  while (p.third_observation == p.observation || p.third_observation == p.held_back_observation);

  if (e.roll(511) < 300) {
    verse::join_into(p.first_opening, {p.clause_conjunction, p.observation});
    // Rolls 0 to 10 leave the conjunction alone on its line; the second line is still drawn below.
    if (e.roll(300) < 11) p.first_opening = p.clause_conjunction;
    std::string_view second;
    do second = e.pick(lists::kObservation);
    while (second == p.held_back_observation || second == p.third_observation);
    p.second_opening = second;
  } else {
    p.first_opening = p.setting_clause;
    p.second_opening = p.observation;
  }
  p.third_opening = p.third_observation;
  if (e.roll(300) > 80) verse::join_into(p.third_opening, {"AND", p.third_observation});
}

void compose_tail(MusingPoem& p, verse::Engine& e) {
  p.invitation = e.pick(lists::kInvitation);
  verse::join_into(p.topic, {"THE", e.pick(lists::kTopicNoun)});
  // Title candidates overwrite one another in draw order, so the last that fires wins. This one is
  // taken before the topic can be replaced, so the title may name a noun that the topic line does
  // not show.
  if (e.roll(300) < 100) p.title = p.topic;
  // Its range runs on into the claim phrases.
  p.alternative_topic = e.pick(lists::kAlternativeTopic);
  if (e.roll(300) < 90) p.title = p.alternative_topic;
  if (e.roll(395) < 298) p.topic = p.alternative_topic;

  verse::join_into(p.claim, {e.pick(lists::kClaimPhrase), "THAT"});
  p.connective = e.pick(lists::kConnective);
  if (e.roll(300) < 100) p.claim = verse::join({p.connective, p.claim});
  p.conclusion = e.pick(lists::kConclusion);
  if (e.roll(300) < 90) p.title = p.conclusion;

  p.question_line = e.pick(lists::kQuestionPhrase);
  // This is the connective drawn for the claim, whether or not the claim took it.
  if (e.roll(100) < 50) p.question_line = verse::join({p.connective, p.question_line});
  p.question_line.append(" ").append(e.pick(lists::kQuestionWord));
  if (e.roll(109) < 15) p.claim = p.question_line;
}

}  // namespace

void compose_musing_poem(MusingPoem& p, verse::Engine& e) {
  // A clause opening may set no title, and the previous poem's would then remain. Left empty, it
  // gives way to the style's default.
  p.title.clear();
  p.list_opening = e.roll(300) >= 160;
  if (p.list_opening)
    compose_list_opening(p, e);
  else
    compose_clause_opening(p, e);
  compose_tail(p, e);
}

void take_layout_roll(MusingPoem& p, verse::Engine& e) { p.layout_roll = e.roll(300); }

void write_musing_poem(const MusingPoem& p, verse::Out& out) {
  if (p.layout_roll <= kLastInvitationFirst) {
    out.write(p.invitation);
    out.write(p.topic);
  }
  out.write(p.first_opening);
  out.write(p.second_opening);
  out.write(p.third_opening);
  if (p.layout_roll > kLastInvitationFirst) {
    out.write(p.invitation);
    out.write(p.topic);
  }
  out.write(p.claim);
  out.write(p.conclusion);
}

// The callbacks and the title pointer refer to the caller's poem, which must outlive the returned
// style.
verse::Style musing_style(MusingPoem& poem) {
  return verse::Style{
      .program = "musingverse",
      .compose =
          [&poem](verse::Engine& e) {
            compose_musing_poem(poem, e);
            take_layout_roll(poem, e);
          },
      .write_body = [&poem](verse::Out& out) { write_musing_poem(poem, out); },
      .title = &poem.title,
      .colours_once = true,
      .quiet_first_poem = true,
      .default_title = "VERSE",
  };
}

}  // namespace musing
