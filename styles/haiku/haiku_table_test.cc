/*
 * Checks the haiku's word table, read from WORDS_TXT, against a written description of it. lists()
 * holds one row for each list, and the first test hands those rows and the table's totals to the
 * shared table check. The second test parses the same text again, uses the rows' keys to tell
 * which list an item belongs to, and counts prefixes, endings, commas and quotes. The rows must
 * stay in rising key order, since all_items walks them and the source lines side by side. A change
 * to the words or to a pick range has to be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/word_source.h"
#include "styles/haiku/haiku_lists.h"
#include "tests/table_check.h"

namespace haiku {
namespace {

using verse::testing::ListFacts;

// Every list in table order, with the samples each must hold, the tails no
// pick reaches, and the first items the overruns of set 14b must find.
// A list that no pattern picks from: every item of it is a tail never read.
constexpr verse::List unpicked(unsigned key) { return {key, 0}; }

// In a row, .overrun is the pick range less the number of items: kPlace picks from 31 of 34 items,
// so -3, and set 14b's middle list picks from 12 with 11 items, so 1. Rows without it have a range
// equal to their items. Positions in .at count from 1. Position 12 of that 14b list is "DRIFTS
// THROUGH THE MIRROR", item 1 of the list after it, so an overrun reads on into the next list; set
// 14b's last list reaches set 15a's first item in the same way.
const std::vector<ListFacts>& lists() {
  static const std::vector<ListFacts> kLists = {
      {.list = lists::kPlaceOrTime, .first_line = 1639, .last_line = 1646, .items = 34, .different = 34, .quoted = 0, .counts = {{"IN THE STILL GARDEN", 1}, {"DURING THE SUNSET", 1}, {"WAITING FOR LUNCH TIME", 1}}},
      {.list = lists::kSmallEvent, .first_line = 1647, .last_line = 1658, .items = 44, .different = 44, .quoted = 1, .counts = {{"A GRAY CAT STALKS A SPARROW", 1}, {"A FROG ESCAPES FROM A STORK", 1}, {"WITH SHAME, A GIRL HIDES HER EYES", 1}}},
      {.list = lists::kAnimalInMotion, .first_line = 2230, .last_line = 2240, .items = 42, .overrun = -1, .different = 42, .quoted = 0, .at = {{42, "A BUTTERFLY DRIFTS"}}, .counts = {{"GRAY STORK IS SOARING", 1}, {"A BLOODHOUND RUNNING", 1}, {"PELICAN FLYING", 1}}},
      {.list = lists::kWhereItMoves, .first_line = 2241, .last_line = 2253, .items = 40, .different = 40, .quoted = 0, .counts = {{"OVER A FRESHLY PLOWED FIELD", 1}, {"BEYOND THE CITY LIMITS", 1}, {"PARTLY COVERED BY THE MIST", 1}}},
      {.list = lists::kStateOrManner, .first_line = 2254, .last_line = 2261, .items = 33, .different = 33, .quoted = 0, .counts = {{"SEEKING ITS NEXT MEAL", 1}, {"HAVING NO REAL FEAR", 1}, {"THINKING OF SAFETY", 1}}},
      {.list = lists::kStrayAnimal, .first_line = 2262, .last_line = 2269, .items = 33, .different = 33, .quoted = 0, .counts = {{"A SHIVERING CAT", 1}, {"SWAYBACKED CIRCUS HORSE", 1}, {"A CRAFTY RACCOON", 1}}},
      {.list = lists::kWhatTheStrayDoes, .first_line = 2270, .last_line = 2278, .items = 34, .overrun = -1, .different = 34, .quoted = 0, .at = {{34, "STEALS FOOD FROM THE FARMER'S CART"}}, .counts = {{"EATS ANYTHING IT CAN FIND", 1}, {"DIGS FOR SCRAPS IN THE GARBAGE", 1}, {"IS BEGINNING TO GAIN STRENGTH", 1}}},
      {.list = lists::kThingInView, .first_line = 2620, .last_line = 2627, .items = 33, .different = 33, .quoted = 0, .counts = {{"THE OLD GARDEN WALL", 1}, {"THE WOODEN SCAFFOLD", 1}, {"BLURRING OF MY EYES", 1}}},
      {.list = lists::kWhatItIsOrDoes, .first_line = 2628, .last_line = 2638, .items = 34, .different = 34, .quoted = 0, .counts = {{"OBSCURES MY VIEW OF A CLOUD", 1}, {"OBJECT FOR CONTEMPLATION", 1}, {"BEGINS TO HYPNOTIZE ME", 1}}},
      {.list = lists::kTimePlaceOrAside, .first_line = 2639, .last_line = 2648, .items = 35, .different = 35, .quoted = 0, .counts = {{"AS COLORS SHIFT", 1}, {"...I DON'T REALLY CARE", 1}, {"IN THIS OLD VILLAGE", 1}}},
      {.list = lists::kGroupOfPeople, .first_line = 2948, .last_line = 2956, .items = 37, .different = 37, .quoted = 0, .counts = {{"THESE RANDOM STRANGERS", 1}, {"THE YOUNG ZOO KEEPERS", 1}, {"MYSTERIOUS MEN", 1}}},
      {.list = lists::kWhatTheyDo, .first_line = 2957, .last_line = 2967, .items = 33, .different = 33, .quoted = 0, .counts = {{"KEEP YOU AWAKE ALL NIGHT", 1}, {"ARE UNWILLING TO GROW UP", 1}, {"WOULD LOVE TO WRITE GREAT POEMS", 1}}},
      {.list = lists::kHowWhenOrWhere, .first_line = 2968, .last_line = 2976, .items = 33, .different = 33, .quoted = 0, .counts = {{"SINGING LIKE ANGELS", 1}, {"CALLING FOR MORE WINE", 1}, {"IN THE MOONLIT NIGHT", 1}}},
      {.list = lists::kPlace, .first_line = 3318, .last_line = 3326, .items = 34, .overrun = -3, .different = 34, .quoted = 0, .at = {{32, "IN THE OLD GARDEN"}, {33, "NEAR THE OLD WAREHOUSE"}, {34, "AT THE NEW TEMPLE"}}, .counts = {{"RIGHT BY THE CROSSROADS", 1}, {"UNDER THE NEW BRIDGE", 1}, {"NEAR THE GARDENIAS", 1}}},
      {.list = lists::kVillageScene, .first_line = 3327, .last_line = 3336, .items = 35, .different = 35, .quoted = 0, .counts = {{"AN OLD MAN CARRIES A SACK", 1}, {"LITTLE BOYS PLAY WITH MATCHES", 1}, {"FLOWERS DRIFT BY ON THE BREEZE", 1}}},
      {.list = lists::kTimeOrCircumstance, .first_line = 3337, .last_line = 3345, .items = 34, .different = 34, .quoted = 0, .counts = {{"AS MORNING BEGINS", 1}, {"THE STORM IS ENDING", 1}, {"...A POET'S VISION", 1}}},
      {.list = lists::kLivingThing, .first_line = 3646, .last_line = 3653, .items = 33, .different = 33, .quoted = 0, .counts = {{"FRAGRANT ROSE BLOOMING", 1}, {"STUDENT WRITING VERSE", 1}, {"LONG-TAILED SQUIRREL BROWSING", 1}}},
      {.list = lists::kHowAndWhere, .first_line = 3654, .last_line = 3664, .items = 33, .different = 33, .quoted = 1, .counts = {{"SILENTLY NEAR MY FRONT PORCH", 1}, {"IN THE FORBIDDEN CITY", 1}, {"FOR MY EYES ONLY, IT SEEMS", 1}}},
      {.list = lists::kReflection, .first_line = 3665, .last_line = 3672, .items = 31, .different = 31, .quoted = 0, .counts = {{"...HOW PRECIOUS THE HOURS!", 1}, {"HOW PERFECT THIS DAY!", 1}, {"...NOTHING IS CERTAIN", 1}}},
      {.list = lists::kSet12.first, .first_line = 3974, .last_line = 3980, .items = 30, .different = 30, .quoted = 0, .counts = {{"SNOOZING IN THE SUN", 1}, {"HIGH ON A MOUNTAIN", 1}, {"ON A SUNNY DAY", 1}}},
      {.list = lists::kSet12.middle, .first_line = 3981, .last_line = 3990, .items = 37, .different = 37, .quoted = 9, .counts = {{"PINK ROSES IN THE SUNLIGHT", 1}, {"BY THE GARDEN FENCE, DEER GRAZE", 1}, {"THE TIME PASSES SO QUICKLY", 1}}},
      {.list = lists::kSet12.last, .first_line = 3991, .last_line = 3998, .items = 30, .different = 30, .quoted = 2, .counts = {{"AT PEACE AND ALONE...", 1}, {"IN THIS HUMBLE HOME", 1}, {"BRIGHT, LIKE A VISION", 1}}},
      {.list = lists::kSet13.first, .first_line = 4320, .last_line = 4325, .items = 30, .different = 30, .quoted = 0, .counts = {{"POOR CLUMSY KITTEN", 1}, {"SIAMESE KITTEN", 1}, {"HAPPY LITTLE CAT", 1}}},
      {.list = lists::kSet13.middle, .first_line = 4326, .last_line = 4333, .items = 30, .different = 30, .quoted = 0, .counts = {{"PLEASES ME GREATLY TODAY", 1}, {"ALONE IN THE SOFT SUNLIGHT", 1}, {"MOVING ACROSS THE HIGHWAY", 1}}},
      {.list = lists::kSet13.last, .first_line = 4334, .last_line = 4341, .items = 30, .different = 30, .quoted = 1, .counts = {{"AS I HEAD FOR HOME", 1}, {"...HOW SWEET THIS MOMENT!", 1}, {"AS I EAT MY LUNCH", 1}}},
      {.list = lists::kSet11a.first, .first_line = 4718, .last_line = 4722, .items = 19, .different = 19, .quoted = 5, .counts = {{"I SPENT THE NIGHT NEAR", 1}, {"POET, YOU MUST SEE", 1}, {"TELL SOMEONE ABOUT", 1}}},
      {.list = lists::kSet11a.middle, .first_line = 4723, .last_line = 4727, .items = 16, .different = 16, .quoted = 0, .counts = {{"THE TEMPLE ON THE MOUNTAIN", 1}, {"THE BEGGAR'S TINY COURTYARD", 1}, {"THE SCHOOL OF ACUPUNCTURE", 1}}},
      {.list = lists::kSet11a.last, .first_line = 4728, .last_line = 4731, .items = 15, .different = 15, .quoted = 0, .counts = {{"FAR ABOVE THE EARTH", 1}, {"PART OF HISTORY", 1}, {"BRIGHT IN THE SUNLIGHT", 1}}},
      {.list = lists::kSet11b.first, .first_line = 5034, .last_line = 5038, .items = 18, .different = 18, .quoted = 3, .counts = {{"BIRDS, FROGS AND MOONLIGHT", 1}, {"THE BLUE DRAGONFLIES", 1}, {"TREETOPS IN THE SUN", 1}}},
      {.list = lists::kSet11b.middle, .first_line = 5039, .last_line = 5044, .items = 17, .different = 17, .quoted = 0, .counts = {{"ARE THE SUBJECT OF THIS VERSE", 1}, {"ENTER INTO MY POEM", 1}, {"REFLECTED IN MY VISION", 1}}},
      {.list = lists::kSet11b.last, .first_line = 5045, .last_line = 5048, .items = 16, .different = 16, .quoted = 0, .counts = {{"...A MOMENT'S PLEASURE", 1}, {"...THIS MORNING'S WISDOM", 1}, {"...I ALONE SEE THEM", 1}}},
      {.list = lists::kSet10a.first, .first_line = 5426, .last_line = 5430, .items = 17, .overrun = -1, .different = 17, .quoted = 6, .at = {{17, "ONE LINGERING STAR"}}, .counts = {{"BEHIND ME, THE MOON", 1}, {"LIGHTLY, A NEW MOON", 1}, {"LIGHT FROM THE BONFIRE", 1}}},
      {.list = lists::kSet10a.middle, .first_line = 5431, .last_line = 5436, .items = 17, .overrun = -1, .different = 17, .quoted = 0, .at = {{17, "BELONGS TO ME FOR ONE NIGHT"}}, .counts = {{"BRUSHES A SHADOW OF PINES", 1}, {"TURNS THE LANDSCAPE TO SILVER", 1}, {"REVEALS MY FACE TO THE NIGHT", 1}}},
      {.list = lists::kSet10a.last, .first_line = 5437, .last_line = 5441, .items = 17, .overrun = -1, .different = 17, .quoted = 0, .at = {{17, "...THIS IS TRUE BEAUTY"}}, .counts = {{"...THE NIGHT-HERON CRIES!", 1}, {"...I MUST KEEP WRITING", 1}, {"AND I RUN AWAY", 1}}},
      {.list = lists::kSet10b.first, .first_line = 5744, .last_line = 5748, .items = 19, .different = 19, .quoted = 0, .counts = {{"A DRY LEAF DRIFTING", 1}, {"A WISP OF WHITE CLOUD", 1}, {"A BIT OF PAPER", 1}}},
      {.list = lists::kSet10b.middle, .first_line = 5749, .last_line = 5753, .items = 15, .different = 15, .quoted = 0, .counts = {{"CARRIED ON THE SUMMER BREEZE", 1}, {"BROUGHT TO ME BY SUMMER WINDS", 1}, {"CARRIED ON THE MORNING BREEZE", 1}}},
      {.list = lists::kSet10b.last, .first_line = 5754, .last_line = 5757, .items = 15, .different = 15, .quoted = 0, .counts = {{"IS ALL THAT MATTERS", 1}, {"MAKES THE CHILDREN SMILE", 1}, {"...THOUGHTS OF THE GOOD EARTH", 1}}},
      {.list = lists::kSet9a.first, .first_line = 6100, .last_line = 6103, .items = 15, .different = 15, .quoted = 15, .counts = {{"LATE SUMMER EVENING,", 1}, {"DURING THE MORNING,", 1}, {"BIRDS BUILD NESTS OF STRAW,", 1}}},
      {.list = lists::kSet9a.middle, .first_line = 6104, .last_line = 6109, .items = 15, .different = 15, .quoted = 15, .counts = {{"WIND FALLS STILL, CICADAS DRONE", 1}, {"SAFFRON MONKS PASS ON THE ROAD", 1}, {"BLUE JAY PERCHED ON A ROSE BUSH,", 1}}},
      {.list = lists::kSet9a.last, .first_line = 6110, .last_line = 6113, .items = 15, .different = 15, .quoted = 0, .counts = {{"SWALLOWS FLY ABOVE", 1}, {"THE WIND SMELLS OF DUST", 1}, {"THE WIND CALLS YOUR NAME", 1}}},
      {.list = lists::kSet9b.first, .first_line = 6452, .last_line = 6456, .items = 15, .different = 15, .quoted = 2, .counts = {{"AN OLD SILENT POND...", 1}, {"NEAR THE SILENT SHORE", 1}, {"A SMALL, SPARKLING POND...", 1}}},
      {.list = lists::kSet9b.middle, .first_line = 6457, .last_line = 6461, .items = 15, .different = 15, .quoted = 0, .counts = {{"A FROG JUMPS INTO THE POND...", 1}, {"A YOUNG MAN SWIMS IN CIRCLES...", 1}, {"SWIMMERS GO HOME FOR THE DAY", 1}}},
      {.list = lists::kSet9b.last, .first_line = 6462, .last_line = 6465, .items = 15, .different = 15, .quoted = 0, .counts = {{"SPLASH! SILENCE AGAIN", 1}, {"DUCKS FLOAT ON THE POND", 1}, {"WHITE FLOWERS FLOATING", 1}}},
      {.list = unpicked(6808), .first_line = 6808, .last_line = 6811, .items = 15, .overrun = -15, .different = 15, .quoted = 10, .counts = {{"SHINY YELLOW SILK", 1}, {"SHAKEN BY THE BREEZE,", 1}, {"SOFT IN THE SUNLIGHT,", 1}}},
      {.list = unpicked(6812), .first_line = 6812, .last_line = 6816, .items = 15, .overrun = -15, .different = 15, .quoted = 0, .counts = {{"KITE FLYING HIGH ON THE WIND", 1}, {"SMALL KITE DIPPING AND CIRCLING", 1}, {"KITE HOVERS ABOVE MY HEAD", 1}}},
      {.list = unpicked(6817), .first_line = 6817, .last_line = 6820, .items = 15, .overrun = -15, .different = 15, .quoted = 0, .counts = {{"...A SPRINGTIME VISION", 1}, {"...A GRACEFUL MOMENT", 1}, {"-- SUCH SIMPLE BEAUTY", 1}}},
      {.list = unpicked(7122), .first_line = 7122, .last_line = 7126, .items = 16, .overrun = -16, .different = 16, .quoted = 0, .counts = {{"TWO DUCKS SWIM TO SHORE", 1}, {"THREE GEESE SWIM TO SHORE", 1}, {"CUCKOOS CALL THEIR MATES", 1}}},
      {.list = unpicked(7127), .first_line = 7127, .last_line = 7131, .items = 15, .overrun = -15, .different = 15, .quoted = 5, .counts = {{"WHERE THE AIR IS SWEET AND DAMP", 1}, {"WHERE GOLDEN SUNLIGHT TURNS PALE", 1}, {"IN THE DEEP, SECRET FOREST", 1}}},
      {.list = unpicked(7132), .first_line = 7132, .last_line = 7135, .items = 15, .overrun = -15, .different = 15, .quoted = 0, .counts = {{"AND NOTHING CHANGES", 1}, {"FAR FROM HUMAN EYES", 1}, {"...ENDLESS LIFE CYCLES", 1}}},
      {.list = lists::kSet8a.first, .first_line = 7516, .last_line = 7518, .items = 11, .different = 11, .quoted = 4, .counts = {{"LITTLE GRAY CUCKOO", 1}, {"ROBIN, SMALL AND RED", 1}, {"LITTLE BROWN SPARROW", 1}}},
      {.list = lists::kSet8a.middle, .first_line = 7519, .last_line = 7522, .items = 10, .different = 10, .quoted = 1, .counts = {{"SINGS TO ME FOR A MOMENT", 1}, {"PAUSES BRIEFLY IN ITS SONG", 1}, {"IS NOT MUCH OF A SINGER", 1}}},
      {.list = lists::kSet8a.last, .first_line = 7523, .last_line = 7525, .items = 10, .different = 10, .quoted = 0, .counts = {{"SOMEWHERE OUT OF SIGHT", 1}, {"OUTSIDE MY WINDOW", 1}, {"EARLY THIS MORNING", 1}}},
      {.list = lists::kSet8c.first, .first_line = 7828, .last_line = 7830, .items = 11, .different = 11, .quoted = 0, .counts = {{"AS THE BUTTERFLY", 1}, {"AS THE BUSY BEE", 1}, {"AS THE GOLDEN MOTH", 1}}},
      {.list = lists::kSet8c.middle, .first_line = 7831, .last_line = 7833, .items = 10, .different = 10, .quoted = 0, .counts = {{"HOVERS JUST ABOVE A ROSE", 1}, {"EXPLORES A DEEP PEONY", 1}, {"DRIFTS FROM FLOWER TO FLOWER", 1}}},
      {.list = lists::kSet8c.last, .first_line = 7834, .last_line = 7836, .items = 10, .different = 10, .quoted = 0, .counts = {{"A CHILD POINTS AT IT", 1}, {"IT VIBRATES WITH LIFE", 1}, {"IT GLOWS IN THE SUN", 1}}},
      {.list = lists::kSet8b.first, .first_line = 8138, .last_line = 8140, .items = 10, .different = 10, .quoted = 0, .counts = {{"A LITTLE GRASS HUT", 1}, {"A TINY THATCHED HUT", 1}, {"THIS WINDOWLESS SHACK", 1}}},
      {.list = lists::kSet8b.middle, .first_line = 8141, .last_line = 8144, .items = 11, .different = 11, .quoted = 0, .counts = {{"IS HIDDEN IN THE VALLEY", 1}, {"SAFE AMONG THE ANCIENT PINES", 1}, {"ALMOST HIDDEN IN THE SHADE", 1}}},
      {.list = lists::kSet8b.last, .first_line = 8145, .last_line = 8147, .items = 10, .different = 10, .quoted = 0, .counts = {{"BROKEN AND EMPTY", 1}, {"SHELTER FROM THE RAIN", 1}, {"WITHSTANDS THE WEATHER", 1}}},
      {.list = lists::kSet7a.first, .first_line = 8528, .last_line = 8530, .items = 10, .different = 10, .quoted = 1, .counts = {{"IT IS NICE TO READ", 1}, {"HAPPILY, I READ", 1}, {"IT'S GOOD TO RECALL", 1}}},
      {.list = lists::kSet7a.middle, .first_line = 8531, .last_line = 8534, .items = 13, .different = 13, .quoted = 1, .counts = {{"POEMS THAT SPEAK OF NATURE", 1}, {"BOOKS OF JAPANESE POEMS", 1}, {"HAIKU AND OTHER POEMS", 1}}},
      {.list = lists::kSet7a.last, .first_line = 8535, .last_line = 8537, .items = 10, .different = 10, .quoted = 0, .counts = {{"IN THE LIBRARY", 1}, {"ON THE VERANDA", 1}, {"IN THE COOL MORNING", 1}}},
      {.list = lists::kSet7c.first, .first_line = 8840, .last_line = 8842, .items = 10, .different = 10, .quoted = 0, .counts = {{"A BRANCH OF WILLOW", 1}, {"EXPENSIVE BOUQUET", 1}, {"THIS SCARLET POPPY", 1}}},
      {.list = lists::kSet7c.middle, .first_line = 8843, .last_line = 8846, .items = 10, .different = 10, .quoted = 0, .counts = {{"IN A CAREFULLY PLACED VASE", 1}, {"TOO LARGE FOR THE CRYSTAL VASE", 1}, {"BROUGHT BACK FROM A MORNING WALK", 1}}},
      {.list = lists::kSet7c.last, .first_line = 8847, .last_line = 8849, .items = 10, .different = 10, .quoted = 0, .counts = {{"IMPROVES THE KITCHEN", 1}, {"BRIGHTENS THE PARLOR", 1}, {"DECORATES MY DAY", 1}}},
      {.list = lists::kSet7b.first, .first_line = 9176, .last_line = 9178, .items = 11, .different = 11, .quoted = 5, .counts = {{"NOW I REMEMBER", 1}, {"I CAN'T REMEMBER...", 1}, {"I IMAGINED THIS:", 1}}},
      {.list = lists::kSet7b.middle, .first_line = 9179, .last_line = 9182, .items = 10, .different = 10, .quoted = 0, .counts = {{"A SMALL GIRL ON THE FRONT PORCH", 1}, {"A CHILD LEANED AGAINST THE DOOR", 1}, {"A GIRL ONCE STOOD AT THE DOOR", 1}}},
      {.list = lists::kSet7b.last, .first_line = 9183, .last_line = 9185, .items = 10, .different = 10, .quoted = 0, .counts = {{"A SPRINGTIME STRANGER", 1}, {"SEEKING A LOST DOG", 1}, {"SPEAKING OF FRIENDSHIP", 1}}},
      {.list = lists::kSet14a.first, .first_line = 9592, .last_line = 9594, .items = 11, .different = 11, .quoted = 0, .counts = {{"DOES A BUTTERFLY", 1}, {"DOES A GOLDEN MOTH", 1}, {"DOES ANY INSECT", 1}}},
      {.list = lists::kSet14a.middle, .first_line = 9595, .last_line = 9598, .items = 11, .different = 11, .quoted = 1, .counts = {{"SLEEP? AND DOES IT KNOW ITSELF?", 1}, {"HAVE A NAME FOR ITSELF? AND", 1}, {"KNOW THE BEAUTY OF ITS WINGS?", 1}}},
      {.list = lists::kSet14a.last, .first_line = 9599, .last_line = 9601, .items = 10, .different = 10, .quoted = 1, .counts = {{"DO BUTTERFLIES DREAM?", 1}, {"DOES IT THINK AT ALL?", 1}, {"DOES IT KNOW I'M HERE?", 1}}},
      {.list = lists::kSet14c.first, .first_line = 10051, .last_line = 10056, .items = 20, .different = 20, .quoted = 0, .counts = {{"THERE IS NO WIND HERE", 1}, {"AS THE ICE THICKENS", 1}, {"IN THE CHILLY DAWN", 1}}},
      {.list = lists::kSet14c.middle, .first_line = 10057, .last_line = 10062, .items = 17, .different = 16, .quoted = 0, .counts = {{"AND I MISS MY HOME SO MUCH", 1}, {"THE FIRE DOES NOT WARM ME", 1}, {"I FEEL MYSELF SHIVERING", 2}}},
      {.list = lists::kSet14c.last, .first_line = 10063, .last_line = 10067, .items = 18, .different = 18, .quoted = 0, .counts = {{"IT'S JUST TOO LONELY", 1}, {"...I NEED SOME COFFEE", 1}, {"JUST BEFORE SNOWFALL", 1}}},
      {.list = lists::kSet14b.first, .first_line = 10370, .last_line = 10372, .items = 13, .different = 13, .quoted = 0, .counts = {{"THIS BACKWARDS IMAGE", 1}, {"THE PALE REFLECTION", 1}, {"A STRONG MEMORY", 1}}},
      {.list = lists::kSet14b.middle, .first_line = 10373, .last_line = 10376, .items = 11, .overrun = 1, .different = 11, .quoted = 0, .at = {{12, "DRIFTS THROUGH THE MIRROR"}}, .counts = {{"OF LAST NIGHT'S NIGHTMARE DEMON", 1}, {"OF THE ONE YOU USED TO BE", 1}, {"OF THE ONE YOU THOUGHT YOU WERE", 1}}},
      {.list = lists::kSet14b.last, .first_line = 10377, .last_line = 10379, .items = 11, .overrun = 1, .different = 11, .quoted = 0, .at = {{1, "DRIFTS THROUGH THE MIRROR"}, {12, "A YOUNG BAMBOO LEAF"}}, .counts = {{"DRIFTS THROUGH THE MIRROR", 1}, {"RETURNS ONCE AGAIN", 1}, {"RESEMBLES YOUR FACE", 1}}},
      {.list = lists::kSet15a.first, .first_line = 10798, .last_line = 10800, .items = 11, .different = 11, .quoted = 0, .at = {{1, "A YOUNG BAMBOO LEAF"}}, .counts = {{"A YOUNG BAMBOO LEAF", 1}, {"A STALK OF SWEET CORN", 1}, {"THE LAST PEACH BLOSSOM", 1}}},
      {.list = lists::kSet15a.middle, .first_line = 10801, .last_line = 10804, .items = 11, .different = 11, .quoted = 0, .counts = {{"SHIMMERS IN THE PALE SUNLIGHT", 1}, {"SENDS ITS SCENT INTO THE NIGHT", 1}, {"DANCES QUICKLY ON THE WIND", 1}}},
      {.list = lists::kSet15a.last, .first_line = 10805, .last_line = 10807, .items = 11, .different = 11, .quoted = 0, .counts = {{"AT THE PATHWAY'S EDGE", 1}, {"AS THE CRICKETS HUM", 1}, {"BY THE GARDEN PATH", 1}}},
      {.list = lists::kSet15c.first, .first_line = 11110, .last_line = 11112, .items = 12, .different = 12, .quoted = 2, .counts = {{"A SWIMMING TURTLE", 1}, {"THE OLD SWIMMING COACH", 1}, {"THE WADING MAIDEN", 1}}},
      {.list = lists::kSet15c.middle, .first_line = 11113, .last_line = 11116, .items = 12, .different = 12, .quoted = 0, .counts = {{"MAKES FIVE LAPS AROUND THE POOL", 1}, {"FLOATS SLOWLY WITH THE CURRENT", 1}, {"DRIFTS SMOOTHLY ACROSS THE POND", 1}}},
      {.list = lists::kSet15c.last, .first_line = 11117, .last_line = 11119, .items = 12, .different = 12, .quoted = 0, .counts = {{"SINKING AND RISING", 1}, {"IN THE SWIMMING HOLE", 1}, {"IN THE FOREST SHADE", 1}}},
      {.list = lists::kSet15b.first, .first_line = 11460, .last_line = 11462, .items = 10, .different = 10, .quoted = 0, .counts = {{"ON THE BRICK ROADWAY", 1}, {"IN THE FLOWER BED", 1}, {"UNDER AN ELM TREE", 1}}},
      {.list = lists::kSet15b.middle, .first_line = 11463, .last_line = 11466, .items = 9, .different = 9, .quoted = 0, .counts = {{"A CAT POUNCES ON THE LEAVES", 1}, {"A WEARY BIRD STOPS TO REST", 1}, {"CATERERS PREPARE A FEAST", 1}}},
      {.list = lists::kSet15b.last, .first_line = 11467, .last_line = 11469, .items = 10, .different = 10, .quoted = 0, .counts = {{"AS SHADOWS LENGTHEN", 1}, {"JUST BEFORE THE RAIN", 1}, {"THROUGHOUT THE MORNING", 1}}},
  };
  // The rows are built on the first call and kept, so the loop in all_items can call lists() for
  // each source line and the reference stays valid. The function has the same name as the
  // namespace haiku::lists. A name before :: is looked up among namespaces and types only, so
  // lists::kPlace still reaches the constants while lists() calls this function.
  return kLists;
}

// A row gives both .items and .different, so a repeated text has to be declared: set 14c's middle
// list has 17 items but 16 different ones, because "I FEEL MYSELF SHIVERING" stands in it twice,
// and its .counts entry says 2. The other samples are expected once each. Samples are whole texts,
// so respelling one in the table needs the same change in its row.
TEST(HaikuTable, AgreesWithItsDescription) {
  // The totals follow from the rows. The spans from .first_line to .last_line add up to 469 (1639
  // to 1646 is 8, 1647 to 1658 is 12, and so on), the .items add up to 1641, and 1639 and 11469
  // are where the first row starts and the last row ends. The 1641 include the 91 items of the six
  // unpicked lists. Adding or removing an item means changing its row and the total together.
  verse::testing::TableFacts facts{469, 1641, 1639, 11469, lists()};
  // An empty vector stands for full agreement. Comparing whole vectors, rather than asking whether
  // the result is empty, makes gtest print the returned strings when the test fails.
  EXPECT_EQ(verse::testing::check_table(verse::testing::read_file(WORDS_TXT), facts), std::vector<std::string>{});
}

// Pairs each parsed item with the key of the list it falls in, in source order. A list spans
// several source lines, each with a key of its own, so the owner is found from the rows: the last
// list whose key is not above the line's key. The items are copied into the result, which can
// therefore outlive the parsed source.
std::vector<std::pair<unsigned, verse::SourceItem>> all_items() {
  std::vector<std::pair<unsigned, verse::SourceItem>> out;
  auto src = verse::parse_word_source(verse::testing::read_file(WORDS_TXT));
  std::size_t li = 0;
  for (const auto& line : src.lines) {
    while (li + 1 < lists().size() && line.key >= lists()[li + 1].list.key) ++li;
    for (const auto& item : line.items) out.emplace_back(lists()[li].list.key, item);
  }
  return out;
}

// Goes through the items once, checking on the spot the rules that hold for each of them and
// counting the features that only some have; the counts are compared after the loop. The list keys
// are written here as plain numbers, so a list that gets another key in haiku_lists.h needs the
// same change here, or its items are no longer counted.
TEST(HaikuTable, ItemsHaveTheirForm) {
  int quoted = 0, with_comma = 0, dots = 0;
  // 10051 and 10063 are the first and last lists of set 14c, whose prefixes haiku_pattern_14
  // compares; 2639 is pattern 5's last line, which pattern 1 also uses.
  int as_10051 = 0, at_10051 = 0, as_10063 = 0, at_10063 = 0, as_2639 = 0;
  int comma_6104 = 0, colon_9176 = 0;
  for (const auto& [list, item] : all_items()) {
    const std::string& t = item.text;
    // Both bounds are inclusive, and spaces and dots count too: "STEALS FOOD FROM THE FARMER'S
    // CART" has 34 characters. A failed EXPECT does not end the loop, so the streamed text is
    // needed to tell which item failed.
    EXPECT_GE(t.size(), 11u) << t;
    EXPECT_LE(t.size(), 40u) << t;
    quoted += item.quoted;
    // A true condition adds 1. The comma may stand anywhere in the item, so "BY THE GARDEN FENCE,
    // DEER GRAZE" counts just as "SHAKEN BY THE BREEZE," does. The check below allows no comma in
    // an unquoted item, which makes this the count of all items with a comma.
    with_comma += item.quoted && t.find(',') != std::string::npos;
    if (!item.quoted) {
      EXPECT_EQ(t.find(','), std::string::npos) << t;
    }
    // Only leading dots count: "...HOW PRECIOUS THE HOURS!" does, "AT PEACE AND ALONE..." does
    // not.
    dots += t.starts_with("...");
    // 6100 is set 9a's first list. Each of its items must end in a comma or a colon, as "LATE
    // SUMMER EVENING," does.
    if (list == 6100) {
      EXPECT_TRUE(t.back() == ',' || t.back() == ':') << t;
    }
    // The comma operator joins both additions into one statement, so the if covers the two of
    // them; with a semicolon in its place the second would run for every item. The space in "AS "
    // and "AT " keeps out longer words that merely begin with those letters.
    if (list == 10051) as_10051 += t.starts_with("AS "), at_10051 += t.starts_with("AT ");
    if (list == 10063) as_10063 += t.starts_with("AS "), at_10063 += t.starts_with("AT ");
    if (list == 2639) as_2639 += t.starts_with("AS ");
    if (list == 6104) comma_6104 += t.back() == ',';
    // In this list a closing colon has to come from a quoted item. The row for 9176 has 5 quoted
    // items and 5 closing colons are expected, so the quoted ones are exactly those that end in a
    // colon, "I IMAGINED THIS:" among them.
    if (list == 9176 && t.back() == ':') {
      ++colon_9176;
      EXPECT_TRUE(item.quoted) << t;
    }
  }
  // This is the sum of .quoted over the rows, so a change of quotes in one list has to be made in
  // its row and here.
  EXPECT_EQ(quoted, 91);
  // That leaves 16 quoted items without a comma, "I IMAGINED THIS:" for one.
  EXPECT_EQ(with_comma, 75);
  EXPECT_EQ(dots, 102);
  // These four counts tell what haiku_pattern_14 can meet in set 14c, where it draws again if the
  // first and last line share one of the two prefixes. With 5 "AS " items in 10051 but none in
  // 10063, and 3 "AT " items in 10063 but none in 10051, no pair from these lists shares one, and
  // the first draw stands. A new item with the absent prefix would change that, and would show up
  // here.
  EXPECT_EQ(as_10051, 5);
  EXPECT_EQ(at_10051, 0);
  EXPECT_EQ(at_10063, 3);
  EXPECT_EQ(as_10063, 0);
  // 13 of the 35 items in 2639 begin with "AS ". Pattern 1 compares prefixes only when the last
  // line comes from its own list, so these can follow whichever first line it drew.
  EXPECT_EQ(as_2639, 13);
  // Two of the 15 items in 6104 do not end in a comma: "WIND FALLS STILL, CICADAS DRONE" and
  // "SAFFRON MONKS PASS ON THE ROAD". The first still counts in with_comma for the comma inside
  // it; the second does not, though its row has all 15 quoted.
  EXPECT_EQ(comma_6104, 13);
  EXPECT_EQ(colon_9176, 5);
}

}  // namespace
}  // namespace haiku
