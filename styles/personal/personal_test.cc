#include <gtest/gtest.h>

#include "styles/personal/personal_poem.h"
#include "tests/rig.h"
#include "tests/table_check.h"
