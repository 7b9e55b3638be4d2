#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

// The test name of a table row: its name, with every byte that is no letter or digit made '_'.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& byte : name) {
        if (!std::isalnum(static_cast<unsigned char>(byte))) {
            byte = '_';
        }
    }
    return name;
}
