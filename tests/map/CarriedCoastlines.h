#pragma once
// The coastlines file the programs carry, read as they read it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "map/Coastlines.h"

namespace tav {

inline std::string CarriedCoastlineBytes() {
    std::ifstream in(TAV_SOURCE_DIR "/share/tav/coastlines.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline Coastlines CarriedCoastlines() {
    CoastlineRead read = ReadCoastlines(CarriedCoastlineBytes());
    EXPECT_TRUE(read.ok) << read.error;
    return read.coastlines;
}

}  // namespace tav
