// The woman poem's word lists: each list's key and pick range, named by the
// slot it fills. Every range equals its list's size but the predicates', whose top six picks read the first address terms, and the conclusions', whose last item is never picked.
#pragma once

#include "engine/engine.h"

namespace woman::lists {

using verse::List;
inline constexpr List kNoun{2238, 293};
inline constexpr List kDeterminer{2255, 23};
inline constexpr List kQualifier{2256, 349};
inline constexpr List kPredicate{2293, 624};  // 618 items: an overrun of six; also the re-drawn lead-in
inline constexpr List kAddressTerm{2373, 19};
inline constexpr List kSheStatement{2374, 79};
inline constexpr List kAdverbial{2388, 86};
inline constexpr List kSceneLine{2402, 320};
inline constexpr List kConnective{2460, 15};  // also the link word of the ending re-draw
inline constexpr List kLeadIn{2461, 180};
inline constexpr List kConclusion{2479, 293};  // 294 items: an unreachable tail of one
inline constexpr List kOpener{2516, 122};
inline constexpr List kReadyMadeWoman{4652, 84};

}  // namespace woman::lists
