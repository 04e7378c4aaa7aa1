// The personal poem's word lists: each list's key and pick range, named by the
// slot it fills. Some ranges stop short of their list's end: those tails are never picked.
#pragma once

#include "engine/engine.h"

namespace personal::lists {

using verse::List;
inline constexpr List kOpeningConjunction{5725, 34};
inline constexpr List kGroupLine{5730, 318};
inline constexpr List kPluralNoun{5795, 47};
inline constexpr List kAbstractNoun{5804, 109};
inline constexpr List kVerbLine{5824, 302};
inline constexpr List kObjectLine{5863, 328};
inline constexpr List kRelationNoun{5917, 18};
inline constexpr List kPerson{5920, 307};  // the other person and the second person line
inline constexpr List kPredicate{5956, 335};
inline constexpr List kMannerLine{6018, 302};
inline constexpr List kAdverbLine{6071, 92};
inline constexpr List kClosingLine{6089, 125};
inline constexpr List kColour{6116, 34};
inline constexpr List kMaleName{6123, 19};
inline constexpr List kFemaleName{6125, 14};
inline constexpr List kAssociateNoun{6127, 304};

}  // namespace personal::lists
