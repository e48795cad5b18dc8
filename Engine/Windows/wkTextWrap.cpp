/*
 * Splits the text at each '\n' and fills lines greedily, word by word, asking `measure` for the
 * width of each candidate line.
 */
#include "Engine/Windows/wkTextWrap.h"

namespace {

// Appends the paragraph's lines; `measure` gives a line's width.
void WrapParagraph(const std::string& paragraph, int32_t width,
                   const std::function<int32_t(const std::string&)>& measure,
                   std::vector<std::string>& lines) {
    std::string line;
    size_t at = 0;
    while (at < paragraph.size()) {
        size_t end = paragraph.find(' ', at);
        if (end == std::string::npos)
            end = paragraph.size();
        std::string word = paragraph.substr(at, end - at);
        at = end + 1;
        const std::string joined = line.empty() ? word : line + " " + word;
        // An empty word from a double blank is joined too, so the blanks survive inside a line.
        if (measure(joined) <= width) {
            line = joined;
            continue;
        }
        // With a width of 5 and one unit a character, "ab cdefghi" gives "ab", "cdefg" and "hi";
        // the rest of a cut word starts the next line.
        if (!line.empty())
            lines.push_back(line);
        // A word wider than the line is cut where it no longer fits, at least one character a line.
        while (word.size() > 1 && measure(word) > width) {
            size_t fit = 1;
            while (fit < word.size() && measure(word.substr(0, fit + 1)) <= width)
                ++fit;
            lines.push_back(word.substr(0, fit));
            word.erase(0, fit);
        }
        line = word;
    }
    // Pushed even when empty, so an empty paragraph keeps its blank line.
    lines.push_back(line);
}

} // namespace

std::vector<std::string> wkWrapText(const std::string& text, int32_t width,
                                    const std::function<int32_t(const std::string&)>& measure) {
    std::vector<std::string> lines;
    // Empty text gives no lines at all, while "a\n" gives "a" and an empty line.
    if (text.empty())
        return lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        WrapParagraph(text.substr(start, end == std::string::npos ? std::string::npos : end - start), width,
                      measure, lines);
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}
