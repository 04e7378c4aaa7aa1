/*
 * Checks how raw terminal bytes become the key values of keys.h. Bytes enter through feed(),
 * finished keys queue up until take(), and bytes that may still grow into a longer key are held,
 * as pending() shows, until more bytes or timeout() settle them. Tests that need just the
 * resulting keys go through decode(), while those that look at the state between steps hold a
 * decoder of their own.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace verse {
namespace {

using keys::extended;

// Uses a new decoder per call, so no held bytes carry over. Without then_timeout, bytes still held
// at the end do not appear in the result.
std::vector<std::string> decode(std::string_view bytes, bool then_timeout = false) {
  KeyDecoder d;
  d.feed(bytes);
  if (then_timeout) d.timeout();
  std::vector<std::string> out;
  while (d.has_key()) out.push_back(d.take());
  return out;
}

struct Case {
  const char* bytes;
  unsigned char scan;
};

TEST(KeyDecoder, ExtendedKeysInEveryTerminalsForm) {
  const Case cases[] = {
      {"\x1b[A", keys::kUp}, {"\x1bOA", keys::kUp}, {"\x1b[B", keys::kDown},
      {"\x1b[C", keys::kRight}, {"\x1b[D", keys::kLeft}, {"\x1bOD", keys::kLeft},
      {"\x1b[H", keys::kHome}, {"\x1bOH", keys::kHome}, {"\x1b[1~", keys::kHome},
      {"\x1b[7~", keys::kHome}, {"\x1b[F", keys::kEnd}, {"\x1bOF", keys::kEnd},
      {"\x1b[4~", keys::kEnd}, {"\x1b[8~", keys::kEnd}, {"\x1b[2~", keys::kIns},
      {"\x1b[3~", keys::kDel}, {"\x1b[5~", keys::kPageUp}, {"\x1b[6~", keys::kPageDown},
      {"\x1bOP", keys::kF1}, {"\x1bOS", keys::kF4}, {"\x1b[11~", keys::kF1},
      {"\x1b[15~", keys::kF5}, {"\x1b[17~", keys::kF6}, {"\x1b[21~", keys::kF10},
      {"\x1b[23~", keys::kF11}, {"\x1b[24~", keys::kF12}, {"\x1b[[A", keys::kF1},
      {"\x1b[[E", keys::kF5}, {"\x1b[1;5D", keys::kCtrlLeft}, {"\x1b[1;5C", keys::kCtrlRight},
      {"\x1bOd", keys::kCtrlLeft}, {"\x1bOc", keys::kCtrlRight}, {"\x1b[1;5F", keys::kCtrlEnd},
      {"\x1b[8^", keys::kCtrlEnd}, {"\x1b[4^", keys::kCtrlEnd}, {"\x1b[1;2D", keys::kLeft},
      {"\x1b[3;2~", keys::kDel}, {"\x1bO5D", keys::kCtrlLeft}, {"\x1bOB", keys::kDown},
      {"\x1bOC", keys::kRight}, {"\x1b[1;2P", keys::kF1},
      // st while keypad transmit mode is off: Delete and Insert.
      {"\x1b[P", keys::kDel}, {"\x1b[4h", keys::kIns},
  };
  for (const Case& c : cases) {
    // Adding 1 skips the ESC, so a failure prints the readable rest of the sequence.
    EXPECT_EQ(decode(c.bytes), std::vector<std::string>{extended(c.scan)}) << c.bytes + 1;
  }
}

// Except for X, the final byte is the key's character plus 0x40: p (0x70) gives 0 (0x30), and M
// (0x4d) gives Enter (0x0d).
TEST(KeyDecoder, KeypadTransmitModeSendsTheCharactersOnTheKeys) {
  const struct {
    const char* bytes;
    const char* key;
  } cases[] = {
      {"\x1bOp", "0"}, {"\x1bOq", "1"}, {"\x1bOu", "5"}, {"\x1bOy", "9"}, {"\x1bOM", "\r"},
      {"\x1bOj", "*"}, {"\x1bOk", "+"}, {"\x1bOl", ","}, {"\x1bOm", "-"}, {"\x1bOn", "."},
      {"\x1bOo", "/"}, {"\x1bOX", "="}, {"\x1bOI", "\t"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode(c.bytes), std::vector<std::string>{c.key}) << c.bytes + 1;
  }
}

TEST(KeyDecoder, ACharacterBeyondAsciiIsOneKey) {
  using Keys = std::vector<std::string>;
  // The literal is split because b is a hex digit and would otherwise be read as part of \xa9.
  EXPECT_EQ(decode("a\xc3\xa9" "b"), (Keys{"a", "\xc3\xa9", "b"}));
  EXPECT_EQ(decode("\xe2\x82\xac\xf0\x9f\x99\x82"), (Keys{"\xe2\x82\xac", "\xf0\x9f\x99\x82"}));
  EXPECT_EQ(decode("\x1b\xc3\xa9"), (Keys{"\x1b", "\xc3\xa9"}));  // Alt+é
  // Cut short by a byte that does not continue it, or by the wait.
  EXPECT_EQ(decode("\xe2\x82x"), (Keys{"\xe2\x82", "x"}));
  EXPECT_EQ(decode("\xf0\x9f\x1b[A"), (Keys{"\xf0\x9f", extended(keys::kUp)}));
  // The second \xc3 cannot continue the first, so it ends that one and starts a character itself.
  EXPECT_EQ(decode("\xc3\xc3\xa9"), (Keys{"\xc3", "\xc3\xa9"}));
  // Bytes that start no character stand alone.
  EXPECT_EQ(decode("\xa9\xc0\xff"), (Keys{"\xa9", "\xc0", "\xff"}));
  KeyDecoder d;
  d.feed("\xe2\x82");
  // Two of three bytes have come: no key yet, but the caller must know to run the timeout.
  EXPECT_FALSE(d.has_key());
  EXPECT_TRUE(d.pending());
  d.timeout();
  EXPECT_EQ(d.take(), "\xe2\x82");
  EXPECT_FALSE(d.pending());
}

TEST(KeyDecoder, OrdinaryBytes) {
  // DEL comes out as Backspace and LF as Enter. CR LF is not merged: it gives two Enter keys.
  EXPECT_EQ(decode("a\x7f\x08\r\n\t\x03"),
            (std::vector<std::string>{"a", "\x08", "\x08", "\r", "\r", "\t", "\x03"}));
  // Built with a length, since a plain literal would end at the zero byte and feed nothing.
  EXPECT_EQ(decode(std::string(1, '\0')), std::vector<std::string>{extended(3)});
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder d;
  d.feed("\x1b");
  EXPECT_FALSE(d.has_key());
  EXPECT_TRUE(d.pending());
  d.timeout();
  EXPECT_EQ(d.take(), "\x1b");
  EXPECT_FALSE(d.pending());
}

TEST(KeyDecoder, EscTypedAheadOfOtherKeys) {
  // M cannot follow ESC in a sequence, so both keys come out at once, without a timeout.
  EXPECT_EQ(decode("\x1bM"), (std::vector<std::string>{"\x1b", "M"}));
  EXPECT_EQ(decode("\x1b\x1b[A"), (std::vector<std::string>{"\x1b", extended(keys::kUp)}));
  // ESC [ could still begin a sequence. When the wait ends with nothing further, both bytes count
  // as typed keys.
  EXPECT_EQ(decode("\x1b[", true), (std::vector<std::string>{"\x1b", "["}));
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  EXPECT_EQ(decode("\x1b[99~x"), std::vector<std::string>{"x"});
  EXPECT_EQ(decode("\x1b[?1;2cx"), std::vector<std::string>{"x"});
  EXPECT_EQ(decode("\x1b[200~y"), std::vector<std::string>{"y"});
  EXPECT_EQ(decode("\x1b[" + std::string(500, '1') + "~z"), std::vector<std::string>{"z"});
  // Unlike a bare ESC [, a sequence already into its parameters is dropped at the timeout, not
  // handed out as keys.
  EXPECT_EQ(decode("\x1b[12;3", true), std::vector<std::string>{});
  // A control byte ends a broken sequence and is a key itself.
  EXPECT_EQ(decode("\x1b[1\r"), std::vector<std::string>{"\r"});
}

TEST(KeyDecoder, KeysComeOutInTheOrderTyped) {
  EXPECT_EQ(decode("ab\x1b[Dc\x1b[3~"),
            (std::vector<std::string>{"a", "b", extended(keys::kLeft), "c", extended(keys::kDel)}));
}

}  // namespace
}  // namespace verse
