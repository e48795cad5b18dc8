// Breaks text into lines that fit a width: at blanks where it can, inside a word that is wider than the
// line, and always at '\n'.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

std::vector<std::string> wkWrapText(const std::string& text, int32_t width,
                                    const std::function<int32_t(const std::string&)>& measure);
