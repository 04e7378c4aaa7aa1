// The line editor under line input and prompted input. The text is kept
// apart from the screen and drawn from the position where it started, so
// that inserting and deleting can rewrite the rows it covers; when the text
// (or the cursor after it) would run below row 24, the window scrolls and
// the start moves up with it.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/line_editor.h"

#include "platform/keys.h"

namespace verse {

namespace {

constexpr std::size_t kMaxText = 255;

// Our own label line for row 25: the editor's keys, in slots of 8 columns
// as a PC's function-key line stands.
constexpr std::string_view kLabelLine =
    "INS     DEL     HOME    END     ESC     ^E      ^B ^F   ^T      ENTER   ^C BREAK";

enum class Action {
  kNone, kEnter, kType, kLeft, kRight, kWordLeft, kWordRight, kHome, kEnd, kEraseToEnd,
  kEraseAll, kInsert, kLabels, kBreak, kBackspace, kDelete, kTab,
};

Action action_of_scan(unsigned char scan) {
  switch (scan) {
    case keys::kLeft: return Action::kLeft;
    case keys::kRight: return Action::kRight;
    case keys::kCtrlLeft: return Action::kWordLeft;
    case keys::kCtrlRight: return Action::kWordRight;
    case keys::kHome: return Action::kHome;
    case keys::kEnd: return Action::kEnd;
    case keys::kCtrlEnd: return Action::kEraseToEnd;
    case keys::kIns: return Action::kInsert;
    case keys::kDel: return Action::kDelete;
    default: return Action::kNone;  // up, down, page keys, function keys
  }
}

Action action_of(const std::string& key) {
  if (keys::is_extended(key)) return action_of_scan(static_cast<unsigned char>(key[1]));
  // A character beyond ASCII (several bytes, or one stray byte) is no
  // printable character here: it changes nothing.
  if (key.size() != 1) return Action::kNone;
  unsigned char c = static_cast<unsigned char>(key[0]);
  if (c >= 32 && c < 127) return Action::kType;
  switch (c) {
    case keys::kEnter: return Action::kEnter;
    case keys::kCtrlB: return Action::kWordLeft;
    case keys::kCtrlF: return Action::kWordRight;
    case keys::kCtrlK: return Action::kHome;
    case keys::kCtrlN: return Action::kEnd;
    case keys::kCtrlE: return Action::kEraseToEnd;
    case keys::kEsc: case keys::kCtrlU: return Action::kEraseAll;
    case keys::kCtrlR: return Action::kInsert;
    case keys::kCtrlT: return Action::kLabels;
    case keys::kCtrlC: return Action::kBreak;
    case keys::kBackspace: return Action::kBackspace;
    case keys::kTab: return Action::kTab;
    default: return Action::kNone;
  }
}

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

class LineEditor {
 public:
  LineEditor(Screen& screen, Display& display, Keyboard& keyboard)
      : screen_(screen), display_(display), keyboard_(keyboard), row_(screen_.row()), column_(screen_.column()) {}

  std::string run();

 private:
  void act(Action action, const std::string& key);
  void type(std::string_view chars);
  void word_left();
  void word_right();
  void toggle_labels();
  [[noreturn]] void break_key();

  // A text position's cell, counted from column 1 of the start row.
  int offset(std::size_t pos) const { return column_ - 1 + static_cast<int>(pos); }
  void scroll_to_fit(int last_offset);
  void draw();
  void place_cursor_after_text();

