#pragma once
// The rules of `hanashi check`: the name each finding carries, and what it finds.

#include <span>
#include <string_view>

struct CheckRule {
    std::string_view name;
    std::string_view finds;
};

std::span<const CheckRule> checkRules();
bool isCheckRule(std::string_view name);
