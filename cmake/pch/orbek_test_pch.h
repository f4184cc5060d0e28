// What the test programs add to orbek_pch.h.
#pragma once

#include "orbek_pch.h"

#if __has_include(<gtest/gtest.h>)
#include <gtest/gtest.h>
#endif
