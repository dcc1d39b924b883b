/*
 * Reads a world module's text by recursive descent and throws at the first departure from the
 * fixed layout. The lexer holds one token of lookahead; the parser examines it with peek() and
 * consumes it with take(), mostly through small helpers that name what they wanted. Level
 * statements may come in any order: each fills the slot of its number, and gaps are looked for
 * only at the closing return. Tokens are views into the caller's text, which must therefore
 * outlive the parse.
 */
#include "levels/level_text_parser.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace levels {

LevelTextError::LevelTextError(const std::string& fileName, int line, const std::string& message)
    : std::runtime_error(fileName + ":" + std::to_string(line) + ": " + message),
      m_fileName(fileName),
      m_line(line) {}

namespace {

enum class Tok { Name, Number, Punct, End };

// text points into the lexer's input, not into the token, so a copied token stays readable after
// the lexer has moved on.
struct Token {
    Tok kind = Tok::End;
    std::string_view text;
    int line = 1;
};

// The cast is needed: where char is signed, a byte above 0x7f would be negative, and isalpha is
// undefined for that.
bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

class Lexer {
public:
    // Reads the first token at once, so peek() is valid from the start. The file name is held by
    // reference and must outlive the lexer.
    Lexer(std::string_view text, const std::string& fileName) : m_text(text), m_file(fileName) { advance(); }

    // Refers to the lexer's single token slot, which the next take() overwrites; a caller that
    // needs the token after that copies it first.
    const Token& peek() const { return m_tok; }

    Token take() {
        Token t = m_tok;
        advance();
        return t;
    }

    [[noreturn]] void fail(int line, const std::string& message) const {
        throw LevelTextError(m_file, line, message);
    }

    // Reports the lookahead token and its line, so it has to be called before the offending token
    // is taken.
    [[noreturn]] void expected(const std::string& what) const {
        fail(m_tok.line, "expected " + what + ", found " + describe(m_tok));
    }

    static std::string describe(const Token& t) {
        if (t.kind == Tok::End) return "end of file";
        // Whatever bytes a broken file holds, the message stays one short printable line.
        constexpr std::size_t kShown = 24;
        std::string shown;
        // Bytes are read as unsigned so that 0xe9 prints as \xe9; sign-extended, it would come out
        // as eight hex digits. With at most four characters per byte, the result is at most 24 * 4
        // + 3 + 2 = 101 characters long.
        for (unsigned char c : t.text.substr(0, kShown)) {
            if (c == '"' || c == '\\') {
                shown += '\\';
                shown += static_cast<char>(c);
            } else if (c >= 0x20 && c < 0x7f) {
                shown += static_cast<char>(c);
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                shown += hex;
            }
        }
        if (t.text.size() > kShown) shown += "...";
        return "\"" + shown + "\"";
    }

private:
    void advance() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\n') {
                // Lines are counted here alone, which is enough because no token can contain a
                // line feed.
                ++m_line;
            } else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') {
                break;
            }
            ++m_pos;
        }
        m_tok.line = m_line;
        if (m_pos >= m_text.size()) {
            m_tok.kind = Tok::End;
            m_tok.text = {};
            return;
        }
        const std::size_t start = m_pos;
        const char c = m_text[m_pos];
        if (isNameStart(c)) {
            while (m_pos < m_text.size() && isNameChar(m_text[m_pos])) ++m_pos;
            m_tok.kind = Tok::Name;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // The whole numeral is taken, fraction and exponent included, so that "12.5" is
            // reported as one value that is not whole.
            while (m_pos < m_text.size() && (isNameChar(m_text[m_pos]) || m_text[m_pos] == '.')) ++m_pos;
            m_tok.kind = Tok::Number;
        } else {
            m_tok.kind = Tok::Punct;
            // The longer marks are tried first, so "..." is one token while ".." gives two single
            // dots. A byte that belongs to no known mark still becomes a one-byte token: the lexer
            // always moves on, and the parser does the refusing.
            if (m_text.substr(m_pos, 3) == "...") {
                m_pos += 3;
            } else if (m_text.substr(m_pos, 2) == "==") {
                m_pos += 2;
            } else {
                ++m_pos;
            }
        }
        m_tok.text = m_text.substr(start, m_pos - start);
    }

    std::string_view m_text;
    const std::string& m_file;
    std::size_t m_pos = 0;
    int m_line = 1;
    Token m_tok;
};

