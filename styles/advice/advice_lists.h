// The advice poem's word lists: each list's key and pick range, named by the
// slot it fills. Several ranges differ from their lists' sizes on purpose: picks that read on into the next list, and tails that are never picked.
#pragma once

#include "engine/engine.h"

namespace advice::lists {

using verse::List;
inline constexpr List kStatement{192, 367};  // the replacement of reflection line 2
inline constexpr List kImperative{219, 268};  // the imperative line and the second imperative
inline constexpr List kMannerPhrase{259, 312};
inline constexpr List kTimeClause{294, 212};
inline constexpr List kThingsLine{329, 220};
inline constexpr List kDoingsLine{356, 238};
inline constexpr List kReflection{381, 366};  // reflection lines 1 and 2
inline constexpr List kReflectionConjunction{4717, 41};
inline constexpr List kWhenPhrase{4719, 251};
inline constexpr List kAside{4750, 32};

}  // namespace advice::lists
