// The man poem's word lists: each list's key and pick range, named by the
// slot it fills. Every range equals its list's size but the who phrase's, whose last item is never picked.
#pragma once

#include "engine/engine.h"

namespace man::lists {

using verse::List;
inline constexpr List kWhoPhrase{3674, 215};  // 216 items: an unreachable tail of one
inline constexpr List kWhatPhrase{3696, 200};
inline constexpr List kCommentLine{3724, 203};
inline constexpr List kPredicate{3757, 207};
inline constexpr List kCircumstance{3791, 205};
inline constexpr List kFirstLinkLine{3820, 187};
inline constexpr List kSecondPredicate{3849, 161};
inline constexpr List kReasonPhrase{3872, 162};
inline constexpr List kConjunction{3894, 30};
inline constexpr List kMotionPhrase{3896, 166};
inline constexpr List kPlacePhrase{3913, 160};
inline constexpr List kOutcomeLine{3935, 132};
inline constexpr List kExplanationLine{3955, 114};
inline constexpr List kTag{3978, 65};
inline constexpr List kThingsPhrase{3984, 177};
inline constexpr List kFatePhrase{4007, 157};
inline constexpr List kConditionLine{4030, 149};

}  // namespace man::lists