class Parser {
public:
    Parser(std::string_view text, const std::string& fileName) : m_lex(text, fileName) {}

    WorldModule parseModule(std::size_t size) {
        if (size > kMaxLevelTextBytes)
            m_lex.fail(1, "text of " + std::to_string(size) + " bytes, more than a level file holds (" +
                              std::to_string(kMaxLevelTextBytes) + ")");
        word("module");
        punct("(");
        punct("...");
        punct(",");
        word("package");
        punct(".");
        word("seeall");
        punct(")");
        word("function");
        word("datosperfil");
        punct("(");
        word("nivel");
        punct(")");
        word("local");
        word("perfil");
        punct("=");
        const int startLine = m_lex.peek().line;
        // Looking at x is enough: record() has already refused lists of different lengths.
        if (perfil empty = record(); !empty.x.empty())
            m_lex.fail(startLine, "expected the starting record to hold two empty lists");

        std::array<perfil, kLevelsPerWorld> levels;
        std::array<bool, kLevelsPerWorld> given{};
        // Each turn consumes a whole level statement, returns or throws, so the loop cannot stand
        // still.
        for (;;) {
            const Token& t = m_lex.peek();
            if (t.kind == Tok::Name && t.text == "if") {
                levelStatement(levels, given);
            } else if (t.kind == Tok::Name && t.text == "return") {
                // Copied before take(), since t refers to the lookahead slot and would then show
                // the next token's line.
                const int returnLine = t.line;
                m_lex.take();
                word("perfil");
                word("end");
                if (m_lex.peek().kind != Tok::End) m_lex.expected("end of file after the closing \"end\"");
                // The lowest absent number is the one reported, at the line of the return
                // statement.
                for (int n = 1; n <= kLevelsPerWorld; ++n)
                    if (!given[static_cast<std::size_t>(n - 1)])
                        m_lex.fail(returnLine, "level " + std::to_string(n) +
                                                   " is missing: a world module holds levels 1 to 20");
                return WorldModule(std::move(levels));
            } else if (t.kind == Tok::End) {
                m_lex.expected("\"return perfil\" and \"end\"");
            } else {
                m_lex.expected("a statement \"if nivel == ...\" or \"return perfil\" (unknown statement)");
            }
        }
    }

private:
    bool is(const Token& t, Tok kind, std::string_view text) const {
        return t.kind == kind && t.text == text;
    }

    void word(std::string_view w) {
        if (!is(m_lex.peek(), Tok::Name, w)) m_lex.expected("\"" + std::string(w) + "\"");
        m_lex.take();
    }

    void punct(std::string_view p) {
        if (!is(m_lex.peek(), Tok::Punct, p)) m_lex.expected("\"" + std::string(p) + "\"");
        m_lex.take();
    }

    // Consumes the token only on a match, so callers can try one mark after another.
    bool acceptPunct(std::string_view p) {
        if (!is(m_lex.peek(), Tok::Punct, p)) return false;
        m_lex.take();
        return true;
    }

    // The sign is a token of its own: "- 5" reads as -5 just as "-5" does, while "+5" is refused.
    long long wholeNumber() {
        const int line = m_lex.peek().line;
        const bool negative = acceptPunct("-");
        // A copy, because its text is still read after the take() below.
        const Token t = m_lex.peek();
        if (t.kind != Tok::Number) m_lex.expected("a whole number");
        for (char c : t.text)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                m_lex.fail(t.line, "expected a whole number, found " + Lexer::describe(t));
        // Fifteen digits keep every value exact as a double.
        if (t.text.size() > 15) m_lex.fail(line, "whole number " + Lexer::describe(t) + " is out of range");
        m_lex.take();
        // No more than fifteen digits get here, so v stays below 10^15 and cannot overflow. "305"
        // builds up as 3, 30, 305.
        long long v = 0;
        for (char c : t.text) v = v * 10 + (c - '0');
        return negative ? -v : v;
    }

