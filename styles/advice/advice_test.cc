#include <gtest/gtest.h>
#include "styles/advice/advice_poem.h"
