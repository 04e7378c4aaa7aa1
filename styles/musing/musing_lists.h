// The musing poem's word lists: each list's key and pick range, named by the
// slot it fills. Several ranges differ from their lists' sizes on purpose: picks that read on into the next list, and tails that are never picked.
#pragma once

#include "engine/engine.h"

namespace musing::lists {

using verse::List;
inline constexpr List kActivity{2992, 353};
inline constexpr List kModalPhrase{3034, 25};
inline constexpr List kInvitation{3037, 303};
inline constexpr List kTopicNoun{3085, 106};
inline constexpr List kAlternativeTopic{3101, 298};
inline constexpr List kClaimPhrase{3138, 294};
inline constexpr List kConnective{3167, 35};
inline constexpr List kConclusion{3169, 303};
inline constexpr List kQuestionPhrase{3214, 15};
inline constexpr List kQuestionWord{3216, 10};
inline constexpr List kSettingClause{3217, 211};
inline constexpr List kClauseConjunction{3259, 11};
inline constexpr List kObservation{3260, 299};

}  // namespace musing::lists
