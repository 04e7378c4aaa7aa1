// The crowd poem's word lists: each list's key and pick range, named by
// the slot it fills. Every range equals its list's size but the and line's,
// whose top seven picks read on into the adverbials.
#pragma once

#include "engine/engine.h"

namespace crowd::lists {

using verse::List;
inline constexpr List kGroupNoun{2172, 293};
inline constexpr List kDeterminer{2189, 23};
inline constexpr List kQualifier{2190, 349};
inline constexpr List kActionLine{2222, 210};  // also the lead-in of the ending re-draw
inline constexpr List kAddressTerm{2248, 19};
inline constexpr List kTheyLine{2249, 236};
inline constexpr List kStatementLine{2279, 66};
inline constexpr List kAndLine{2289, 155};  // 148 items: an overrun of seven
inline constexpr List kAdverbial{2310, 56};
inline constexpr List kSceneLine{2318, 296};
inline constexpr List kConnective{2369, 15};  // also the link word of the ending re-draw
inline constexpr List kLeadIn{2370, 180};
inline constexpr List kConclusion{2390, 293};
inline constexpr List kOpener{2428, 122};
inline constexpr List kReadyMadeSubject{4550, 64};

}  // namespace crowd::lists
