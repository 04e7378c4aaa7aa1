/*
 * Pins the haiku word file to the description in lists(). One test hands the whole description to
 * the shared table checker; the other parses the same file again through all_items, which tags
 * each item with its list, and checks the form of the texts. The tests share no state but the
 * constant lists(), so they can run in either order. That description has to change together with
 * the words and with the ranges in haiku_poem.cc.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/word_source.h"
#include "tests/table_check.h"

namespace haiku {
namespace {

using verse::testing::ListFacts;

// Every list in table order, with the samples each must hold, the tails no
// pick reaches, and the first items the overruns of set 14b must find.
const std::vector<ListFacts>& lists() {
  // Where a pattern picks from a list, pick_range repeats the range it passes in haiku_poem.cc. If
  // that is below items, .at names the tail: list 2230 has 42 items and range 41, so item 42, A
  // BUTTERFLY DRIFTS, stays out of reach. If it is above items, .at shows what the pick finds
  // instead: list 10373 has 11 items and range 12, and its item 12 is DRIFTS THROUGH THE MIRROR,
  // item 1 of list 10377. In the same way item 12 of 10377 is A YOUNG BAMBOO LEAF, item 1 of
  // 10798.
  static const std::vector<ListFacts> kLists = {
      {.key = 1639, .first_line = 1639, .last_line = 1646, .items = 34, .pick_range = 34, .different = 34, .quoted = 0, .counts = {{"IN THE STILL GARDEN", 1}, {"DURING THE SUNSET", 1}, {"WAITING FOR LUNCH TIME", 1}}},
      {.key = 1647, .first_line = 1647, .last_line = 1658, .items = 44, .pick_range = 44, .different = 44, .quoted = 1, .counts = {{"A GRAY CAT STALKS A SPARROW", 1}, {"A FROG ESCAPES FROM A STORK", 1}, {"WITH SHAME, A GIRL HIDES HER EYES", 1}}},
      {.key = 2230, .first_line = 2230, .last_line = 2240, .items = 42, .pick_range = 41, .different = 42, .quoted = 0, .at = {{42, "A BUTTERFLY DRIFTS"}}, .counts = {{"GRAY STORK IS SOARING", 1}, {"A BLOODHOUND RUNNING", 1}, {"PELICAN FLYING", 1}}},
      {.key = 2241, .first_line = 2241, .last_line = 2253, .items = 40, .pick_range = 40, .different = 40, .quoted = 0, .counts = {{"OVER A FRESHLY PLOWED FIELD", 1}, {"BEYOND THE CITY LIMITS", 1}, {"PARTLY COVERED BY THE MIST", 1}}},
      {.key = 2254, .first_line = 2254, .last_line = 2261, .items = 33, .pick_range = 33, .different = 33, .quoted = 0, .counts = {{"SEEKING ITS NEXT MEAL", 1}, {"HAVING NO REAL FEAR", 1}, {"THINKING OF SAFETY", 1}}},
      {.key = 2262, .first_line = 2262, .last_line = 2269, .items = 33, .pick_range = 33, .different = 33, .quoted = 0, .counts = {{"A SHIVERING CAT", 1}, {"SWAYBACKED CIRCUS HORSE", 1}, {"A CRAFTY RACCOON", 1}}},
      {.key = 2270, .first_line = 2270, .last_line = 2278, .items = 34, .pick_range = 33, .different = 34, .quoted = 0, .at = {{34, "STEALS FOOD FROM THE FARMER'S CART"}}, .counts = {{"EATS ANYTHING IT CAN FIND", 1}, {"DIGS FOR SCRAPS IN THE GARBAGE", 1}, {"IS BEGINNING TO GAIN STRENGTH", 1}}},
      {.key = 2620, .first_line = 2620, .last_line = 2627, .items = 33, .pick_range = 33, .different = 33, .quoted = 0, .counts = {{"THE OLD GARDEN WALL", 1}, {"THE WOODEN SCAFFOLD", 1}, {"BLURRING OF MY EYES", 1}}},
      {.key = 2628, .first_line = 2628, .last_line = 2638, .items = 34, .pick_range = 34, .different = 34, .quoted = 0, .counts = {{"OBSCURES MY VIEW OF A CLOUD", 1}, {"OBJECT FOR CONTEMPLATION", 1}, {"BEGINS TO HYPNOTIZE ME", 1}}},
      {.key = 2639, .first_line = 2639, .last_line = 2648, .items = 35, .pick_range = 35, .different = 35, .quoted = 0, .counts = {{"AS COLORS SHIFT", 1}, {"...I DON'T REALLY CARE", 1}, {"IN THIS OLD VILLAGE", 1}}},
      {.key = 2948, .first_line = 2948, .last_line = 2956, .items = 37, .pick_range = 37, .different = 37, .quoted = 0, .counts = {{"THESE RANDOM STRANGERS", 1}, {"THE YOUNG ZOO KEEPERS", 1}, {"MYSTERIOUS MEN", 1}}},
      {.key = 2957, .first_line = 2957, .last_line = 2967, .items = 33, .pick_range = 33, .different = 33, .quoted = 0, .counts = {{"KEEP YOU AWAKE ALL NIGHT", 1}, {"ARE UNWILLING TO GROW UP", 1}, {"WOULD LOVE TO WRITE GREAT POEMS", 1}}},
      {.key = 2968, .first_line = 2968, .last_line = 2976, .items = 33, .pick_range = 33, .different = 33, .quoted = 0, .counts = {{"SINGING LIKE ANGELS", 1}, {"CALLING FOR MORE WINE", 1}, {"IN THE MOONLIT NIGHT", 1}}},
      {.key = 3318, .first_line = 3318, .last_line = 3326, .items = 34, .pick_range = 31, .different = 34, .quoted = 0, .at = {{32, "IN THE OLD GARDEN"}, {33, "NEAR THE OLD WAREHOUSE"}, {34, "AT THE NEW TEMPLE"}}, .counts = {{"RIGHT BY THE CROSSROADS", 1}, {"UNDER THE NEW BRIDGE", 1}, {"NEAR THE GARDENIAS", 1}}},
      {.key = 3327, .first_line = 3327, .last_line = 3336, .items = 35, .pick_range = 35, .different = 35, .quoted = 0, .counts = {{"AN OLD MAN CARRIES A SACK", 1}, {"LITTLE BOYS PLAY WITH MATCHES", 1}, {"FLOWERS DRIFT BY ON THE BREEZE", 1}}},
      {.key = 3337, .first_line = 3337, .last_line = 3345, .items = 34, .pick_range = 34, .different = 34, .quoted = 0, .counts = {{"AS MORNING BEGINS", 1}, {"THE STORM IS ENDING", 1}, {"...A POET'S VISION", 1}}},
      {.key = 3646, .first_line = 3646, .last_line = 3653, .items = 33, .pick_range = 33, .different = 33, .quoted = 0, .counts = {{"FRAGRANT ROSE BLOOMING", 1}, {"STUDENT WRITING VERSE", 1}, {"LONG-TAILED SQUIRREL BROWSING", 1}}},
      {.key = 3654, .first_line = 3654, .last_line = 3664, .items = 33, .pick_range = 33, .different = 33, .quoted = 1, .counts = {{"SILENTLY NEAR MY FRONT PORCH", 1}, {"IN THE FORBIDDEN CITY", 1}, {"FOR MY EYES ONLY, IT SEEMS", 1}}},
      {.key = 3665, .first_line = 3665, .last_line = 3672, .items = 31, .pick_range = 31, .different = 31, .quoted = 0, .counts = {{"...HOW PRECIOUS THE HOURS!", 1}, {"HOW PERFECT THIS DAY!", 1}, {"...NOTHING IS CERTAIN", 1}}},
      {.key = 3974, .first_line = 3974, .last_line = 3980, .items = 30, .pick_range = 30, .different = 30, .quoted = 0, .counts = {{"SNOOZING IN THE SUN", 1}, {"HIGH ON A MOUNTAIN", 1}, {"ON A SUNNY DAY", 1}}},
      {.key = 3981, .first_line = 3981, .last_line = 3990, .items = 37, .pick_range = 37, .different = 37, .quoted = 9, .counts = {{"PINK ROSES IN THE SUNLIGHT", 1}, {"BY THE GARDEN FENCE, DEER GRAZE", 1}, {"THE TIME PASSES SO QUICKLY", 1}}},
      {.key = 3991, .first_line = 3991, .last_line = 3998, .items = 30, .pick_range = 30, .different = 30, .quoted = 2, .counts = {{"AT PEACE AND ALONE...", 1}, {"IN THIS HUMBLE HOME", 1}, {"BRIGHT, LIKE A VISION", 1}}},
      {.key = 4320, .first_line = 4320, .last_line = 4325, .items = 30, .pick_range = 30, .different = 30, .quoted = 0, .counts = {{"POOR CLUMSY KITTEN", 1}, {"SIAMESE KITTEN", 1}, {"HAPPY LITTLE CAT", 1}}},
      {.key = 4326, .first_line = 4326, .last_line = 4333, .items = 30, .pick_range = 30, .different = 30, .quoted = 0, .counts = {{"PLEASES ME GREATLY TODAY", 1}, {"ALONE IN THE SOFT SUNLIGHT", 1}, {"MOVING ACROSS THE HIGHWAY", 1}}},
      {.key = 4334, .first_line = 4334, .last_line = 4341, .items = 30, .pick_range = 30, .different = 30, .quoted = 1, .counts = {{"AS I HEAD FOR HOME", 1}, {"...HOW SWEET THIS MOMENT!", 1}, {"AS I EAT MY LUNCH", 1}}},
      {.key = 4718, .first_line = 4718, .last_line = 4722, .items = 19, .pick_range = 19, .different = 19, .quoted = 5, .counts = {{"I SPENT THE NIGHT NEAR", 1}, {"POET, YOU MUST SEE", 1}, {"TELL SOMEONE ABOUT", 1}}},
      {.key = 4723, .first_line = 4723, .last_line = 4727, .items = 16, .pick_range = 16, .different = 16, .quoted = 0, .counts = {{"THE TEMPLE ON THE MOUNTAIN", 1}, {"THE BEGGAR'S TINY COURTYARD", 1}, {"THE SCHOOL OF ACUPUNCTURE", 1}}},
      {.key = 4728, .first_line = 4728, .last_line = 4731, .items = 15, .pick_range = 15, .different = 15, .quoted = 0, .counts = {{"FAR ABOVE THE EARTH", 1}, {"PART OF HISTORY", 1}, {"BRIGHT IN THE SUNLIGHT", 1}}},
      {.key = 5034, .first_line = 5034, .last_line = 5038, .items = 18, .pick_range = 18, .different = 18, .quoted = 3, .counts = {{"BIRDS, FROGS AND MOONLIGHT", 1}, {"THE BLUE DRAGONFLIES", 1}, {"TREETOPS IN THE SUN", 1}}},
      {.key = 5039, .first_line = 5039, .last_line = 5044, .items = 17, .pick_range = 17, .different = 17, .quoted = 0, .counts = {{"ARE THE SUBJECT OF THIS VERSE", 1}, {"ENTER INTO MY POEM", 1}, {"REFLECTED IN MY VISION", 1}}},
      {.key = 5045, .first_line = 5045, .last_line = 5048, .items = 16, .pick_range = 16, .different = 16, .quoted = 0, .counts = {{"...A MOMENT'S PLEASURE", 1}, {"...THIS MORNING'S WISDOM", 1}, {"...I ALONE SEE THEM", 1}}},
      {.key = 5426, .first_line = 5426, .last_line = 5430, .items = 17, .pick_range = 16, .different = 17, .quoted = 6, .at = {{17, "ONE LINGERING STAR"}}, .counts = {{"BEHIND ME, THE MOON", 1}, {"LIGHTLY, A NEW MOON", 1}, {"LIGHT FROM THE BONFIRE", 1}}},
      {.key = 5431, .first_line = 5431, .last_line = 5436, .items = 17, .pick_range = 16, .different = 17, .quoted = 0, .at = {{17, "BELONGS TO ME FOR ONE NIGHT"}}, .counts = {{"BRUSHES A SHADOW OF PINES", 1}, {"TURNS THE LANDSCAPE TO SILVER", 1}, {"REVEALS MY FACE TO THE NIGHT", 1}}},
      {.key = 5437, .first_line = 5437, .last_line = 5441, .items = 17, .pick_range = 16, .different = 17, .quoted = 0, .at = {{17, "...THIS IS TRUE BEAUTY"}}, .counts = {{"...THE NIGHT-HERON CRIES!", 1}, {"...I MUST KEEP WRITING", 1}, {"AND I RUN AWAY", 1}}},
      {.key = 5744, .first_line = 5744, .last_line = 5748, .items = 19, .pick_range = 19, .different = 19, .quoted = 0, .counts = {{"A DRY LEAF DRIFTING", 1}, {"A WISP OF WHITE CLOUD", 1}, {"A BIT OF PAPER", 1}}},
      {.key = 5749, .first_line = 5749, .last_line = 5753, .items = 15, .pick_range = 15, .different = 15, .quoted = 0, .counts = {{"CARRIED ON THE SUMMER BREEZE", 1}, {"BROUGHT TO ME BY SUMMER WINDS", 1}, {"CARRIED ON THE MORNING BREEZE", 1}}},
      {.key = 5754, .first_line = 5754, .last_line = 5757, .items = 15, .pick_range = 15, .different = 15, .quoted = 0, .counts = {{"IS ALL THAT MATTERS", 1}, {"MAKES THE CHILDREN SMILE", 1}, {"...THOUGHTS OF THE GOOD EARTH", 1}}},
      {.key = 6100, .first_line = 6100, .last_line = 6103, .items = 15, .pick_range = 15, .different = 15, .quoted = 15, .counts = {{"LATE SUMMER EVENING,", 1}, {"DURING THE MORNING,", 1}, {"BIRDS BUILD NESTS OF STRAW,", 1}}},
      {.key = 6104, .first_line = 6104, .last_line = 6109, .items = 15, .pick_range = 15, .different = 15, .quoted = 15, .counts = {{"WIND FALLS STILL, CICADAS DRONE", 1}, {"SAFFRON MONKS PASS ON THE ROAD", 1}, {"BLUE JAY PERCHED ON A ROSE BUSH,", 1}}},
      {.key = 6110, .first_line = 6110, .last_line = 6113, .items = 15, .pick_range = 15, .different = 15, .quoted = 0, .counts = {{"SWALLOWS FLY ABOVE", 1}, {"THE WIND SMELLS OF DUST", 1}, {"THE WIND CALLS YOUR NAME", 1}}},
      {.key = 6452, .first_line = 6452, .last_line = 6456, .items = 15, .pick_range = 15, .different = 15, .quoted = 2, .counts = {{"AN OLD SILENT POND...", 1}, {"NEAR THE SILENT SHORE", 1}, {"A SMALL, SPARKLING POND...", 1}}},
      {.key = 6457, .first_line = 6457, .last_line = 6461, .items = 15, .pick_range = 15, .different = 15, .quoted = 0, .counts = {{"A FROG JUMPS INTO THE POND...", 1}, {"A YOUNG MAN SWIMS IN CIRCLES...", 1}, {"SWIMMERS GO HOME FOR THE DAY", 1}}},
      {.key = 6462, .first_line = 6462, .last_line = 6465, .items = 15, .pick_range = 15, .different = 15, .quoted = 0, .counts = {{"SPLASH! SILENCE AGAIN", 1}, {"DUCKS FLOAT ON THE POND", 1}, {"WHITE FLOWERS FLOATING", 1}}},
      {.key = 6808, .first_line = 6808, .last_line = 6811, .items = 15, .pick_range = 0, .different = 15, .quoted = 10, .counts = {{"SHINY YELLOW SILK", 1}, {"SHAKEN BY THE BREEZE,", 1}, {"SOFT IN THE SUNLIGHT,", 1}}},
      {.key = 6812, .first_line = 6812, .last_line = 6816, .items = 15, .pick_range = 0, .different = 15, .quoted = 0, .counts = {{"KITE FLYING HIGH ON THE WIND", 1}, {"SMALL KITE DIPPING AND CIRCLING", 1}, {"KITE HOVERS ABOVE MY HEAD", 1}}},
      {.key = 6817, .first_line = 6817, .last_line = 6820, .items = 15, .pick_range = 0, .different = 15, .quoted = 0, .counts = {{"...A SPRINGTIME VISION", 1}, {"...A GRACEFUL MOMENT", 1}, {"-- SUCH SIMPLE BEAUTY", 1}}},
      {.key = 7122, .first_line = 7122, .last_line = 7126, .items = 16, .pick_range = 0, .different = 16, .quoted = 0, .counts = {{"TWO DUCKS SWIM TO SHORE", 1}, {"THREE GEESE SWIM TO SHORE", 1}, {"CUCKOOS CALL THEIR MATES", 1}}},
      {.key = 7127, .first_line = 7127, .last_line = 7131, .items = 15, .pick_range = 0, .different = 15, .quoted = 5, .counts = {{"WHERE THE AIR IS SWEET AND DAMP", 1}, {"WHERE GOLDEN SUNLIGHT TURNS PALE", 1}, {"IN THE DEEP, SECRET FOREST", 1}}},
      {.key = 7132, .first_line = 7132, .last_line = 7135, .items = 15, .pick_range = 0, .different = 15, .quoted = 0, .counts = {{"AND NOTHING CHANGES", 1}, {"FAR FROM HUMAN EYES", 1}, {"...ENDLESS LIFE CYCLES", 1}}},
      {.key = 7516, .first_line = 7516, .last_line = 7518, .items = 11, .pick_range = 11, .different = 11, .quoted = 4, .counts = {{"LITTLE GRAY CUCKOO", 1}, {"ROBIN, SMALL AND RED", 1}, {"LITTLE BROWN SPARROW", 1}}},
      {.key = 7519, .first_line = 7519, .last_line = 7522, .items = 10, .pick_range = 10, .different = 10, .quoted = 1, .counts = {{"SINGS TO ME FOR A MOMENT", 1}, {"PAUSES BRIEFLY IN ITS SONG", 1}, {"IS NOT MUCH OF A SINGER", 1}}},
      {.key = 7523, .first_line = 7523, .last_line = 7525, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"SOMEWHERE OUT OF SIGHT", 1}, {"OUTSIDE MY WINDOW", 1}, {"EARLY THIS MORNING", 1}}},
      {.key = 7828, .first_line = 7828, .last_line = 7830, .items = 11, .pick_range = 11, .different = 11, .quoted = 0, .counts = {{"AS THE BUTTERFLY", 1}, {"AS THE BUSY BEE", 1}, {"AS THE GOLDEN MOTH", 1}}},
      {.key = 7831, .first_line = 7831, .last_line = 7833, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"HOVERS JUST ABOVE A ROSE", 1}, {"EXPLORES A DEEP PEONY", 1}, {"DRIFTS FROM FLOWER TO FLOWER", 1}}},
      {.key = 7834, .first_line = 7834, .last_line = 7836, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"A CHILD POINTS AT IT", 1}, {"IT VIBRATES WITH LIFE", 1}, {"IT GLOWS IN THE SUN", 1}}},
      {.key = 8138, .first_line = 8138, .last_line = 8140, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"A LITTLE GRASS HUT", 1}, {"A TINY THATCHED HUT", 1}, {"THIS WINDOWLESS SHACK", 1}}},
      {.key = 8141, .first_line = 8141, .last_line = 8144, .items = 11, .pick_range = 11, .different = 11, .quoted = 0, .counts = {{"IS HIDDEN IN THE VALLEY", 1}, {"SAFE AMONG THE ANCIENT PINES", 1}, {"ALMOST HIDDEN IN THE SHADE", 1}}},
      {.key = 8145, .first_line = 8145, .last_line = 8147, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"BROKEN AND EMPTY", 1}, {"SHELTER FROM THE RAIN", 1}, {"WITHSTANDS THE WEATHER", 1}}},
      {.key = 8528, .first_line = 8528, .last_line = 8530, .items = 10, .pick_range = 10, .different = 10, .quoted = 1, .counts = {{"IT IS NICE TO READ", 1}, {"HAPPILY, I READ", 1}, {"IT'S GOOD TO RECALL", 1}}},
      {.key = 8531, .first_line = 8531, .last_line = 8534, .items = 13, .pick_range = 13, .different = 13, .quoted = 1, .counts = {{"POEMS THAT SPEAK OF NATURE", 1}, {"BOOKS OF JAPANESE POEMS", 1}, {"HAIKU AND OTHER POEMS", 1}}},
      {.key = 8535, .first_line = 8535, .last_line = 8537, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"IN THE LIBRARY", 1}, {"ON THE VERANDA", 1}, {"IN THE COOL MORNING", 1}}},
      {.key = 8840, .first_line = 8840, .last_line = 8842, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"A BRANCH OF WILLOW", 1}, {"EXPENSIVE BOUQUET", 1}, {"THIS SCARLET POPPY", 1}}},
      {.key = 8843, .first_line = 8843, .last_line = 8846, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"IN A CAREFULLY PLACED VASE", 1}, {"TOO LARGE FOR THE CRYSTAL VASE", 1}, {"BROUGHT BACK FROM A MORNING WALK", 1}}},
      {.key = 8847, .first_line = 8847, .last_line = 8849, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"IMPROVES THE KITCHEN", 1}, {"BRIGHTENS THE PARLOR", 1}, {"DECORATES MY DAY", 1}}},
      {.key = 9176, .first_line = 9176, .last_line = 9178, .items = 11, .pick_range = 11, .different = 11, .quoted = 5, .counts = {{"NOW I REMEMBER", 1}, {"I CAN'T REMEMBER...", 1}, {"I IMAGINED THIS:", 1}}},
      {.key = 9179, .first_line = 9179, .last_line = 9182, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"A SMALL GIRL ON THE FRONT PORCH", 1}, {"A CHILD LEANED AGAINST THE DOOR", 1}, {"A GIRL ONCE STOOD AT THE DOOR", 1}}},
      {.key = 9183, .first_line = 9183, .last_line = 9185, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"A SPRINGTIME STRANGER", 1}, {"SEEKING A LOST DOG", 1}, {"SPEAKING OF FRIENDSHIP", 1}}},
      {.key = 9592, .first_line = 9592, .last_line = 9594, .items = 11, .pick_range = 11, .different = 11, .quoted = 0, .counts = {{"DOES A BUTTERFLY", 1}, {"DOES A GOLDEN MOTH", 1}, {"DOES ANY INSECT", 1}}},
      {.key = 9595, .first_line = 9595, .last_line = 9598, .items = 11, .pick_range = 11, .different = 11, .quoted = 1, .counts = {{"SLEEP? AND DOES IT KNOW ITSELF?", 1}, {"HAVE A NAME FOR ITSELF? AND", 1}, {"KNOW THE BEAUTY OF ITS WINGS?", 1}}},
      {.key = 9599, .first_line = 9599, .last_line = 9601, .items = 10, .pick_range = 10, .different = 10, .quoted = 1, .counts = {{"DO BUTTERFLIES DREAM?", 1}, {"DOES IT THINK AT ALL?", 1}, {"DOES IT KNOW I'M HERE?", 1}}},
      {.key = 10051, .first_line = 10051, .last_line = 10056, .items = 20, .pick_range = 20, .different = 20, .quoted = 0, .counts = {{"THERE IS NO WIND HERE", 1}, {"AS THE ICE THICKENS", 1}, {"IN THE CHILLY DAWN", 1}}},
      {.key = 10057, .first_line = 10057, .last_line = 10062, .items = 17, .pick_range = 17, .different = 16, .quoted = 0, .counts = {{"AND I MISS MY HOME SO MUCH", 1}, {"THE FIRE DOES NOT WARM ME", 1}, {"I FEEL MYSELF SHIVERING", 2}}},
      {.key = 10063, .first_line = 10063, .last_line = 10067, .items = 18, .pick_range = 18, .different = 18, .quoted = 0, .counts = {{"IT'S JUST TOO LONELY", 1}, {"...I NEED SOME COFFEE", 1}, {"JUST BEFORE SNOWFALL", 1}}},
      {.key = 10370, .first_line = 10370, .last_line = 10372, .items = 13, .pick_range = 13, .different = 13, .quoted = 0, .counts = {{"THIS BACKWARDS IMAGE", 1}, {"THE PALE REFLECTION", 1}, {"A STRONG MEMORY", 1}}},
      {.key = 10373, .first_line = 10373, .last_line = 10376, .items = 11, .pick_range = 12, .different = 11, .quoted = 0, .at = {{12, "DRIFTS THROUGH THE MIRROR"}}, .counts = {{"OF LAST NIGHT'S NIGHTMARE DEMON", 1}, {"OF THE ONE YOU USED TO BE", 1}, {"OF THE ONE YOU THOUGHT YOU WERE", 1}}},
      {.key = 10377, .first_line = 10377, .last_line = 10379, .items = 11, .pick_range = 12, .different = 11, .quoted = 0, .at = {{1, "DRIFTS THROUGH THE MIRROR"}, {12, "A YOUNG BAMBOO LEAF"}}, .counts = {{"DRIFTS THROUGH THE MIRROR", 1}, {"RETURNS ONCE AGAIN", 1}, {"RESEMBLES YOUR FACE", 1}}},
      {.key = 10798, .first_line = 10798, .last_line = 10800, .items = 11, .pick_range = 11, .different = 11, .quoted = 0, .at = {{1, "A YOUNG BAMBOO LEAF"}}, .counts = {{"A YOUNG BAMBOO LEAF", 1}, {"A STALK OF SWEET CORN", 1}, {"THE LAST PEACH BLOSSOM", 1}}},
      {.key = 10801, .first_line = 10801, .last_line = 10804, .items = 11, .pick_range = 11, .different = 11, .quoted = 0, .counts = {{"SHIMMERS IN THE PALE SUNLIGHT", 1}, {"SENDS ITS SCENT INTO THE NIGHT", 1}, {"DANCES QUICKLY ON THE WIND", 1}}},
      {.key = 10805, .first_line = 10805, .last_line = 10807, .items = 11, .pick_range = 11, .different = 11, .quoted = 0, .counts = {{"AT THE PATHWAY'S EDGE", 1}, {"AS THE CRICKETS HUM", 1}, {"BY THE GARDEN PATH", 1}}},
      {.key = 11110, .first_line = 11110, .last_line = 11112, .items = 12, .pick_range = 12, .different = 12, .quoted = 2, .counts = {{"A SWIMMING TURTLE", 1}, {"THE OLD SWIMMING COACH", 1}, {"THE WADING MAIDEN", 1}}},
      {.key = 11113, .first_line = 11113, .last_line = 11116, .items = 12, .pick_range = 12, .different = 12, .quoted = 0, .counts = {{"MAKES FIVE LAPS AROUND THE POOL", 1}, {"FLOATS SLOWLY WITH THE CURRENT", 1}, {"DRIFTS SMOOTHLY ACROSS THE POND", 1}}},
      {.key = 11117, .first_line = 11117, .last_line = 11119, .items = 12, .pick_range = 12, .different = 12, .quoted = 0, .counts = {{"SINKING AND RISING", 1}, {"IN THE SWIMMING HOLE", 1}, {"IN THE FOREST SHADE", 1}}},
      {.key = 11460, .first_line = 11460, .last_line = 11462, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"ON THE BRICK ROADWAY", 1}, {"IN THE FLOWER BED", 1}, {"UNDER AN ELM TREE", 1}}},
      {.key = 11463, .first_line = 11463, .last_line = 11466, .items = 9, .pick_range = 9, .different = 9, .quoted = 0, .counts = {{"A CAT POUNCES ON THE LEAVES", 1}, {"A WEARY BIRD STOPS TO REST", 1}, {"CATERERS PREPARE A FEAST", 1}}},
      {.key = 11467, .first_line = 11467, .last_line = 11469, .items = 10, .pick_range = 10, .different = 10, .quoted = 0, .counts = {{"AS SHADOWS LENGTHEN", 1}, {"JUST BEFORE THE RAIN", 1}, {"THROUGHOUT THE MORNING", 1}}},
  };
  // The vector is a function-local static, built once on the first call, so the reference stays
  // valid and all_items can call lists() again for each line at little cost. Entries must stay in
  // ascending key order, because the search there compares a line only with the next entry's key.
  // Items and different part company in one entry: list 10057 holds 17 items but 16 different
  // ones, since I FEEL MYSELF SHIVERING stands in it twice, hence its count of 2.
  return kLists;
}

TEST(HaikuTable, AgreesWithItsDescription) {
  // The four numbers follow from lists(). 469 is the sum of last_line - first_line + 1, where list
  // 1639 gives 1646 - 1639 + 1 = 8 and list 1647 gives 12. 1641 is the sum of items, beginning 34
  // + 44 = 78. 1639 is the first entry's key and 11469 the last entry's last_line. An item added
  // to a list therefore has to be entered in two places, its entry and the 1641 here, and a list
  // that grows by a line changes the 469 as well.
  verse::testing::TableFacts facts{469, 1641, 1639, 11469, lists()};
  // Agreement means that check_table returns no strings. Comparing with an empty vector, instead
  // of asking whether the result is empty, makes gtest print the returned strings when the test
  // fails.
  EXPECT_EQ(verse::testing::check_table(verse::testing::read_file(WORDS_TXT), facts), std::vector<std::string>{});
}

// Flattens the parsed file into pairs of list key and item, in file order. The key is that of the
// list, not of the item's own line: an item under key 1640 is tagged 1639, because a list runs
// over several lines and the form checks ask about whole lists.
std::vector<std::pair<unsigned, verse::SourceItem>> all_items() {
  std::vector<std::pair<unsigned, verse::SourceItem>> out;
  // The parsed source keeps the line keys and the quoted mark, and the code below needs both.
  auto src = verse::parse_word_source(verse::testing::read_file(WORDS_TXT));
  // Index of the list the current line belongs to. It moves only forward, so the lines have to
  // come in ascending key order; one out of order would be tagged with a later list.
  std::size_t li = 0;
  // Before its items are taken, a line moves li on for as long as its key has reached the next
  // list's key. Key 1646 is below 1647 and stays in list 1639; key 1647 moves li from 0 to 1.
  // Being a loop and not an if, it also passes over a list that has no lines. The bound on li + 1
  // stops it at the last entry, so the lines from 11467 on all count towards that list.
  for (const auto& line : src.lines) {
    while (li + 1 < lists().size() && line.key >= lists()[li + 1].key) ++li;
    // The item is copied into the pair, so the result doesn't depend on src, which ends with this
    // function.
    for (const auto& item : line.items) out.emplace_back(lists()[li].key, item);
  }
  return out;
}

// Goes through the words once, checking the rules for single items as they pass and collecting
// totals to compare after the loop. The EXPECT macros don't stop a test, so one run reports each
// item that breaks a rule, with its text, and still reaches the totals.
TEST(HaikuTable, ItemsHaveTheirForm) {
  int quoted = 0, with_comma = 0, dots = 0;
  // Prefix counts by list: 10051 and 10063 supply the first and last line of set k14c, and 2639 is
  // the last-line list of pattern 5, which pattern 1 borrows.
  int as_10051 = 0, at_10051 = 0, as_10063 = 0, at_10063 = 0, as_2639 = 0;
  for (const auto& [list, item] : all_items()) {
    const std::string& t = item.text;
    // The size is that of the bare text, with spaces and punctuation but without the quotes.
    // PELICAN FLYING has 14 characters and STEALS FOOD FROM THE FARMER'S CART has 34, so both lie
    // within 11 to 40. A text cut short by a stray separator, or two run together by a lost one,
    // can fall outside: 21 and 21 characters joined make at least 42.
    EXPECT_GE(t.size(), 11u) << t;
    EXPECT_LE(t.size(), 40u) << t;
    quoted += item.quoted;
    // The comparison binds tighter than &&, and && tighter than +=, so this adds 1 when the item
    // is quoted and has a comma, otherwise 0. A comma in an unquoted item isn't counted here but
    // fails the check below.
    with_comma += item.quoted && t.find(',') != std::string::npos;
    // The quoting rule runs one way: a text with a comma must be quoted. HAPPILY, I READ needs its
    // quotes, while IT IS NICE TO READ does without. A quoted text with no comma is allowed, so
    // nothing is asked of quoted items.
    if (!item.quoted) {
      EXPECT_EQ(t.find(','), std::string::npos) << t;
    }
    // Only leading dots count: ...A POET'S VISION adds 1, AT PEACE AND ALONE... adds nothing.
    dots += t.starts_with("...");
    // List 6100 opens set k9a, and each of its texts has to lead on into the middle line, as
    // DURING THE MORNING, does with its comma. List 6452, which opens the other set of pattern 9,
    // is free of this rule: AN OLD SILENT POND... ends in dots.
    if (list == 6100) {
      EXPECT_TRUE(t.back() == ',' || t.back() == ':') << t;
    }
    // The comma operator keeps both counts under the one if; as two statements without braces, the
    // second would run for items of every list. The space in each prefix keeps out longer words
    // such as ASHES or ATTIC. These are the prefixes haiku_pattern_14 compares.
    if (list == 10051) as_10051 += t.starts_with("AS "), at_10051 += t.starts_with("AT ");
    if (list == 10063) as_10063 += t.starts_with("AS "), at_10063 += t.starts_with("AT ");
    // AS COLORS SHIFT is one of these. AT isn't counted for this list, as pattern 1 looks at the
    // "AS " prefix alone.
    if (list == 2639) as_2639 += t.starts_with("AS ");
  }
  // Adding up the quoted fields in lists() gives the same 91, with 15 each from lists 6100 and
  // 6104. A text that gains or loses its quotes changes this number and its list's entry.
  EXPECT_EQ(quoted, 91);
  // 91 - 75 leaves 16 quoted items with no comma. If this number drops while the 91 holds, a
  // quoted text has lost its last comma.
  EXPECT_EQ(with_comma, 75);
  EXPECT_EQ(dots, 102);
  // A quarter of the 20 first lines in set k14c, so the "AS " half of the retry in
  // haiku_pattern_14 turns on what list 10063 holds.
  EXPECT_EQ(as_10051, 5);
  // With no such first line, the "AT " half of that retry can't hold, even though three last lines
  // begin with "AT ".
  EXPECT_EQ(at_10051, 0);
  EXPECT_EQ(at_10063, 3);
  // No last line of set k14c begins with "AS ", so the other half of the retry can't hold either,
  // and the set is drawn once. The loop comes into play as soon as the words change: turning one
  // of the 18 texts into an "AS " text would send about 5/20 × 1/18, or 1 draw in 72, round again.
  EXPECT_EQ(as_10063, 0);
  // haiku_pattern_5_last_line picks over all 35 items, so 13 in 35, about 37 percent, of its picks
  // begin this way, in pattern 5 and in the borrowing branch of pattern 1 alike. The prefix
  // comparison in pattern 1 belongs to last lines from list 1639.
  EXPECT_EQ(as_2639, 13);
}

}  // namespace
}  // namespace haiku
