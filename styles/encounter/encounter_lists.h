// The encounter poem's word lists: each list's key and pick range, named by the
// slot it fills. Her form and his form each pick from four lists of their own; some ranges read on into the next list or stop short of their list's end.
#pragma once

#include "engine/engine.h"

namespace encounter::lists {

using verse::List;
inline constexpr List kHerSubject{397, 240};
inline constexpr List kHerPredicate{527, 419};
inline constexpr List kHerRemark{1224, 441};
inline constexpr List kHerAddressTerm{1449, 41};
inline constexpr List kHisSubject{2921, 225};
inline constexpr List kHisPredicate{3045, 434};
inline constexpr List kHisRemark{3696, 434};
inline constexpr List kHisAddressTerm{3919, 40};

}  // namespace encounter::lists
