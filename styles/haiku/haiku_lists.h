// The haiku's word lists: each list's key and pick range. Patterns 1 to 6,
// 12 and 13 pick from lists named by what their lines hold; patterns 7 to 11,
// 14 and 15 from line sets of three lists, named by pattern and letter.
// Some ranges stop short of their list's end: those tails are never picked.
#pragma once

#include "engine/engine.h"

namespace haiku {

// One path of a pattern: the three lists its lines are picked from.
struct LineSet {
  verse::List first;
  verse::List middle;
  verse::List last;
};

namespace lists {

using verse::List;
// Pattern 1.
inline constexpr List kPlaceOrTime{1639, 34};  // its first line, and its own last line
inline constexpr List kSmallEvent{1647, 44};
// Pattern 2.
inline constexpr List kPlace{3318, 31};  // 34 items: an unreachable tail of three
inline constexpr List kVillageScene{3327, 35};
inline constexpr List kTimeOrCircumstance{3337, 34};
// Pattern 3.
inline constexpr List kGroupOfPeople{2948, 37};
inline constexpr List kWhatTheyDo{2957, 33};
inline constexpr List kHowWhenOrWhere{2968, 33};
// Pattern 4: two pairs of first and middle lines, one last line.
inline constexpr List kAnimalInMotion{2230, 41};  // 42 items: an unreachable tail of one
inline constexpr List kWhereItMoves{2241, 40};
inline constexpr List kStrayAnimal{2262, 33};
inline constexpr List kWhatTheStrayDoes{2270, 33};  // 34 items: an unreachable tail of one
inline constexpr List kStateOrManner{2254, 33};
// Pattern 5.
inline constexpr List kThingInView{2620, 33};
inline constexpr List kWhatItIsOrDoes{2628, 34};
inline constexpr List kTimePlaceOrAside{2639, 35};  // also pattern 1's last line
// Pattern 6.
inline constexpr List kLivingThing{3646, 33};
inline constexpr List kHowAndWhere{3654, 33};
inline constexpr List kReflection{3665, 31};  // also pattern 2's last line
// Patterns 12 and 13, each one set.
inline constexpr LineSet kSet12{{3974, 30}, {3981, 37}, {3991, 30}};
inline constexpr LineSet kSet13{{4320, 30}, {4326, 30}, {4334, 30}};

// The line sets of patterns 7 to 11, 14 and 15.
inline constexpr LineSet kSet7a{{8528, 10}, {8531, 13}, {8535, 10}};
inline constexpr LineSet kSet7b{{9176, 11}, {9179, 10}, {9183, 10}};
inline constexpr LineSet kSet7c{{8840, 10}, {8843, 10}, {8847, 10}};
inline constexpr LineSet kSet8a{{7516, 11}, {7519, 10}, {7523, 10}};
inline constexpr LineSet kSet8b{{8138, 10}, {8141, 11}, {8145, 10}};
inline constexpr LineSet kSet8c{{7828, 11}, {7831, 10}, {7834, 10}};
inline constexpr LineSet kSet9a{{6100, 15}, {6104, 15}, {6110, 15}};
inline constexpr LineSet kSet9b{{6452, 15}, {6457, 15}, {6462, 15}};
inline constexpr LineSet kSet10a{{5426, 16}, {5431, 16}, {5437, 16}};
inline constexpr LineSet kSet10b{{5744, 19}, {5749, 15}, {5754, 15}};
inline constexpr LineSet kSet11a{{4718, 19}, {4723, 16}, {4728, 15}};
inline constexpr LineSet kSet11b{{5034, 18}, {5039, 17}, {5045, 16}};
inline constexpr LineSet kSet14a{{9592, 11}, {9595, 11}, {9599, 10}};
inline constexpr LineSet kSet14b{{10370, 13}, {10373, 12}, {10377, 12}};
inline constexpr LineSet kSet14c{{10051, 20}, {10057, 17}, {10063, 18}};
inline constexpr LineSet kSet15a{{10798, 11}, {10801, 11}, {10805, 11}};
inline constexpr LineSet kSet15b{{11460, 10}, {11463, 9}, {11467, 10}};
inline constexpr LineSet kSet15c{{11110, 12}, {11113, 12}, {11117, 12}};

}  // namespace lists
}  // namespace haiku
