/*
 * Builds a world module's text from a fixed head, one record per level and a fixed tail. The
 * parser requires these same words and marks in this order, so a change of layout here needs one
 * there.
 */
#include "levels/level_text_writer.h"

#include <charconv>

#include "levels/round_half_down.h"

namespace levels {

namespace {

void appendValues(std::string& out, const std::vector<double>& values) {
    char buf[24];
    for (double v : values) {
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, roundHalfDown(v));
        (void)ec;  // a long long always fits
        out.append(buf, end);
        // The separator follows the last value too: 0 and 5 give "0, 5, ", which the parser's
        // list() accepts.
        out += ", ";
    }
}

}  // namespace

const std::string& levelTextHead() {
    static const std::string head =
        "module(..., package.seeall)\n"
        "function datosperfil (nivel)\n"
        "local perfil =  { x={},y={}}\n";
    return head;
}

const std::string& levelTextTail() {
    static const std::string tail = "return perfil\nend\n";
    return tail;
}

std::string formatLevelRecord(const perfil& p, int n) {
    std::string out;
    out.reserve(64 + 12 * (p.x.size() + p.y.size()));
    out += "if nivel == " + std::to_string(n) + " then\n";
    out += "  perfil = {\n";
    out += "    x= {";
    appendValues(out, p.x);
    out += "},\n";
    out += "    y= {";
    appendValues(out, p.y);
    out += "}\n";
    out += "    }\n";
    out += "end\n";
    return out;
}

std::string writeLevelRecord(perfil& p, int n) {
    // An empty list has no front() to set, so it is left alone.
    if (!p.x.empty()) p.x.front() = 0;
    return formatLevelRecord(p, n);
}

std::string writeWorldModule(const WorldModule& module) {
    std::string out = levelTextHead();
    for (int n = 1; n <= kLevelsPerWorld; ++n) {
        // A copy, since writeLevelRecord changes the first x of what it is given.
        perfil p = module.datosperfil(n);
        out += writeLevelRecord(p, n);
    }
    out += levelTextTail();
    return out;
}

}  // namespace levels