    std::vector<double> list(std::string_view name, double bound) {
        punct("{");
        std::vector<double> values;
        // The closing brace is accepted both at the start of a turn and right after a value. That
        // allows "{}" and the trailing comma the writer leaves: "{0, 5, }" gives 0 and 5, but
        // "{,}" fails for want of a number.
        while (!acceptPunct("}")) {
            const int line = m_lex.peek().line;
            const long long v = wholeNumber();
            if (static_cast<double>(std::llabs(v)) > bound)
                m_lex.fail(line, std::string(name) + " value " + std::to_string(v) + " is beyond +/-" +
                                     std::to_string(static_cast<long long>(bound)));
            // Tested before the push, so a list never grows past the limit however long the text
            // goes on.
            if (values.size() == kMaxLevelPoints)
                m_lex.fail(line, "more than " + std::to_string(kMaxLevelPoints) + " points in list " +
                                     std::string(name));
            values.push_back(static_cast<double>(v));
            if (acceptPunct("}")) break;
            if (!acceptPunct(",")) m_lex.expected("\",\" or \"}\"");
        }
        return values;
    }

    // Takes x and y in either order, each exactly once, with an optional trailing comma. Errors
    // about the record as a whole carry the line of its opening brace.
    perfil record() {
        const int line = m_lex.peek().line;
        punct("{");
        perfil p;
        bool haveX = false, haveY = false;
        while (!acceptPunct("}")) {
            const Token t = m_lex.peek();
            const bool isX = is(t, Tok::Name, "x"), isY = is(t, Tok::Name, "y");
            if (!isX && !isY) m_lex.expected("\"x\" or \"y\"");
            if ((isX && haveX) || (isY && haveY))
                m_lex.fail(t.line, "list " + std::string(t.text) + " given twice");
            m_lex.take();
            punct("=");
            (isX ? p.x : p.y) = isX ? list("x", kMaxLevelX) : list("y", kMaxLevelY);
            (isX ? haveX : haveY) = true;
            if (acceptPunct("}")) break;
            if (!acceptPunct(",")) m_lex.expected("\",\" or \"}\"");
        }
        // When both lists are absent, x is the one named.
        if (!haveX || !haveY)
            m_lex.fail(line, std::string("expected a list ") + (haveX ? "y" : "x") + " in the record");
        if (p.x.size() != p.y.size())
            m_lex.fail(line, "x and y of different lengths (" + std::to_string(p.x.size()) + " and " +
                                 std::to_string(p.y.size()) + " values)");
        return p;
    }

    void levelStatement(std::array<perfil, kLevelsPerWorld>& levels,
                        std::array<bool, kLevelsPerWorld>& given) {
        word("if");
        word("nivel");
        punct("==");
        const int line = m_lex.peek().line;
        const long long n = wholeNumber();
        if (n < 1 || n > kLevelsPerWorld)
            m_lex.fail(line, "level " + std::to_string(n) + " is outside 1..20");
        // The range check above must come first: it keeps the index within the arrays, level 1 at
        // 0 and level 20 at 19.
        const auto index = static_cast<std::size_t>(n - 1);
        if (given[index]) m_lex.fail(line, "level " + std::to_string(n) + " given twice");
        given[index] = true;
        word("then");
        word("perfil");
        punct("=");
        const int recordLine = m_lex.peek().line;
        levels[index] = record();
        // The minimum is applied here and not in record(), which also reads the module's starting
        // record, and that one has to be empty.
        if (levels[index].x.size() < kMinLevelPoints)
            m_lex.fail(recordLine, "level " + std::to_string(n) + " holds " +
                                       std::to_string(levels[index].x.size()) +
                                       " points; a level needs at least " + std::to_string(kMinLevelPoints));
        // Closes only this "if"; the function's own "end" is read after the return statement.
        word("end");
    }

    Lexer m_lex;
};

}  // namespace

WorldModule parseWorldModule(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).parseModule(text.size());
}

}  // namespace levels