  Screen& screen_;
  Display& display_;
  Keyboard& keyboard_;
  int row_;  // where the text starts; column 81 stands for the next row
  int column_;
  std::string text_;
  std::size_t pos_ = 0;
  std::size_t shown_ = 0;  // characters drawn last time
  bool insert_ = false;
};

std::string LineEditor::run() {
  draw();
  display_.show(screen_);
  for (;;) {
    std::string key = keyboard_.wait();
    Action action = action_of(key);
    if (action == Action::kEnter) break;
    act(action, key);
    draw();
    display_.show(screen_);
  }
  place_cursor_after_text();
  display_.typed_line(text_);
  return text_;
}

void LineEditor::act(Action action, const std::string& key) {
  switch (action) {
    case Action::kType: type(key); break;
    case Action::kTab: type(std::string(8 - pos_ % 8, ' ')); break;
    case Action::kBackspace:
      if (pos_ > 0) text_.erase(--pos_, 1);
      break;
    case Action::kDelete:
      if (pos_ < text_.size()) text_.erase(pos_, 1);
      break;
    case Action::kInsert: insert_ = !insert_; break;
    case Action::kLabels: toggle_labels(); break;
    case Action::kBreak: break_key();
    case Action::kLeft: case Action::kRight: case Action::kWordLeft: case Action::kWordRight:
    case Action::kHome: case Action::kEnd: case Action::kEraseToEnd: case Action::kEraseAll:
      insert_ = false;
      if (action == Action::kLeft && pos_ > 0) --pos_;
      if (action == Action::kRight) {
        if (pos_ < text_.size()) ++pos_;
        else type(" ");
      }
      if (action == Action::kWordLeft) word_left();
      if (action == Action::kWordRight) word_right();
      if (action == Action::kHome) pos_ = 0;
      if (action == Action::kEnd) pos_ = text_.size();
      if (action == Action::kEraseToEnd) text_.erase(pos_);
      if (action == Action::kEraseAll) text_.clear(), pos_ = 0;
      break;
    case Action::kNone: case Action::kEnter: break;
  }
}

// Replaces from the cursor on (or inserts there); a key that would make the
// text longer than its limit beeps and changes nothing.
void LineEditor::type(std::string_view chars) {
  std::size_t grows = insert_ ? chars.size()
                              : (pos_ + chars.size() > text_.size() ? pos_ + chars.size() - text_.size() : 0);
  if (text_.size() + grows > kMaxText) {
    display_.beep();
    return;
  }
  if (insert_) text_.insert(pos_, chars);
  else text_.replace(pos_, std::min(chars.size(), text_.size() - pos_), chars);
  pos_ += chars.size();
}

// A word is a run of letters and digits: left goes to the start of the word
// before the cursor, right to the start of the next word.
void LineEditor::word_left() {
  while (pos_ > 0 && !is_word_char(text_[pos_ - 1])) --pos_;
  while (pos_ > 0 && is_word_char(text_[pos_ - 1])) --pos_;
}

void LineEditor::word_right() {
  while (pos_ < text_.size() && is_word_char(text_[pos_])) ++pos_;
  while (pos_ < text_.size() && !is_word_char(text_[pos_])) ++pos_;
}

void LineEditor::toggle_labels() {
  bool shown = !screen_.label_line_shown();
  screen_.set_label_line(shown);
  for (int c = 1; c <= Screen::kColumns; ++c) {
    char ch = shown && c <= static_cast<int>(kLabelLine.size()) ? kLabelLine[c - 1] : ' ';
    screen_.set_cell(Screen::kRows, c, Cell{ch, screen_.fg(), screen_.bg()});
  }
}

void LineEditor::break_key() {
  place_cursor_after_text();
  display_.typed_line(text_);
  constexpr std::string_view kBreak = "*Break*";
  for (char c : kBreak) screen_.put(c);
  display_.text(kBreak);
  display_.show(screen_);
  throw BreakKey{};
}

// Scrolls the window until the cell at last_offset lies on row 24 or above.
void LineEditor::scroll_to_fit(int last_offset) {
  while (row_ + last_offset / Screen::kColumns > Screen::kWindowRows) {
    screen_.scroll();
    --row_;
  }
}

// Rewrites the text from its start (blanking what a shorter text left) and
// puts the cursor on the character at the text position.
void LineEditor::draw() {
  std::size_t span = std::max(text_.size(), shown_);
  scroll_to_fit(std::max(offset(span == 0 ? 0 : span - 1), offset(pos_)));
  for (std::size_t i = 0; i < span; ++i) {
    int at = offset(i);
    char ch = i < text_.size() ? text_[i] : ' ';
    screen_.set_cell(row_ + at / Screen::kColumns, at % Screen::kColumns + 1,
                     Cell{ch, screen_.fg(), screen_.bg()});
  }
  shown_ = text_.size();
  int at = offset(pos_);
  screen_.place_cursor(row_ + at / Screen::kColumns, at % Screen::kColumns + 1);
}

// After Enter (or Ctrl+C) the cursor stands right after the text, at column
// 81 when the text filled its last row, as plain writing leaves it.
void LineEditor::place_cursor_after_text() {
  int at = offset(text_.size());
  if (at > 0 && at % Screen::kColumns == 0)
    screen_.place_cursor(row_ + at / Screen::kColumns - 1, Screen::kColumns + 1);
  else
    screen_.place_cursor(row_ + at / Screen::kColumns, at % Screen::kColumns + 1);
}

}  // namespace

std::string edit_line(Screen& screen, Display& display, Keyboard& keyboard) {
  LineEditor editor(screen, display, keyboard);
  return editor.run();
}

}  // namespace verse
